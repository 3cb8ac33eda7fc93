#include "ui/study/study_side.h"

#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QSplitter>
#include <QStyle>
#include <algorithm>

namespace grubix {

StudySide::StudySide(QMainWindow* window, std::function<QRect()> area)
    : QDockWidget(window), window_(window), area_(std::move(area)) {
    setObjectName(QStringLiteral("StudySide"));
    // Part of the window: it cannot float, be moved or closed apart from its menu items.
    setFeatures(QDockWidget::NoDockWidgetFeatures);
    setAllowedAreas(Qt::RightDockWidgetArea);
    setTitleBarWidget(new QWidget(this));
    parts_ = new QSplitter(Qt::Vertical, this);
    parts_->setObjectName(QStringLiteral("StudyParts"));
    parts_->setChildrenCollapsible(false);
    parts_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setWidget(parts_);
    hide();
    window->addDockWidget(Qt::RightDockWidgetArea, this);
    // A side taller than the board leaves the board at the top, where it always is.
    window->layout()->setAlignment(window->centralWidget(), Qt::AlignLeft | Qt::AlignTop);
    // The window takes its new size when its layout runs, after the side changed.
    window->installEventFilter(this);
}

bool StudySide::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && resizing_ && watched == parentWidget()) {
        resizing_ = false;
        if (OnResized) OnResized();
    }
    return QDockWidget::eventFilter(watched, event);
}

void StudySide::Hold(QWidget* part, int place) {
    part->hide();
    parts_->insertWidget(std::min(place, parts_->count()), part);
}

void StudySide::ShowPart(QWidget* part, bool shown) {
    // The part's own flag too: a hidden part does no work.
    part->setVisible(shown);
    FitToProgramSize();
    const bool any = AnyPartShown();
    if (any == !isHidden()) return;
    resizing_ = true;
    setVisible(any);
}

bool StudySide::Shows(const QWidget* part) const {
    return !isHidden() && part != nullptr && !part->isHidden() && part->parentWidget() == parts_;
}

int StudySide::Room() const {
    const QRect area = area_ ? area_() : QRect();
    if (area.isEmpty()) return QWIDGETSIZE_MAX;
    const int frame = window_->frameGeometry().width() - window_->width();
    const int separator =
        window_->style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, window_);
    return std::max(1, area.width() - frame - window_->centralWidget()->width() - separator);
}

int StudySide::RoomHeight() const {
    const QRect area = area_ ? area_() : QRect();
    if (area.isEmpty()) return QWIDGETSIZE_MAX;
    const int frame = window_->frameGeometry().height() - window_->height();
    const int menu = window_->menuBar() != nullptr ? window_->menuBar()->sizeHint().height() : 0;
    return std::max(window_->centralWidget()->height(), area.height() - frame - menu);
}

bool StudySide::AnyPartShown() const {
    for (int i = 0; i < parts_->count(); ++i)
        if (!parts_->widget(i)->isHidden()) return true;
    return false;
}

QSize StudySide::Wanted() const {
    if (!AnyPartShown()) return {};
    int width = 0;
    int height = 0;
    for (int i = 0; i < parts_->count(); ++i) {
        const QWidget* part = parts_->widget(i);
        if (part->isHidden()) continue;
        const QSize wanted = part->sizeHint().expandedTo(part->minimumSizeHint());
        width = std::max(width, wanted.width());
        height += (height > 0 ? parts_->handleWidth() : 0) + wanted.height();
    }
    return {width, height};
}

void StudySide::FitToProgramSize() {
    const QSize wanted = Wanted();
    if (wanted.isEmpty()) return;
    // As tall as the board at least, so that the side reaches down to the window's bottom.
    const QSize size(std::min(wanted.width(), Room()),
                     std::clamp(wanted.height(), window_->centralWidget()->height(), RoomHeight()));
    // Each part its own height, the move list taking what is left.
    QList<int> heights;
    for (int i = 0; i < parts_->count(); ++i) {
        const QWidget* part = parts_->widget(i);
        heights << (part->isHidden() ? 0 : part->sizeHint().height());
    }
    if (parts_->minimumSize() != size || parts_->maximumSize() != size) {
        resizing_ = resizing_ || !isHidden();
        parts_->setFixedSize(size);
        // The window's layout gives a dock its size hint less a pixel; the side asks for all.
        setMinimumHeight(size.height());
        // The window keeps a dock's last size; the side takes its new one.
        window_->resizeDocks({this}, {size.width()}, Qt::Horizontal);
    }
    parts_->setSizes(heights);
}

} // namespace grubix
