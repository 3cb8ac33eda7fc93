#pragma once
// The band behind the tool bar, tiled with the marbled texture, and the tool bar's
// separators.

#include <QPixmap>
#include <QWidget>

namespace grubix {

class CoolBar : public QWidget {
    Q_OBJECT
  public:
    CoolBar(QWidget* parent, const QPixmap& texture);
    // The tile at the window's size and the screen's resolution.
    void SetTexture(const QPixmap& texture);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPixmap texture_;
};

// An 8-pixel gap between tool buttons with an etched line in its middle.
class ToolSeparator : public QWidget {
    Q_OBJECT
  public:
    explicit ToolSeparator(QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace grubix
