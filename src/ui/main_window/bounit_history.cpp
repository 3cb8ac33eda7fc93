// The turn cycle and the move history of the main window.

#include <QLabel>

#include "engine/rules/rules.h"
#include "ui/main_window/bounit.h"
#include "ui/narrator/narrator.h"
#include "ui/study/game_study.h"
#include "ui/widgets/circle_shape.h"

namespace grubix {

// Keeps the game as a list of positions, with State.HistoryIndex naming the one shown. NewGame and
// ShowGame replace the list, EndTurn extends it, and ShowHistoryPosition puts the board at the
// index back. All four call the narrator last, because it reads the index and the side to move.
void TForm1::NewGame() {
    SetStartingPosition(State);
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
        BoardView->RedrawSlot(slot);
    HistoryList.clear();
    HistoryList.push_back(HistoryRecord{State.Board, 0, 0, 0});
    StartMover = 0;
    State.HistoryIndex = 0;
    ShowLastMove();
    State.HoverPit = 0;
    ShowTurnColours();
    BoardChanged();
    narrator_->TellTurn();
}

void TForm1::EndTurn() {
    SwitchSides(State);
    // A move made after stepping back drops the positions that followed: with five records and
    // index 2, two are popped and the new record takes index 3.
    while (static_cast<int32_t>(HistoryList.size()) > State.HistoryIndex + 1)
        HistoryList.pop_back();
    HistoryList.push_back(
        HistoryRecord{State.Board, State.StartPit, State.CurrentPit, State.StartCount});
    ++State.HistoryIndex;
    ShowLastMove();
    ShowTurnColours();
    State.HoverPit = 0;
    narrator_->TellTurn();
}

void TForm1::ShowLastMove() {
    if (State.HistoryIndex > static_cast<int32_t>(HistoryList.size()) - 1) return;
    Label2->setText(QString::fromStdString(MoveText(HistoryList[State.HistoryIndex])));
    Label2->adjustSize();
    study_->ShowHistory();
}

void TForm1::ShowHistoryPosition(const QString& Told) {
    if (State.SoundOn) Services.Sound.Beep();
    State.Board = HistoryList[State.HistoryIndex].Board;
    RedrawAllSlots();
    ShowLastMove();
    // The side is flipped, not worked out, so the index must have moved by one step since the last
    // position shown.
    SwitchSides(State);
    ShowTurnColours();
    narrator_->TellTurn(Told);
}

void TForm1::ShowTurnColours() {
    const bool redToMove = State.MoverOffset == 0;
    Shape1->SetBrushColor(redToMove ? kBlue : kRed);
    Shape2->SetBrushColor(redToMove ? kRed : kBlue);
}

void TForm1::ShowGame(const std::vector<HistoryRecord>& Positions, int32_t FirstMover,
                      int32_t Shown, const QString& Told) {
    HistoryList = Positions;
    StartMover = FirstMover;
    State.HistoryIndex = Shown;
    State.Board = HistoryList[static_cast<size_t>(Shown)].Board;
    // A jump can cover any number of moves, so the side comes from the index and the first mover.
    SetSideToMove(State, MoverOffsetOfPosition(Shown, FirstMover));
    State.HoverPit = 0;
    RedrawAllSlots();
    ShowTurnColours();
    ShowLastMove();
    narrator_->TellTurn(Told);
}

} // namespace grubix
