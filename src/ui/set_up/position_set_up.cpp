#include "ui/set_up/position_set_up.h"

#include <QClipboard>
#include <QGuiApplication>

#include "ui/dialogs/position_set_up_dialog.h"
#include "ui/platform/message_boxes.h"

namespace grubix {

StartPosition PositionSetUp::ShownPosition() const {
    return StartPosition{links_.State.Board, links_.State.MoverOffset};
}

void PositionSetUp::Stellungaufbauen1Click() {
    if (links_.Engaged()) return;
    PositionSetUpDialog dialog(ShownPosition(), links_.Boxes, links_.DialogParent);
    if (dialog.exec() != QDialog::Accepted) return;
    // Pauses and message boxes may have run other handlers meanwhile.
    if (links_.Engaged()) return;
    StartFromPosition(dialog.Position());
}

void PositionSetUp::Kopieren1Click() {
    // While beans are carried the board holds fewer than all of them.
    if (links_.State.Carrying) return;
    QGuiApplication::clipboard()->setText(QString::fromStdString(PositionText(ShownPosition())));
}

void PositionSetUp::Einfuegen1Click() {
    if (links_.Engaged()) return;
    StartPosition position;
    const std::string text = QGuiApplication::clipboard()->text().toStdString();
    if (const std::optional<std::string> reason = ParsePositionText(text, position)) {
        links_.Boxes.Warning(tr("Die Zwischenablage enthält keine Stellung.\r%1")
                                 .arg(QString::fromStdString(*reason)));
        return;
    }
    if (links_.Game.History().size() > 1 &&
        links_.Boxes.Question(tr("Laufende Partie verwerfen?")) != BoxAnswer::Ja)
        return;
    // The board changes without a move: a screen reader is told where it came from.
    StartFromPosition(position, tr("Stellung aus der Zwischenablage eingefügt."));
}

bool PositionSetUp::StartsSetUp() const {
    return StartPosition{links_.Game.History().front().Board, links_.Game.StartMover()} !=
           StandardStart();
}

void PositionSetUp::StartFromPosition(const StartPosition& Position, const QString& Told) {
    links_.ShowGame({HistoryRecord{Position.Board, 0, 0, 0}}, Position.MoverOffset, 0,
                    Told.isEmpty() ? Told : Told + QLatin1Char(' '));
    // A position without a move for the side to move ends as every game does.
    links_.CheckGameOver();
}

} // namespace grubix
