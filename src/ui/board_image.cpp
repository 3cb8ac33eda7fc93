#include "ui/board_image.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

namespace grubix {

BoardImage::BoardImage(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BoardImage::SetPicture(const QImage* picture) {
    picture_ = picture;
    update();
}

void BoardImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (picture_ == nullptr) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    // Plain row duplication: 201 picture rows spread over 204 control rows, columns 1:1.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(rect(), *picture_);
}

void BoardImage::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (OnMouseUp) OnMouseUp(event->button(), event->modifiers(), at.x(), at.y());
}

void BoardImage::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (OnMouseMove) OnMouseMove(event->modifiers(), at.x(), at.y());
}

} // namespace grubix
