#include "ui/sizes/window_sizes.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSlider>
#include <QStyle>
#include <cmath>

#include "ui/look/picture_set.h"
#include "ui/look/program_size.h"
#include "ui/look/screen_fit.h"
#include "ui/sizes/size_table.h"
#include "ui/widgets/board_image.h"
#include "ui/widgets/cool_bar.h"
#include "ui/widgets/sized_slider_style.h"

namespace grubix {

namespace {

constexpr int kClientWidth = 495;
constexpr int kClientHeight = 262;

// The stored pictures in the order of Links::Pictures.
constexpr std::array<const char*, 4> kPictureNames{"face_neutral", "face_beaming", "face_angry",
                                                   "letter_h"};

} // namespace

WindowSizes::WindowSizes(const Links& links) : links_(links) {}

WindowSizes::~WindowSizes() = default;

void WindowSizes::WatchSizeMenu() {
    // Checked each time the menu opens: the screen may have changed.
    for (QObject* holder :
         links_.Action(QString::fromLatin1(kWindowSizes.front().name))->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(holder)) {
            // A size given way to the study side says why.
            menu->setToolTipsVisible(true);
            QObject::connect(menu, &QMenu::aboutToShow, &links_.Window,
                             [this] { UpdateSizeItems(); });
        }
}

void WindowSizes::SizeStep(int Direction) {
    for (size_t i = 0; i < kWindowSizes.size(); ++i) {
        if (kWindowSizes[i].percent != percent_) continue;
        const size_t next = i + Direction;
        if (next < kWindowSizes.size()) SizeChange(kWindowSizes[next].percent);
        return;
    }
}

void WindowSizes::SizeChange(int Percent) {
    // Only the look changes, never the game: no guard is needed, also not during a search,
    // an animation or a move in hand. A size larger than the screen is refused.
    if (!SizeFits(Percent)) {
        UpdateSizeItems();
        return;
    }
    chosen_ = Percent;
    ApplySize(Percent);
}

void WindowSizes::FitStudySide() {
    int fits = kWindowSizes.front().percent;
    for (const WindowSize& size : kWindowSizes)
        if (size.percent <= chosen_ && SizeFits(size.percent)) fits = size.percent;
    if (fits != percent_) ApplySize(fits);
    UpdateSizeItems();
}

void WindowSizes::ApplySize(int Percent) {
    for (const WindowSize& size : kWindowSizes)
        links_.Action(QString::fromLatin1(size.name))->setChecked(size.percent == Percent);
    if (Percent == percent_) return;
    percent_ = Percent;
    const qreal zoom = Percent / 100.0;
    if (!zoom_) zoom_ = std::make_unique<WindowZoom>(&links_.Window, links_.Window.centralWidget());
    zoom_->Apply(zoom);
    links_.Board.SetZoom(zoom);
    FitToScreen();
    FitOtherWindows(zoom);
    UpdateSizeItems();
    KeepOnScreen();
}

void WindowSizes::FitOtherWindows(qreal zoom) {
    // The windows shown later (info, help, message boxes) read the size when they open.
    SetProgramZoom(zoom);
    if (QWidget* settings = links_.Settings(); settings != nullptr) {
        if (!settingsZoom_) settingsZoom_ = std::make_unique<WindowZoom>(settings, settings);
        settingsZoom_->Apply(zoom);
    }
    links_.FitStudy();
    // The style draws the handle at a fixed size; from the first change on it is scaled.
    QSlider& trackBar = links_.TrackBar;
    if (trackBarStyle_ == nullptr) {
        trackBarStyle_ = new SizedSliderStyle;
        trackBarStyle_->setParent(&trackBar);
        trackBar.setStyle(trackBarStyle_);
    }
    trackBarStyle_->SetFactor(zoom);
    trackBar.updateGeometry();
    trackBar.update();
}

bool WindowSizes::SizeFits(int Percent) const {
    return SizeFits(Percent, true);
}

bool WindowSizes::SizeFits(int Percent, bool withStudySide) const {
    const QRect area = links_.AvailableArea();
    if (Percent <= 100 || area.isEmpty()) return true;
    // The content scales exactly, the menu bar and the study side with their letters; the
    // window frame stays.
    const QMainWindow& window = links_.Window;
    const qreal zoom = Percent / 100.0;
    const qreal change = Percent / static_cast<qreal>(percent_);
    const int menu = static_cast<int>(std::ceil(window.menuBar()->sizeHint().height() * change));
    const QSize frame = window.frameGeometry().size() - window.geometry().size();
    QSize wanted(static_cast<int>(std::lround(kClientWidth * zoom)),
                 static_cast<int>(std::lround(kClientHeight * zoom)));
    if (const QSize side = withStudySide && links_.StudyRoom ? links_.StudyRoom() : QSize();
        !side.isEmpty()) {
        const int separator =
            window.style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, &window);
        wanted =
            QSize(wanted.width() + separator + static_cast<int>(std::ceil(side.width() * change)),
                  std::max(wanted.height(), static_cast<int>(std::ceil(side.height() * change))));
    }
    wanted += QSize(frame.width(), menu + frame.height());
    return wanted.width() <= area.width() && wanted.height() <= area.height();
}

void WindowSizes::UpdateSizeItems() {
    for (const WindowSize& size : kWindowSizes) {
        QAction* item = links_.Action(QString::fromLatin1(size.name));
        const bool fits = SizeFits(size.percent);
        item->setEnabled(fits);
        // Why a size is missing, where the study side is the reason.
        item->setToolTip(!fits && SizeFits(size.percent, false)
                             ? QCoreApplication::translate(
                                   "grubix::TForm1", "Zu groß für den Bildschirm, solange "
                                                     "„Partieverlauf“ oder „Analyse“ gezeigt wird")
                             : QString());
    }
}

void WindowSizes::KeepOnScreen() {
    // The new size is the layout's to set; it must be known before the window is placed.
    QMainWindow& window = links_.Window;
    window.layout()->activate();
    const QRect frame = window.frameGeometry();
    const QRect inside = MovedInside(frame, links_.AvailableArea());
    if (inside != frame) window.move(inside.topLeft());
}

void WindowSizes::FitToScreen() {
    const qreal ratio = links_.Board.WantedRatio();
    links_.RescaleBoard(ratio);
    if (pictureRatio_ != ratio) {
        pictureRatio_ = ratio;
        ShowZoomedPictures(links_.Board.Zoom(), links_.Board.devicePixelRatioF());
    }
}

void WindowSizes::ShowZoomedPictures(qreal zoom, qreal screenRatio) {
    for (size_t i = 0; i < kPictureNames.size(); ++i)
        links_.Pictures[i]->setPixmap(
            ZoomedPixmap(QString::fromLatin1(kPictureNames[i]), zoom, screenRatio));
    // The indicator shows a copy of one stored picture; it shows the new copy of that one.
    links_.IndicatorChanged();
    links_.Bar.SetTexture(ZoomedPixmap(QStringLiteral("coolbar_texture"), zoom, screenRatio));
}

} // namespace grubix
