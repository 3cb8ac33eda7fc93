#include "ui/widgets/board_image.h"

#include "display/board_display.h"

#include <QAccessible>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>

namespace grubix {

namespace {

// Every slot is drawn as a circle of this radius around its centre.
constexpr int32_t kSlotRadius = 30;

// The slots as the picture shows them, left to right: Blue's row over Red's, each ending in
// its store.
constexpr int32_t kColumns = 7;
constexpr std::array<std::array<int32_t, kColumns>, 2> kRows{{
    {7, 8, 9, 10, 11, 12, kBlueStore},
    {6, 5, 4, 3, 2, 1, kRedStore},
}};

// The slot beside `slot` in its row, `step` columns on, or the slot itself at the row's end.
int32_t Beside(int32_t slot, int32_t step) {
    for (const auto& row : kRows)
        for (int32_t column = 0; column < kColumns; ++column)
            if (row[static_cast<size_t>(column)] == slot) {
                const int32_t next = std::clamp(column + step, 0, kColumns - 1);
                return row[static_cast<size_t>(next)];
            }
    return slot;
}

// The explore frame: this far outside the slot's circle, this wide, in logical pixels.
constexpr int kFrameGap = 2;
constexpr int kFrameWidth = 2;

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
    // The board's rows are spread over the control's rows; columns map one to one; a zoom
    // enlarges both.
    const int32_t controlHeight = static_cast<int32_t>(std::lround(height() / zoom_));
    const int32_t pictureHeight = picture_ != nullptr ? kBoardHeight : controlHeight;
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
    // At ratio 1 plain row duplication: 201 picture rows spread over 204 control rows, columns
    // 1:1. Above it the picture already has the control's device pixels.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(rect(), *picture_);
    if (frameShown_ && hasFocus()) {
        // Over the picture, never in it: the board picture stays what the game drew.
        const int gap = static_cast<int>(std::lround(kFrameGap * zoom_));
        const int width = static_cast<int>(std::lround(kFrameWidth * zoom_));
        const QRect frame = SlotRect(explored_).adjusted(-gap, -gap, gap, gap);
        painter.setPen(QPen(palette().color(QPalette::Highlight), width, Qt::SolidLine,
                            Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(frame.adjusted(width / 2, width / 2, -(width + 1) / 2, -(width + 1) / 2));
    }
}

void BoardImage::Explore(int32_t slot) {
    if (slot < 0 || slot >= kSlotCount) return;
    explored_ = slot;
    ShowExploreFrame(true);
    if (!QAccessible::isActive()) return;
    if (QAccessibleInterface* board = QAccessible::queryAccessibleInterface(this))
        if (QAccessibleInterface* child = board->child(slot)) {
            QAccessibleEvent event(child, QAccessible::Focus);
            QAccessible::updateAccessibility(&event);
        }
}

int32_t BoardImage::SlotForKey(int key) const {
    switch (key) {
    case Qt::Key_Down:
        return std::min(explored_ + 1, kSlotCount - 1);
    case Qt::Key_Up:
        return std::max(explored_ - 1, 0);
    case Qt::Key_Left:
        return Beside(explored_, -1);
    case Qt::Key_Right:
        return Beside(explored_, 1);
    case Qt::Key_Home:
        return 0;
    case Qt::Key_End:
        return kSlotCount - 1;
    default:
        return -1;
    }
}

void BoardImage::keyPressEvent(QKeyEvent* event) {
    const int32_t slot = (event->modifiers() & ~Qt::KeypadModifier) ? -1 : SlotForKey(event->key());
    if (slot < 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    Explore(slot);
}

void BoardImage::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Reached by Tab: the keyboard is in use.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        ShowExploreFrame(true);
}

void BoardImage::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void BoardImage::ShowExploreFrame(bool shown) {
    if (frameShown_ == shown && !shown) return;
    frameShown_ = shown;
    update();
}

void BoardImage::mouseReleaseEvent(QMouseEvent* event) {
    ShowExploreFrame(false);
    const QPoint at = BoardPosition(event->position());
    if (OnMouseUp) OnMouseUp(event->button(), event->modifiers(), at.x(), at.y());
}

void BoardImage::mouseMoveEvent(QMouseEvent* event) {
    ShowExploreFrame(false);
    const QPoint at = BoardPosition(event->position());
    if (OnMouseMove) OnMouseMove(event->modifiers(), at.x(), at.y());
}

} // namespace grubix
