// Positions set up by hand: the set-up dialog, and the position shown copied to and pasted
// from the clipboard as text. A game started from such a position keeps its start in the
// history, so that stepping back ends there and a saved game names it.

#include <QClipboard>
#include <QGuiApplication>

#include "engine/rules/rules.h"
#include "ui/dialogs/position_set_up_dialog.h"
#include "ui/main_window/bounit.h"

namespace grubix {

StartPosition TForm1::ShownPosition() const {
    return StartPosition{State.Board, State.MoverOffset};
}

void TForm1::Stellungaufbauen1Click() {
    if (State.Busy || State.Carrying || Finishing) return;
    PositionSetUpDialog dialog(ShownPosition(), Services.Boxes, this);
    if (dialog.exec() != QDialog::Accepted) return;
    // Pauses and message boxes may have run other handlers meanwhile.
    if (State.Busy || State.Carrying || Finishing) return;
    StartFromPosition(dialog.Position());
}

void TForm1::Kopieren1Click() {
    // While beans are carried the board holds fewer than all of them.
    if (State.Carrying) return;
    QGuiApplication::clipboard()->setText(QString::fromStdString(PositionText(ShownPosition())));
}

void TForm1::Einfuegen1Click() {
    if (State.Busy || State.Carrying || Finishing) return;
    StartPosition position;
    const std::string text = QGuiApplication::clipboard()->text().toStdString();
    if (const std::optional<std::string> reason = ParsePositionText(text, position)) {
        Services.Boxes.Warning(tr("Die Zwischenablage enthält keine Stellung.\r%1")
                                   .arg(QString::fromStdString(*reason)));
        return;
    }
    if (HistoryList.size() > 1 &&
        Services.Boxes.Question(tr("Laufende Partie verwerfen?")) != BoxAnswer::Ja)
        return;
    StartFromPosition(position);
}

void TForm1::StartFromPosition(const StartPosition& Position) {
    State.Board = Position.Board;
    SetSideToMove(State, Position.MoverOffset);
    StartMover = Position.MoverOffset;
    HistoryList.assign(1, HistoryRecord{State.Board, 0, 0, 0});
    State.HistoryIndex = 0;
    State.HoverPit = 0;
    RedrawAllSlots();
    ShowTurnColours();
    ShowLastMove();
    TellTurn();
    // A position without a move for the side to move ends as every game does.
    CheckGameOver();
}

} // namespace grubix
