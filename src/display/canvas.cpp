/*
 * Draws ellipses, filled rectangles and text into a 32-bit image from logical coordinates. Scaled
 * rounds each logical edge to a device edge, and the shapes are then built from those rounded
 * edges. Ellipse passes on to DeviceEllipse, which, like FillRect, writes pixels directly and
 * clips to the picture, while TextOut goes through a QPainter. The public pen, brush and font
 * members are read at the moment of each call, so callers set them first and they stay set
 * afterwards.
 */
#include "display/canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace grubix {

QFont DefaultCanvasFont() {
    // Fixed pixel sizes and no antialiasing so that every machine draws the same pixels.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QFont NumberFont() {
    // Starting from the default font keeps its antialiasing and hinting settings.
    QFont font = DefaultCanvasFont();
    font.setPixelSize(24);
    font.setBold(true);
    return font;
}

namespace {

// Rounds to the nearest integer with halves going up, for negative values too: 11 at ratio 1.5 is
// 16.5 and gives 17, -1 gives -1.
int Scaled(int v, qreal ratio) {
    return static_cast<int>(std::floor(v * ratio + 0.5));
}

} // namespace

Canvas::Canvas(int width, int height, qreal ratio, qreal rowStretch)
    : Font(DefaultCanvasFont()),
      picture_(Scaled(width, ratio), Scaled(height, ratio * rowStretch), QImage::Format_RGB32),
      ratio_(ratio), rowStretch_(rowStretch), width_(width), height_(height) {
    // QImage leaves new pixels uninitialised, so they are filled before anything is drawn.
    picture_.fill(Qt::white);
    picture_.setDevicePixelRatio(ratio);
}

Canvas::Canvas(const QImage& picture, qreal ratio, qreal rowStretch) : Font(DefaultCanvasFont()) {
    Replace(picture, ratio, rowStretch);
    // Must follow Replace, which sets picture_. Rounding recovers the logical size: 743 device
    // columns at ratio 1.5 give 495.
    width_ = Scaled(picture_.width(), 1 / ratio);
    height_ = Scaled(picture_.height(), 1 / (ratio * rowStretch));
}

// Leaves width_ and height_ as they were, so the new picture must have the same logical size. The
// conversion matters because the drawing code treats each scan line as an array of QRgb.
void Canvas::Replace(const QImage& picture, qreal ratio, qreal rowStretch) {
    picture_ = picture.convertToFormat(QImage::Format_RGB32);
    picture_.setDevicePixelRatio(ratio);
    ratio_ = ratio;
    rowStretch_ = rowStretch;
}

QImage& Canvas::Image() {
    return picture_;
}
const QImage& Canvas::Image() const {
    return picture_;
}
qreal Canvas::Ratio() const {
    return ratio_;
}
qreal Canvas::RowStretch() const {
    return rowStretch_;
}
int Canvas::Width() const {
    return width_;
}
int Canvas::Height() const {
    return height_;
}
int Canvas::ToDevice(int x) const {
    return Scaled(x, ratio_);
}
int Canvas::ToDeviceRow(int y) const {
    // Rounds the product once, as the constructor does for the picture's height, so the row after
    // the last logical one is that height.
    return Scaled(y, ratio_ * rowStretch_);
}

namespace {

// Pixel (px, py) lies in the ellipse of the exclusive rectangle when its centre does. Integer
// arithmetic on doubled coordinates keeps the shape exact and mirror-symmetric.
bool InsideEllipse(int px, int py, int left, int top, int right, int bottom) {
    // 64 bits are needed: w * w * h * h is already about 5e10 for 743 x 302. In a 4 x 4 rectangle,
    // pixel (0, 0) gives 288 > 256 and is outside, while (1, 0) gives 160 and is inside.
    const int64_t w = right - left;
    const int64_t h = bottom - top;
    const int64_t dx = 2 * int64_t{px} + 1 - (int64_t{left} + right);
    const int64_t dy = 2 * int64_t{py} + 1 - (int64_t{top} + bottom);
    return dx * dx * h * h + dy * dy * w * w <= w * w * h * h;
}

} // namespace

void Canvas::Ellipse(int left, int top, int right, int bottom) {
    // The pen is at least one device pixel wide, so the outline survives a small ratio or a zero
    // PenWidth.
    DeviceEllipse(ToDevice(left), ToDeviceRow(top), ToDevice(right), ToDeviceRow(bottom),
                  std::max(Scaled(PenWidth, ratio_), 1));
}

void Canvas::DeviceEllipse(int left, int top, int right, int bottom, int penWidth) {
    const int w = right - left;
    const int h = bottom - top;
    if (w <= 0 || h <= 0) return;
    // Depth of each pixel inside the shape: 1 on the boundary (a 4-neighbour lies outside),
    // growing inwards. The outline is the pixels of depth <= pen width, the fill the rest;
    // both stay inside the rectangle.
    std::vector<int> depth(static_cast<size_t>(w) * h, 0);
    // 0 is outside the shape, -1 is inside with no layer yet, and a positive value is the layer
    // number.
    auto at = [&](int x, int y) -> int& { return depth[static_cast<size_t>(y) * w + x]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            at(x, y) = InsideEllipse(left + x, top + y, left, top, right, bottom) ? -1 : 0;
    // The bounds are tested before at(), which has no check of its own.
    auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && at(x, y) != 0; };
    // Each pass peels one layer: unassigned pixels that touch the outside or an assigned pixel get
    // the current number.
    for (int layer = 1; layer <= penWidth; ++layer) {
        // Collected first and written after the scan. Marking at once would make a pixel's
        // neighbours qualify in the same pass, and one layer would spread through the shape.
        std::vector<std::pair<int, int>> found;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (at(x, y) == -1 && (!inside(x - 1, y) || !inside(x + 1, y) ||
                                       !inside(x, y - 1) || !inside(x, y + 1) || at(x - 1, y) > 0 ||
                                       at(x + 1, y) > 0 || at(x, y - 1) > 0 || at(x, y + 1) > 0))
                    found.emplace_back(x, y);
        for (auto [x, y] : found)
            at(x, y) = layer;
    }
    const QRgb pen = PenColor.rgb();
    const QRgb brush = BrushColor.rgb();
    for (int y = 0; y < h; ++y) {
        const int py = top + y;
        if (py < 0 || py >= picture_.height()) continue;
        auto* line = reinterpret_cast<QRgb*>(picture_.scanLine(py));
        for (int x = 0; x < w; ++x) {
            const int px = left + x;
            if (px < 0 || px >= picture_.width()) continue;
            // Pixels still at -1 lie deeper than the pen; without a solid brush they keep what the
            // picture held.
            const int d = at(x, y);
            if (d > 0)
                line[px] = pen;
            else if (d == -1 && BrushSolid)
                line[px] = brush;
        }
    }
}

void Canvas::FillRect(int left, int top, int right, int bottom) {
    // QRect's corner constructor is inclusive, hence the -1: logical 0 to 60 at ratio 1.5 covers
    // columns 0 to 89.
    const QRect area = QRect(QPoint(ToDevice(left), ToDeviceRow(top)),
                             QPoint(ToDevice(right) - 1, ToDeviceRow(bottom) - 1))
                           .intersected(picture_.rect());
    if (area.isEmpty()) return;
    // BrushSolid is not consulted here; the rectangle is filled either way.
    const QRgb brush = BrushColor.rgb();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture_.scanLine(y));
        std::fill(line + area.left(), line + area.right() + 1, brush);
    }
}

QFont ScaledFont(const QFont& font, qreal factor) {
    if (factor == 1) return font;
    QFont scaled = font;
    // A font sized in points reports a pixel size of -1 and is scaled by its point size instead.
    if (font.pixelSize() > 0)
        scaled.setPixelSize(Scaled(font.pixelSize(), factor));
    else
        scaled.setPointSizeF(font.pointSizeF() * factor);
    // Percentage spacing follows the font size by itself; absolute spacing has to be scaled along.
    if (font.letterSpacingType() == QFont::AbsoluteSpacing)
        scaled.setLetterSpacing(QFont::AbsoluteSpacing, font.letterSpacing() * factor);
    return scaled;
}

void Canvas::TextOut(int x, int y, const QString& text) {
    // The painter works in device pixels: a view of the same pixels without the ratio.
    QImage view(picture_.bits(), picture_.width(), picture_.height(), picture_.bytesPerLine(),
                picture_.format());
    QPainter painter(&view);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    // The row stretch moves the text's top edge but does not make the letters taller.
    const QFont font = ScaledFont(Font, ratio_);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int left = ToDevice(x);
    const int top = ToDeviceRow(y);
    if (BrushSolid)
        painter.fillRect(QRect(left, top, metrics.horizontalAdvance(text), metrics.height()),
                         BrushColor);
    // Text is black whatever PenColor holds.
    painter.setPen(QColor(0, 0, 0));
    // drawText expects the baseline, so the ascent is added to the cell's top.
    painter.drawText(QPoint(left, top + metrics.ascent()), text);
}

} // namespace grubix
