#include "ui/study/study_side.h"

#include <QEvent>
#include <QMainWindow>
#include <QScrollArea>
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
    // The side takes the board's height and never asks the window to grow taller.
    parts_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    parts_->setMinimumHeight(1);
    setWidget(parts_);
    hide();
    window->addDockWidget(Qt::RightDockWidgetArea, this);
    // The window takes its new width when its layout runs, after the side changed.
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
    auto* holder = new QScrollArea(parts_);
    holder->setFrameShape(QFrame::NoFrame);
    holder->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    holder->setWidgetResizable(true);
    holder->setWidget(part);
    holder->hide();
    part->hide();
    parts_->insertWidget(std::min(place, parts_->count()), holder);
}

QWidget* StudySide::Holder(const QWidget* part) const {
    for (int i = 0; i < parts_->count(); ++i)
        if (auto* holder = qobject_cast<QScrollArea*>(parts_->widget(i));
            holder != nullptr && holder->widget() == part)
            return holder;
    return nullptr;
}

void StudySide::ShowPart(QWidget* part, bool shown) {
    // The part's own flag too: a hidden part does no work.
    part->setVisible(shown);
    if (QWidget* holder = Holder(part)) holder->setVisible(shown);
    FitToProgramSize();
    const bool any = AnyPartShown();
    if (any == !isHidden()) return;
    resizing_ = true;
    setVisible(any);
}

bool StudySide::Shows(const QWidget* part) const {
    const QWidget* holder = Holder(part);
    return !isHidden() && !part->isHidden() && holder != nullptr && !holder->isHidden();
}

int StudySide::Room() const {
    const QRect area = area_ ? area_() : QRect();
    if (area.isEmpty()) return QWIDGETSIZE_MAX;
    const int frame = window_->frameGeometry().width() - window_->width();
    const int separator =
        window_->style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, window_);
    return std::max(1, area.width() - frame - window_->centralWidget()->width() - separator);
}

bool StudySide::AnyPartShown() const {
    for (int i = 0; i < parts_->count(); ++i)
        if (!parts_->widget(i)->isHidden()) return true;
    return false;
}

void StudySide::FitToProgramSize() {
    int width = 0;
    for (int i = 0; i < parts_->count(); ++i)
        if (auto* holder = qobject_cast<QScrollArea*>(parts_->widget(i));
            holder != nullptr && !holder->isHidden())
            width = std::max(width, holder->widget()->sizeHint().width());
    width = std::min(width, Room());
    if (width > 0 && width != parts_->width()) {
        resizing_ = resizing_ || !isHidden();
        parts_->setFixedWidth(width);
        // The window keeps a dock's last width; the side takes its new one.
        window_->resizeDocks({this}, {width}, Qt::Horizontal);
    }
}

} // namespace grubix
