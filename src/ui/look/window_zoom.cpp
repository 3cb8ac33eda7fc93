#include "ui/look/window_zoom.h"

#include "display/canvas.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <cmath>

namespace grubix {

namespace {

int Zoomed(int v, qreal zoom) {
    return static_cast<int>(std::lround(v * zoom));
}

QSize Zoomed(const QSize& size, qreal zoom) {
    // "No limit" stays no limit.
    auto one = [zoom](int v) { return v >= QWIDGETSIZE_MAX ? v : Zoomed(v, zoom); };
    return QSize(one(size.width()), one(size.height()));
}

QRect Zoomed(const QRect& rect, qreal zoom) {
    return QRect(Zoomed(rect.x(), zoom), Zoomed(rect.y(), zoom), Zoomed(rect.width(), zoom),
                 Zoomed(rect.height(), zoom));
}

} // namespace

WindowZoom::WindowZoom(QWidget* window, QWidget* content) : window_(window), content_(content) {}

void WindowZoom::Remember() {
    remembered_ = true;
    windowFont_ = window_->font();
    std::vector<QWidget*> widgets{content_};
    for (QWidget* child : content_->findChildren<QWidget*>())
        widgets.push_back(child);
    for (QMenu* menu : window_->findChildren<QMenu*>())
        widgets.push_back(menu);
    for (QWidget* widget : widgets) {
        Original original;
        original.widget = widget;
        original.geometry = widget->geometry();
        original.minimum = widget->minimumSize();
        original.maximum = widget->maximumSize();
        original.font = widget->font();
        original.ownFont = widget->testAttribute(Qt::WA_SetFont) || widget->isWindow();
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            original.iconSize = button->iconSize();
        if (auto* label = qobject_cast<QLabel*>(widget))
            original.sizedByText = label->pixmap().isNull() && !label->text().isEmpty();
        originals_.push_back(original);
    }
}

void WindowZoom::Apply(qreal zoom) {
    if (zoom == zoom_) return;
    if (!remembered_) Remember();
    zoom_ = zoom;
    window_->setFont(ScaledFont(windowFont_, zoom));
    for (const Original& original : originals_) {
        QWidget* widget = original.widget;
        if (widget == nullptr) continue;
        if (original.ownFont) widget->setFont(ScaledFont(original.font, zoom));
        if (widget->isWindow() && widget == content_) {
            // A dialog of fixed size is its own content.
            widget->setMinimumSize(Zoomed(original.minimum, zoom));
            widget->setMaximumSize(Zoomed(original.maximum, zoom));
            widget->resize(Zoomed(original.geometry.size(), zoom));
            continue;
        }
        if (widget->isWindow()) continue; // menus size themselves
        widget->setMinimumSize(Zoomed(original.minimum, zoom));
        widget->setMaximumSize(Zoomed(original.maximum, zoom));
        if (original.sizedByText) {
            widget->move(Zoomed(original.geometry.topLeft().x(), zoom),
                         Zoomed(original.geometry.topLeft().y(), zoom));
            widget->adjustSize();
        } else {
            widget->setGeometry(Zoomed(original.geometry, zoom));
        }
        if (auto* button = qobject_cast<QAbstractButton*>(widget);
            button && original.iconSize.isValid())
            button->setIconSize(Zoomed(original.iconSize, zoom));
    }
}

} // namespace grubix
