#pragma once
// A filled circle with a thin black outline; the turn indicator's two discs.

#include <QColor>
#include <QWidget>

namespace grubix {

class CircleShape : public QWidget {
    Q_OBJECT
  public:
    CircleShape(QWidget* parent, const QColor& brush);

    QColor BrushColor() const { return brush_; }
    void SetBrushColor(const QColor& brush);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor brush_;
};

} // namespace grubix
