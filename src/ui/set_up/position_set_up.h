#pragma once
// Positions set up by hand: the set-up dialog, and the position shown copied to and pasted
// from the clipboard as text. A game started from such a position keeps its start in the
// history, so that stepping back ends there and a saved game names it.

#include <QCoreApplication>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/records/game_positions.h"
#include "engine/records/history_record.h"
#include "engine/records/position_text.h"
#include "engine/rules/game_state.h"

class QWidget;

namespace grubix {

class MessageBoxes;

class PositionSetUp {
    Q_DECLARE_TR_FUNCTIONS(PositionSetUp)
  public:
    struct Links {
        const GameState& State;
        const GamePositions& Game; // the history, with the side to move in its first position
        MessageBoxes& Boxes;
        QWidget* DialogParent;
        // Busy, Carrying or Finishing: a new position would change the game under way.
        std::function<bool()> Engaged;
        // Replaces the game by Positions, the first with FirstMover to move, and shows Shown;
        // a screen reader hears Told before the turn.
        std::function<void(const std::vector<HistoryRecord>& Positions, int32_t FirstMover,
                           int32_t Shown, const QString& Told)>
            ShowGame;
        // Ends the game when the side to move cannot move; true when it ended.
        std::function<bool()> CheckGameOver;
    };

    explicit PositionSetUp(Links links) : links_(std::move(links)) {}

    // "Stellung aufbauen...", "Kopieren" and "Einfügen".
    void Stellungaufbauen1Click();
    void Kopieren1Click();
    void Einfuegen1Click();
    // A new game from `Position`: the history starts there.
    void StartFromPosition(const StartPosition& Position, const QString& Told = {});
    // Whether the game began from a position other than the starting position.
    bool StartsSetUp() const;

  private:
    StartPosition ShownPosition() const;

    Links links_;
};

} // namespace grubix
