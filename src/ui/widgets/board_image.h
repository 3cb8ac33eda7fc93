#pragma once
// The board control: shows the board picture stretched to the control and reports button
// releases and mouse movement at the control's own pixel coordinates. When the window is
// shown larger (a zoom above 1) the control is that much larger too, and positions are
// reported in the board's own coordinates, as at 100 %. For assistive technology it also
// knows the slots it shows: their counts and where they lie.

#include <QRect>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

#include "engine/game_state.h"

class QImage;
class QPoint;

namespace grubix {

class BoardImage : public QWidget {
    Q_OBJECT
  public:
    using ReleaseHandler =
        std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, int32_t, int32_t)>;
    using MoveHandler = std::function<void(Qt::KeyboardModifiers, int32_t, int32_t)>;
    using SlotCentres = std::array<QPoint, kSlotCount>;

    explicit BoardImage(QWidget* parent);

    // The picture stays owned by the caller; nullptr shows nothing.
    void SetPicture(const QImage* picture);
    ReleaseHandler OnMouseUp;
    MoveHandler OnMouseMove;
    // Called before painting when the picture's device pixel ratio is not the one the control
    // needs (another screen, another zoom): the owner paints the picture afresh.
    std::function<void()> OnRatioChange;

    void SetZoom(qreal zoom);
    qreal Zoom() const { return zoom_; }
    // The device pixels per board pixel the picture needs: the screen's ratio times the zoom.
    qreal WantedRatio() const;

    // The counts and the centres (in picture pixels) stay owned by the caller.
    void SetSlots(const BoardSlots* counts, const SlotCentres* centres);
    int32_t SlotCount(int32_t slot) const;
    // The slot's circle in the control's own coordinates.
    QRect SlotRect(int32_t slot) const;
    // Tells assistive technology about every slot whose count changed since the last call.
    void ReportSlotChanges();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    QPoint BoardPosition(const QPointF& at) const;

    const QImage* picture_ = nullptr;
    const BoardSlots* counts_ = nullptr;
    const SlotCentres* centres_ = nullptr;
    BoardSlots reported_{};
    qreal zoom_ = 1;
};

} // namespace grubix
