#pragma once
// Scales a window's whole content by a factor: the places and sizes of all controls inside,
// their fonts and icon sizes, the window's font (and with it the menu bar's) and the fonts of
// its menus. Everything is scaled from the sizes remembered at factor 1, so going back to 1
// gives exactly the original layout.

#include <QFont>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <vector>

namespace grubix {

class WindowZoom {
  public:
    WindowZoom(QWidget* window, QWidget* content);

    void Apply(qreal zoom);

  private:
    struct Original {
        QPointer<QWidget> widget;
        QRect geometry;
        QSize minimum;
        QSize maximum;
        QFont font;
        bool ownFont = false;
        QSize iconSize;
        bool sizedByText = false; // a text label that takes the size of its text
    };

    void Remember();

    QWidget* window_;
    QWidget* content_;
    QFont windowFont_;
    std::vector<Original> originals_;
    bool remembered_ = false;
    qreal zoom_ = 1;
};

} // namespace grubix
