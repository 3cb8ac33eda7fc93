#pragma once
// The board control: shows the board picture stretched to the control and reports button
// releases and mouse movement at the control's own pixel coordinates.

#include <QWidget>
#include <cstdint>
#include <functional>

class QImage;

namespace grubix {

class BoardImage : public QWidget {
  public:
    using ReleaseHandler =
        std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, int32_t, int32_t)>;
    using MoveHandler = std::function<void(Qt::KeyboardModifiers, int32_t, int32_t)>;

    explicit BoardImage(QWidget* parent);

    // The picture stays owned by the caller; nullptr shows nothing.
    void SetPicture(const QImage* picture);
    ReleaseHandler OnMouseUp;
    MoveHandler OnMouseMove;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    const QImage* picture_ = nullptr;
};

} // namespace grubix
