#pragma once
// The board control: shows the board picture stretched to the control and reports button
// releases and mouse movement at the control's own pixel coordinates. When the window is
// shown larger (a zoom above 1) the control is that much larger too, and positions are
// reported in the board's own coordinates, as at 100 %. For assistive technology it also
// knows the slots it shows: their counts and where they lie, and which of them the keyboard
// explores: Down and Up step through the slots in list order (store of Red, pits 1 to 12,
// store of Blue), Left and Right to the neighbour in the same row of the picture, Home and
// End to the first and the last slot. Exploring picks nothing up; while the keyboard is used
// a frame shows the explored slot, and the mouse hides it again.

#include <QRect>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

#include "engine/rules/game_state.h"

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

    // The slot the keyboard explores, and whether its frame is on show.
    int32_t ExploredSlot() const { return explored_; }
    bool ExploreFrameShown() const { return frameShown_; }
    void Explore(int32_t slot);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    QPoint BoardPosition(const QPointF& at) const;
    // The slot an exploring key leads to, or -1 for another key.
    int32_t SlotForKey(int key) const;
    void ShowExploreFrame(bool shown);

    const QImage* picture_ = nullptr;
    const BoardSlots* counts_ = nullptr;
    const SlotCentres* centres_ = nullptr;
    BoardSlots reported_{};
    qreal zoom_ = 1;
    int32_t explored_ = 1;
    bool frameShown_ = false;
};

} // namespace grubix
