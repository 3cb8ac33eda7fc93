#include "ui/widgets/board_image.h"

#include <QAccessible>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace grubix {

namespace {

// Every slot is drawn as a circle of this radius around its centre.
constexpr int32_t kSlotRadius = 30;

} // namespace

BoardImage::BoardImage(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BoardImage::SetPicture(const QImage* picture) {
    picture_ = picture;
    update();
}

void BoardImage::SetSlots(const BoardSlots* counts, const SlotCentres* centres) {
    counts_ = counts;
    centres_ = centres;
    if (counts_ != nullptr) reported_ = *counts_;
}

int32_t BoardImage::SlotCount(int32_t slot) const {
    return counts_ == nullptr ? 0 : (*counts_)[static_cast<size_t>(slot)];
}

QRect BoardImage::SlotRect(int32_t slot) const {
    if (centres_ == nullptr) return {};
    const QPoint centre = (*centres_)[static_cast<size_t>(slot)];
    // Picture rows are spread over the control's rows; columns map one to one; a zoom
    // enlarges both.
    const int32_t controlHeight = static_cast<int32_t>(std::lround(height() / zoom_));
    const int32_t pictureHeight =
        picture_ != nullptr
            ? static_cast<int32_t>(std::lround(picture_->deviceIndependentSize().height()))
            : controlHeight;
    const auto row = [&](int32_t y) { return y * controlHeight / std::max(pictureHeight, 1); };
    const auto scaled = [&](int32_t v) { return static_cast<int32_t>(std::lround(v * zoom_)); };
    return QRect(
        QPoint(scaled(centre.x() - kSlotRadius), scaled(row(centre.y() - kSlotRadius))),
        QPoint(scaled(centre.x() + kSlotRadius) - 1, scaled(row(centre.y() + kSlotRadius)) - 1));
}

void BoardImage::ReportSlotChanges() {
    if (counts_ == nullptr) return;
    const BoardSlots now = *counts_;
    if (QAccessible::isActive() && now != reported_) {
        if (QAccessibleInterface* board = QAccessible::queryAccessibleInterface(this)) {
            for (int32_t slot = 0; slot < kSlotCount; ++slot) {
                if (now[static_cast<size_t>(slot)] == reported_[static_cast<size_t>(slot)])
                    continue;
                if (QAccessibleInterface* child = board->child(slot)) {
                    QAccessibleEvent event(child, QAccessible::DescriptionChanged);
                    QAccessible::updateAccessibility(&event);
                }
            }
        }
    }
    reported_ = now;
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
    return QPoint(static_cast<int>(std::floor(at.x() / zoom_)),
                  static_cast<int>(std::floor(at.y() / zoom_)));
}

void BoardImage::paintEvent(QPaintEvent*) {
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
