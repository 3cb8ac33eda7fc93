#pragma once
// A picture together with its persistent drawing state. The drawing operations of the board
// rely on the pen, brush and font that earlier operations left behind, so the state lives
// with the picture instead of inside a painter.
//
// Coordinates, pen widths and font sizes are logical pixels. A canvas with a device pixel
// ratio above 1 holds that many pixels per logical pixel and draws every shape with them, so
// that a 1-pixel outline is one logical pixel thin but as smooth as the screen allows. At
// ratio 1 logical and device pixels are the same.
//
// A row stretch above 1 gives every logical row that many more device rows than columns: a
// picture that is shown taller than it is drawn gets the taller shapes drawn into its own
// pixels instead of having some of its rows repeated on the screen.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

namespace grubix {

class Canvas {
  public:
    // Format_RGB32, filled white, default state.
    Canvas(int width, int height, qreal ratio = 1, qreal rowStretch = 1);
    // A copy converted to Format_RGB32, default state; the picture holds device pixels.
    explicit Canvas(const QImage& picture, qreal ratio = 1, qreal rowStretch = 1);

    // The device pixels; their devicePixelRatio() is the canvas' ratio.
    QImage& Image();
    const QImage& Image() const;
    qreal Ratio() const;
    qreal RowStretch() const;
    // Logical size.
    int Width() const;
    int Height() const;
    // Replaces the pixels by another picture of the same logical size at another ratio and
    // row stretch; the drawing state stays.
    void Replace(const QImage& picture, qreal ratio, qreal rowStretch = 1);
    // The device column where logical x starts, and the device row where logical y starts.
    int ToDevice(int x) const;
    int ToDeviceRow(int y) const;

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
    void DeviceEllipse(int left, int top, int right, int bottom, int penWidth);
    QImage picture_;
    qreal ratio_ = 1;
    qreal rowStretch_ = 1;
    int width_ = 0;
    int height_ = 0;
};

// The font every new canvas starts with (8 point at 96 dpi).
QFont DefaultCanvasFont();
// The font of the numbers on the board and the sprite (18 point bold at 96 dpi).
QFont NumberFont();
// The same letters `factor` times as large (size and absolute letter spacing).
QFont ScaledFont(const QFont& font, qreal factor);

} // namespace grubix
