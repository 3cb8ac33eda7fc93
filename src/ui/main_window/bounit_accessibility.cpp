// What a screen reader hears: German names for the controls, the meaning of the indicator's
// pictures, and on the board who is to move, which move led here and how a game ended.

#include <QLabel>
#include <QSlider>
#include <QToolButton>

#include "engine/game_end.h"
#include "engine/rules.h"
#include "ui/main_window/bounit.h"
#include "ui/widgets/board_image.h"
#include "ui/widgets/circle_shape.h"
#include "ui/widgets/clickable_image.h"

namespace grubix {

void TForm1::NameControls() {
    // The tool buttons are named by their tooltips.
    for (QToolButton* button : {ToolButton1, ToolButton2, ToolButton3, ToolButton5, ToolButton4})
        button->setAccessibleName(button->toolTip());
    TrackBar1->setAccessibleName(QStringLiteral("Spielstufe"));
    Image6->setAccessibleName(QStringLiteral("Hinweis ein/aus"));
    Image1->setAccessibleName(QStringLiteral("Spielbrett"));

    const std::pair<QLabel*, const char*> pictures[] = {
        {Image2, "Neutrales Gesicht"},
        {Image3, "Strahlendes Gesicht: einer der besten Züge"},
        {Image4, "Wütendes Gesicht: der schlechteste Zug"},
        {Image5, "H: Hinweise aus"},
    };
    for (const auto& [picture, meaning] : pictures)
        picture->setAccessibleDescription(QString::fromUtf8(meaning));
}

void TForm1::TellTurn() {
    const QString toMove = QString::fromStdString(SideName(State.MoverOffset));
    const QString moved = QString::fromStdString(SideName(kRowLength - State.MoverOffset));
    Shape1->setAccessibleName(QStringLiteral("%1 hat zuletzt gezogen").arg(moved));
    Shape2->setAccessibleName(QStringLiteral("%1 ist am Zug").arg(toMove));
    QString status = QStringLiteral("%1 ist am Zug.").arg(toMove);
    if (!Label2->text().isEmpty())
        status = QStringLiteral("%1 zog %2. ").arg(moved, Label2->text()) + status;
    Image1->setAccessibleDescription(status);
}

void TForm1::TellResult(const QString& Result) {
    // The message's two lines are one sentence each.
    QString spoken = Result;
    spoken.replace(QLatin1Char('\r'), QLatin1Char(' '));
    Image1->setAccessibleDescription(QStringLiteral("Spielende. ") + spoken);
}

} // namespace grubix
