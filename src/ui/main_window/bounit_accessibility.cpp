// The names a screen reader gives the window's controls, and the meaning of the indicator's
// pictures, and the board holding the keyboard focus. What it hears about the board is the
// narrator's.

#include <QLabel>
#include <QProgressBar>
#include <QSlider>
#include <QToolButton>

#include "ui/main_window/bounit.h"
#include "ui/widgets/board_image.h"
#include "ui/widgets/clickable_image.h"

namespace grubix {

void TForm1::FocusBoard() {
    // The board, not the track bar, holds the focus from the start, so that stray arrow keys
    // leave the level alone; Tab leads to the track bar, whose keys then change the level.
    Image1->setFocusPolicy(Qt::StrongFocus);
    setTabOrder(Image1, TrackBar1);
    Image1->setFocus();
}

void TForm1::NameControls() {
    // The tool buttons are named by their tooltips.
    for (QToolButton* button : {ToolButton1, ToolButton2, ToolButton3, ToolButton5, ToolButton4})
        button->setAccessibleName(button->toolTip());
    TrackBar1->setAccessibleName(tr("Spielstufe"));
    Image6->setAccessibleName(tr("Hinweis ein/aus"));
    Image1->setAccessibleName(tr("Spielbrett"));
    Gauge1->setAccessibleName(tr("Rechenfortschritt des Computers"));
    Label3->setAccessibleName(tr("Wer ist am Zug?"));

    const std::pair<QLabel*, const char*> pictures[] = {
        {Image2, QT_TRANSLATE_NOOP("grubix::TForm1", "Neutrales Gesicht")},
        {Image3, QT_TRANSLATE_NOOP("grubix::TForm1", "Strahlendes Gesicht: einer der besten Züge")},
        {Image4, QT_TRANSLATE_NOOP("grubix::TForm1", "Wütendes Gesicht: der schlechteste Zug")},
        {Image5, QT_TRANSLATE_NOOP("grubix::TForm1", "H: Hinweise aus")},
    };
    for (const auto& [picture, meaning] : pictures)
        picture->setAccessibleDescription(tr(meaning));
}

} // namespace grubix
