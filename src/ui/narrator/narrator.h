#pragma once
// What a screen reader hears about the board: who is to move, which move led here and what it
// captured, the beans in hand while sowing by keys, each hint, and how a game ended. The board
// picture's description carries the news; the two turn circles name their sides.

#include <QCoreApplication>
#include <QString>
#include <cstdint>
#include <vector>

#include "engine/records/history_record.h"
#include "engine/rules/game_state.h"
#include "ui/widgets/hint_face.h"

class QWidget;

namespace grubix {

class Narrator {
    Q_DECLARE_TR_FUNCTIONS(Narrator)
  public:
    // What the narrator reads and the controls whose texts it sets.
    struct Links {
        const GameState& State;
        const std::vector<HistoryRecord>& History;
        QWidget& Board;     // the board picture, whose description is the news
        QWidget& LastMover; // the circle of the side that moved last
        QWidget& ToMove;    // the circle of the side to move
    };

    explicit Narrator(const Links& links) : links_(links) {}

    // Whose turn it is and which move led here with what it captured, after Before.
    void TellTurn(const QString& Before = {});
    // Any other news of the board.
    void Tell(const QString& News);
    // While beans are carried by keys: how many are in hand and where the next one goes.
    void TellCarry();
    void TellHint(int32_t Pit, HintFace Face);
    void TellResult(const QString& Result);

  private:
    Links links_;
};

} // namespace grubix
