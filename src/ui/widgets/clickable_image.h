#pragma once
// A picture control that reports a left click; the hint indicator.

#include <QLabel>
#include <functional>

namespace grubix {

class ClickableImage : public QLabel {
    Q_OBJECT
  public:
    explicit ClickableImage(QWidget* parent);
    std::function<void()> OnClick;

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace grubix
