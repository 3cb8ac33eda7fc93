// Guards the exact pixels of the canvas primitives: exclusive ellipse rectangles, closed
// 1- and 2-pixel outlines, fills, clipping and text with and without background.

#include <gtest/gtest.h>

#include <QFontInfo>
#include <queue>

#include "display/canvas.h"
#include "display_fixture.h"

namespace grubix {
namespace {

using testing::Pixel;
using testing::PixelsOf;
using testing::Rgb;

const QColor kGreen(0, 100, 0);
const QColor kSilverTone(192, 192, 192);

// Bounding box (left, top, right, bottom inclusive) of the pixels differing from `background`.
QRect Changed(const Canvas& canvas, const QColor& background) {
    QRect box;
    // QImage::pixel returns full alpha in the top byte for RGB32, so it is masked off before
    // comparing with Rgb. An untouched canvas gives an empty box.
    const QImage& image = canvas.Image();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffffu) != Rgb(background)) box |= QRect(x, y, 1, 1);
    return box;
}

// The brush is left silver after the green fill, so a filled shape stands out from the background
// that Changed compares with.
Canvas GreenCanvas() {
    Canvas canvas(200, 120);
    canvas.BrushColor = kGreen;
    canvas.FillRect(0, 0, 200, 120);
    canvas.BrushColor = kSilverTone;
    return canvas;
}

TEST(CanvasTest, DefaultStateAndFormat) {
    Canvas canvas(10, 7);
    EXPECT_EQ(canvas.Image().format(), QImage::Format_RGB32);
    EXPECT_EQ(canvas.Image().size(), QSize(10, 7));
    EXPECT_EQ(PixelsOf(canvas, Qt::white).size(), 70u);
    EXPECT_EQ(canvas.PenColor, QColor(0, 0, 0));
    EXPECT_EQ(canvas.PenWidth, 1);
    EXPECT_EQ(canvas.BrushColor, QColor(255, 255, 255));
    EXPECT_TRUE(canvas.BrushSolid);
    EXPECT_EQ(canvas.Font.family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(canvas.Font.pixelSize(), 11);
    EXPECT_FALSE(canvas.Font.bold());
    // QFont holds what was asked for, while QFontInfo reports the face really found. Without this
    // check a substituted font would first show up as puzzling pixel failures in text tests.
    EXPECT_EQ(QFontInfo(canvas.Font).family(), QStringLiteral("DejaVu Sans"))
        << "the face is installed";
    EXPECT_EQ(QFontInfo(NumberFont()).pixelSize(), 24);
    EXPECT_TRUE(QFontInfo(NumberFont()).bold());

    // All 16 pixels hold index 0, which the colour table maps to (1, 2, 3). The converted canvas
    // must hold that colour and not the index.
    QImage indexed(4, 4, QImage::Format_Indexed8);
    indexed.setColorCount(1);
    indexed.setColor(0, qRgb(1, 2, 3));
    indexed.fill(0);
    const Canvas converted(indexed);
    EXPECT_EQ(converted.Image().format(), QImage::Format_RGB32);
    EXPECT_EQ(Pixel(converted, 3, 3), qRgb(1, 2, 3) & 0xffffffu);
}

TEST(CanvasTest, EllipseCoversExactlyTheExclusiveRectangleAndIsSymmetric) {
    Canvas canvas = GreenCanvas();
    canvas.Ellipse(70, 20, 130, 80); // the 60 x 60 disc of a pit centred on (100, 50)
    // QRect built from two points includes both of them, so the exclusive bounds 130 and 80 become
    // 129 and 79.
    EXPECT_EQ(Changed(canvas, kGreen), QRect(QPoint(70, 20), QPoint(129, 79)));
    // Middle row and column: 1-pixel black outline, then silver.
    for (auto [x, y] : {std::pair{70, 50}, {129, 50}, {100, 20}, {100, 79}})
        EXPECT_EQ(Pixel(canvas, x, y), Rgb(Qt::black)) << x << "," << y;
    for (auto [x, y] : {std::pair{71, 50}, {128, 50}, {100, 21}, {100, 78}, {100, 50}})
        EXPECT_EQ(Pixel(canvas, x, y), Rgb(kSilverTone)) << x << "," << y;
    EXPECT_EQ(Pixel(canvas, 130, 50), Rgb(kGreen));
    EXPECT_EQ(Pixel(canvas, 100, 80), Rgb(kGreen));
    // Corners of the rectangle are outside the circle.
    EXPECT_EQ(Pixel(canvas, 70, 20), Rgb(kGreen));
    EXPECT_EQ(Pixel(canvas, 129, 79), Rgb(kGreen));
    // The mirror sums follow from the inclusive edges: 70 + 129 = 199 across and 20 + 79 = 99
    // down. The third check swaps the two axes, so the disc must also be the same along its
    // diagonal.
    for (int y = 20; y < 80; ++y)
        for (int x = 70; x < 130; ++x) {
            ASSERT_EQ(Pixel(canvas, x, y), Pixel(canvas, 199 - x, y)) << x << "," << y;
            ASSERT_EQ(Pixel(canvas, x, y), Pixel(canvas, x, 99 - y)) << x << "," << y;
            ASSERT_EQ(Pixel(canvas, x, y), Pixel(canvas, 70 + (y - 20), 20 + (x - 70)))
                << x << "," << y;
        }
}

// The outline must be closed: a 4-connected fill from the centre over non-outline pixels
// never reaches outside the rectangle, for small dots and large discs alike.
TEST(CanvasTest, OutlinesAreClosed) {
    // These are the sizes the board uses: 12 for a bean, 58 for a ring and 60 for a disc.
    for (int size : {12, 58, 60}) {
        for (int width : {1, 2}) {
            Canvas canvas(100, 100);
            // Without a fill, inside and outside have the same white, so the black outline is all
            // that can stop the search.
            canvas.BrushSolid = false;
            canvas.PenWidth = width;
            canvas.Ellipse(10, 10, 10 + size, 10 + size);
            std::vector<bool> seen(100 * 100, false);
            std::queue<QPoint> open;
            open.push(QPoint(10 + size / 2, 10 + size / 2));
            bool escaped = false;
            while (!open.empty()) {
                const QPoint p = open.front();
                open.pop();
                // The bounds test comes before the lookup in seen and ends the search at the first
                // pixel outside. The largest shape ends at 70 on a canvas of 100, so an escaping
                // point still lies within the image.
                if (p.x() < 10 || p.y() < 10 || p.x() >= 10 + size || p.y() >= 10 + size) {
                    escaped = true;
                    break;
                }
                // A pixel can be queued by several neighbours; dropping those already seen lets
                // the search end.
                if (seen[p.y() * 100 + p.x()] || Pixel(canvas, p.x(), p.y()) == Rgb(Qt::black))
                    continue;
                seen[p.y() * 100 + p.x()] = true;
                // Only straight steps are taken, so outline pixels that touch at a corner count as
                // closed.
                for (QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
                    open.push(p + d);
            }
            EXPECT_FALSE(escaped) << "size " << size << " pen " << width;
        }
    }
}

TEST(CanvasTest, WidePenWithClearBrushPaintsOnlyTheRingInside) {
    Canvas canvas = GreenCanvas();
    canvas.PenColor = QColor(255, 255, 0);
    canvas.PenWidth = 2;
    canvas.BrushSolid = false;
    canvas.Ellipse(71, 21, 129, 79); // a ring at radius 29 around (100, 50)
    // The wide pen grows inwards: the changed area still ends at the rectangle's edges, with
    // columns 71, 72 and 127, 128 coloured and 73 to 126 untouched at mid height.
    EXPECT_EQ(Changed(canvas, kGreen), QRect(QPoint(71, 21), QPoint(128, 78)));
    for (int x : {71, 72, 127, 128})
        EXPECT_EQ(Pixel(canvas, x, 50), Rgb(Qt::yellow)) << x;
    for (int x : {73, 100, 126})
        EXPECT_EQ(Pixel(canvas, x, 50), Rgb(kGreen)) << x;
}

TEST(CanvasTest, DrawingIsClippedAtTheEdges) {
    Canvas canvas(40, 30);
    canvas.BrushColor = kSilverTone;
    // The discs are centred at (0, 0) and (50, 40) with radius 30, and the fill covers rows 25 to
    // 29. Pixel (39, 24) is about 19 from the second centre and so silver, while (35, 2) is
    // outside both discs and stays white.
    canvas.Ellipse(-30, -30, 30, 30);
    canvas.Ellipse(20, 10, 80, 70);
    canvas.FillRect(-5, 25, 100, 100);
    canvas.Ellipse(50, 50, 40, 40); // empty rectangle: nothing
    EXPECT_EQ(Pixel(canvas, 0, 0), Rgb(kSilverTone));
    EXPECT_EQ(Pixel(canvas, 39, 24), Rgb(kSilverTone));
    EXPECT_EQ(Pixel(canvas, 0, 29), Rgb(kSilverTone));
    EXPECT_EQ(Pixel(canvas, 35, 2), Rgb(Qt::white));
}

TEST(CanvasTest, TextIsTransparentWithClearBrushAndBoxedWithSolidBrush) {
    Canvas clear = GreenCanvas();
    clear.BrushSolid = false;
    clear.TextOut(20, 30, QStringLiteral("12"));
    const QRect ink = Changed(clear, kGreen);
    ASSERT_FALSE(ink.isEmpty());
    // The black and green pixels together make up the whole canvas, which rules out both a text
    // background and blended edges.
    EXPECT_EQ(PixelsOf(clear, Qt::black).size() + PixelsOf(clear, kGreen).size(), 200u * 120u)
        << "only black ink on the untouched background";
    EXPECT_GE(ink.left(), 20);
    EXPECT_GE(ink.top(), 30);
    EXPECT_LE(ink.bottom(), 30 + 11);
    EXPECT_LE(ink.right(), 20 + 16);

    Canvas solid = GreenCanvas();
    solid.BrushColor = Qt::white;
    solid.TextOut(20, 30, QStringLiteral("12"));
    // With a solid brush the text cell is filled from exactly the given point, so column 20 is
    // white and column 19 is still green.
    EXPECT_EQ(Pixel(solid, 20, 30), Rgb(Qt::white)) << "the cell's corner is filled with the brush";
    EXPECT_EQ(Pixel(solid, 19, 30), Rgb(kGreen));
}

} // namespace
} // namespace grubix
