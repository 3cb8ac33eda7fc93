#pragma once
// Saved games: the game written to a file and read back, with its start position, every move
// and the position shown. A bad file is reported with its line and reason and leaves the game
// as it is.

#include <QCoreApplication>
#include <QString>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/records/game_positions.h"
#include "engine/records/history_record.h"
#include "engine/rules/game_state.h"

namespace grubix {

class FileChooser;
class MessageBoxes;
struct SavedGame;

class SavedGames {
    Q_DECLARE_TR_FUNCTIONS(SavedGames)
  public:
    struct Links {
        const GameState& State;
        const GamePositions& Game; // the history, with the side to move in its first position
        MessageBoxes& Boxes;
        FileChooser* Files; // without one, the menu's commands do nothing
        // Replaces the game by Positions, the first with FirstMover to move, and shows Shown;
        // Told goes before what the board tells about the turn.
        std::function<void(const std::vector<HistoryRecord>& Positions, int32_t FirstMover,
                           int32_t Shown, const QString& Told)>
            ShowGame;
    };

    explicit SavedGames(Links links) : links_(std::move(links)) {}

    // "Partie speichern..." and "Partie öffnen...".
    void Partiespeichern1Click();
    void Partieffnen1Click();
    // Opens a saved game without asking (at start-up). Returns whether the game was opened.
    bool OpenGameFile(const QString& Path);
    // Writes the game to Path, replacing a file there only once the new one is complete.
    // A failure is reported. Returns whether the game was saved.
    bool SaveGameFile(const QString& Path);

  private:
    bool ReadGameFile(const QString& Path, SavedGame& game);
    void ShowSavedGame(const SavedGame& game);
    // Whether opening another game would lose moves that no file holds.
    bool MovesWouldBeLost() const;
    void RememberKept();

    Links links_;
    // The moves as last saved or opened; a game equal to them is in its file already.
    std::vector<HistoryRecord> keptHistory_;
    int32_t keptStartMover_ = 0;
};

} // namespace grubix
