// The window's size: "Optionen > Größe" with its four sizes and the steps up and down, and
// the board picture and the other pictures drawn afresh for the size and the screen's own
// resolution. Nothing of this is remembered: every run starts at 100 %.

#include <QAction>
#include <QLabel>
#include <utility>

#include "ui/look/picture_set.h"
#include "ui/main_window/bounit.h"
#include "ui/main_window/window_sizes.h"
#include "ui/widgets/board_image.h"
#include "ui/widgets/clickable_image.h"
#include "ui/widgets/cool_bar.h"

namespace grubix {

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
    // an animation or a move in hand.
    for (const WindowSize& size : kWindowSizes)
        Action(QString::fromLatin1(size.name))->setChecked(size.percent == Percent);
    if (Percent == SizePercent) return;
    SizePercent = Percent;
    const qreal zoom = Percent / 100.0;
    if (!Zoom) Zoom = std::make_unique<WindowZoom>(this, centralWidget());
    Zoom->Apply(zoom);
    Image1->SetZoom(zoom);
    FitToScreen();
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
    // The indicator shows a copy of one stored picture; it shows the new copy of that one.
    const qint64 shown = Image6->pixmap().cacheKey();
    QLabel* showing = nullptr;
    for (auto [store, name] : {std::pair{Image2, "face_neutral"},
                               {Image3, "face_beaming"},
                               {Image4, "face_angry"},
                               {Image5, "letter_h"}}) {
        if (store->pixmap().cacheKey() == shown) showing = store;
        store->setPixmap(ZoomedPixmap(QString::fromLatin1(name), zoom, screenRatio));
    }
    if (showing != nullptr) ShowIndicator(showing);
    static_cast<CoolBar*>(CoolBar1)->SetTexture(
        ZoomedPixmap(QStringLiteral("coolbar_texture"), zoom, screenRatio));
}

} // namespace grubix
