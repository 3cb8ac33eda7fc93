#pragma once
// A picture together with its persistent drawing state. The drawing operations of the board
// rely on the pen, brush and font that earlier operations left behind, so the state lives
// with the picture instead of inside a painter.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

namespace grubix {

class Canvas {
  public:
    Canvas(int width, int height);          // Format_RGB32, filled white, default state
    explicit Canvas(const QImage& picture); // a copy converted to Format_RGB32, default state

    QImage& Image();
    const QImage& Image() const;

    QColor PenColor{0, 0, 0};
    int PenWidth = 1;
    QColor BrushColor{255, 255, 255};
    bool BrushSolid = true;
    QFont Font; // DejaVu Sans, 11 px, regular, black text

    // The rectangle is right- and bottom-exclusive; filled with the brush when solid, outlined
    // with the pen inside the rectangle. No antialiasing.
    void Ellipse(int left, int top, int right, int bottom);
    // Fills left..right-1 x top..bottom-1 with the brush colour (no outline).
    void FillRect(int left, int top, int right, int bottom);
    // Draws text with its cell's top-left corner at (x, y); the cell is filled with the brush
    // colour when the brush is solid, left transparent otherwise.
    void TextOut(int x, int y, const QString& text);

  private:
    QImage picture_;
};

// The font every new canvas starts with (8 point at 96 dpi).
QFont DefaultCanvasFont();
// The font of the numbers on the board and the sprite (18 point bold at 96 dpi).
QFont NumberFont();

} // namespace grubix
