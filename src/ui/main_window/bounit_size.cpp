// The window's size: "Optionen > Größe" with its four sizes and the steps up and down, and
// the board picture and the other pictures drawn afresh for the size and the screen's own
// resolution. Nothing of this is remembered: every run starts at 100 %.

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <array>
#include <cmath>
#include <utility>

#include "ui/look/picture_set.h"
#include "ui/look/screen_fit.h"
#include "ui/main_window/bounit.h"
#include "ui/widgets/board_image.h"
#include "ui/widgets/clickable_image.h"
#include "ui/widgets/cool_bar.h"

namespace grubix {

namespace {

struct SizeItem {
    int percent;
    const char* name;
    const char* text;
};
constexpr int kClientWidth = 495;
constexpr int kClientHeight = 262;

constexpr std::array<SizeItem, 4> kSizes{{
    {100, "Groesse100", "&100 %"},
    {150, "Groesse150", "15&0 %"},
    {200, "Groesse200", "&200 %"},
    {300, "Groesse300", "&300 %"},
}};

} // namespace

void TForm1::BuildSizeMenu(QMenu* options) {
    QMenu* sizes = options->addMenu(QStringLiteral("&Größe"));
    sizes->setObjectName(QStringLiteral("Groesse1"));
    sizes->menuAction()->setObjectName(QStringLiteral("Groesse1"));
    // Sizes that do not fit the screen are offered disabled; the screen may have changed.
    connect(sizes, &QMenu::aboutToShow, this, [this] { UpdateSizeItems(); });
    SizeGroup = new QActionGroup(this);
    for (const SizeItem& item : kSizes) {
        QAction* action = sizes->addAction(QString::fromUtf8(item.text));
        action->setObjectName(QString::fromLatin1(item.name));
        action->setCheckable(true);
        action->setChecked(item.percent == SizePercent);
        action->setData(item.percent);
        SizeGroup->addAction(action);
        const int percent = item.percent;
        connect(action, &QAction::triggered, this, [this, percent] { SizeChange(percent); });
    }
    sizes->actions().front()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    sizes->addSeparator();
    auto addStep = [&](const char* name, const QString& text, QKeyCombination key, int direction) {
        QAction* action = sizes->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(QKeySequence(key));
        connect(action, &QAction::triggered, this, [this, direction] { SizeStep(direction); });
    };
    addStep("Groesser1", QStringLiteral("&Größer"), Qt::CTRL | Qt::Key_Plus, 1);
    addStep("Kleiner1", QStringLiteral("&Kleiner"), Qt::CTRL | Qt::Key_Minus, -1);
}

void TForm1::SizeStep(int Direction) {
    for (size_t i = 0; i < kSizes.size(); ++i) {
        if (kSizes[i].percent != SizePercent) continue;
        const size_t next = i + Direction;
        if (next < kSizes.size()) SizeChange(kSizes[next].percent);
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
    for (QAction* action : SizeGroup->actions())
        action->setChecked(action->data().toInt() == Percent);
    if (Percent == SizePercent) return;
    SizePercent = Percent;
    const qreal zoom = Percent / 100.0;
    if (!Zoom) Zoom = std::make_unique<WindowZoom>(this, centralWidget());
    Zoom->Apply(zoom);
    Image1->SetZoom(zoom);
    FitToScreen();
    UpdateSizeItems();
    KeepOnScreen();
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
    for (QAction* action : SizeGroup->actions())
        action->setEnabled(SizeFits(action->data().toInt()));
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
