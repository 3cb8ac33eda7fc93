// The window's size: "Optionen > Größe" with its four sizes and the steps up and down, and
// the board picture and the other pictures drawn afresh for the size and the screen's own
// resolution. Nothing of this is remembered: every run starts at 100 %.

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <cmath>
#include <utility>

#include <QSlider>

#include "ui/dialogs/bounit2.h"
#include "ui/look/picture_set.h"
#include "ui/look/program_size.h"
#include "ui/look/screen_fit.h"
#include "ui/main_window/bounit.h"
#include "ui/main_window/window_sizes.h"
#include "ui/study/game_study.h"
#include "ui/widgets/board_image.h"
#include "ui/widgets/clickable_image.h"
#include "ui/widgets/cool_bar.h"
#include "ui/widgets/move_list.h"
#include "ui/widgets/sized_slider_style.h"

namespace grubix {

namespace {

constexpr int kClientWidth = 495;
constexpr int kClientHeight = 262;

} // namespace

void TForm1::WatchSizeMenu() {
    // Sizes that do not fit the screen are offered disabled, checked each time the menu opens:
    // the screen may have changed.
    for (QObject* holder :
         Action(QString::fromLatin1(kWindowSizes.front().name))->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(holder))
            connect(menu, &QMenu::aboutToShow, this, [this] { UpdateSizeItems(); });
}

void TForm1::SizeStep(int Direction) {
    for (size_t i = 0; i < kWindowSizes.size(); ++i) {
        if (kWindowSizes[i].percent != SizePercent) continue;
        const size_t next = i + Direction;
        if (next < kWindowSizes.size()) SizeChange(kWindowSizes[next].percent);
        return;
    }
}

void TForm1::SizeChange(int Percent) {
    // Only the look changes, never the game: no guard is needed, also not during a search,
    // an animation or a move in hand. A size larger than the screen is refused.
    if (!SizeFits(Percent)) {
        UpdateSizeItems();
        return;
    }
    for (const WindowSize& size : kWindowSizes)
        Action(QString::fromLatin1(size.name))->setChecked(size.percent == Percent);
    if (Percent == SizePercent) return;
    SizePercent = Percent;
    const qreal zoom = Percent / 100.0;
    if (!Zoom) Zoom = std::make_unique<WindowZoom>(this, centralWidget());
    Zoom->Apply(zoom);
    Image1->SetZoom(zoom);
    FitToScreen();
    FitOtherWindows(zoom);
    UpdateSizeItems();
    KeepOnScreen();
}

void TForm1::FitOtherWindows(qreal zoom) {
    // The windows shown later (info, help, message boxes) read the size when they open.
    SetProgramZoom(zoom);
    if (Form2 != nullptr) {
        if (!SettingsZoom) SettingsZoom = std::make_unique<WindowZoom>(Form2, Form2);
        SettingsZoom->Apply(zoom);
    }
    study_->FitToProgramSize();
    // The style draws the handle at a fixed size; from the first change on it is scaled.
    if (TrackBarStyle == nullptr) {
        TrackBarStyle = new SizedSliderStyle;
        TrackBarStyle->setParent(TrackBar1);
        TrackBar1->setStyle(TrackBarStyle);
    }
    TrackBarStyle->SetFactor(zoom);
    TrackBar1->updateGeometry();
    TrackBar1->update();
}

QRect TForm1::AvailableArea() const {
    const QScreen* place = screen();
    return place != nullptr ? place->availableGeometry() : QRect();
}

bool TForm1::SizeFits(int Percent) const {
    const QRect area = AvailableArea();
    if (Percent <= 100 || area.isEmpty()) return true;
    // The content scales exactly, the menu bar with its font; the window frame stays.
    const qreal zoom = Percent / 100.0;
    const int menu = static_cast<int>(
        std::ceil(menuBar()->sizeHint().height() * Percent / static_cast<qreal>(SizePercent)));
    const QSize frame = frameGeometry().size() - geometry().size();
    const QSize wanted(static_cast<int>(std::lround(kClientWidth * zoom)) + frame.width(),
                       static_cast<int>(std::lround(kClientHeight * zoom)) + menu + frame.height());
    return wanted.width() <= area.width() && wanted.height() <= area.height();
}

void TForm1::UpdateSizeItems() {
    for (const WindowSize& size : kWindowSizes)
        Action(QString::fromLatin1(size.name))->setEnabled(SizeFits(size.percent));
}

void TForm1::KeepOnScreen() {
    // The new size is the layout's to set; it must be known before the window is placed.
    layout()->activate();
    const QRect frame = frameGeometry();
    const QRect inside = MovedInside(frame, AvailableArea());
    if (inside != frame) move(inside.topLeft());
}

void TForm1::FitToScreen() {
    const qreal ratio = Image1->WantedRatio();
    if (BoardView->BoardPicture.Ratio() != ratio) {
        BoardView->Rescale(SetPicture(QStringLiteral("board"), ratio), ratio);
        Carry->Rescale();
        BoardChanged();
    }
    if (PictureRatio != ratio) {
        PictureRatio = ratio;
        ShowZoomedPictures(Image1->Zoom(), Image1->devicePixelRatioF());
    }
}

void TForm1::ShowZoomedPictures(qreal zoom, qreal screenRatio) {
    for (auto [store, name] : {std::pair{Image2, "face_neutral"},
                               {Image3, "face_beaming"},
                               {Image4, "face_angry"},
                               {Image5, "letter_h"}})
        store->setPixmap(ZoomedPixmap(QString::fromLatin1(name), zoom, screenRatio));
    // The indicator shows a copy of one stored picture; it shows the new copy of that one.
    if (IndicatorSource != nullptr) ShowIndicator(IndicatorSource);
    CoolBar1->SetTexture(ZoomedPixmap(QStringLiteral("coolbar_texture"), zoom, screenRatio));
}

} // namespace grubix
