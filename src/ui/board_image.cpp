/*
 * Paints a borrowed picture stretched over the whole widget and passes mouse events on through
 * optional callbacks, with positions divided by the zoom so that they are in unzoomed board
 * coordinates.
 */
#include "ui/board_image.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace grubix {

BoardImage::BoardImage(QWidget* parent) : QWidget(parent) {
    // Without tracking, Qt reports movement only while a button is held.
    setMouseTracking(true);
    // Qt no longer clears the background, so paintEvent has to cover the whole area, with black
    // when there is no picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BoardImage::SetPicture(const QImage* picture) {
    picture_ = picture;
    update();
}

void BoardImage::SetZoom(qreal zoom) {
    zoom_ = zoom;
    update();
}

qreal BoardImage::WantedRatio() const {
    return devicePixelRatioF() * zoom_;
}

QPoint BoardImage::BoardPosition(const QPointF& at) const {
    if (zoom_ == 1) return at.toPoint();
    // Rounds down also below zero: at zoom 2, x = -1 gives -1, not 0, so it stays outside the
    // board.
    return QPoint(static_cast<int>(std::floor(at.x() / zoom_)),
                  static_cast<int>(std::floor(at.y() / zoom_)));
}

void BoardImage::paintEvent(QPaintEvent*) {
    // The callback may replace the picture, so it runs before painting starts and picture_ is
    // tested again afterwards.
    if (picture_ != nullptr && picture_->devicePixelRatio() != WantedRatio() && OnRatioChange)
        OnRatioChange();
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
    const QPoint at = BoardPosition(event->position());
    if (OnMouseUp) OnMouseUp(event->button(), event->modifiers(), at.x(), at.y());
}

void BoardImage::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = BoardPosition(event->position());
    if (OnMouseMove) OnMouseMove(event->modifiers(), at.x(), at.y());
}

} // namespace grubix
