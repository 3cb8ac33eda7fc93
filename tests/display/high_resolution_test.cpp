// Guards the board at device pixel ratios above 1: the same logical geometry drawn with the
// resolution's own pixels and as tall as the control shows it (thin smooth rings, dots and
// numbers in their logical places), the sprite leaving no trace at every ratio, repainting at
// another ratio, and ratio 1 exactly as it has always been.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <cmath>
#include <numbers>

#include "display/carry_sprite.h"
#include "display_fixture.h"

namespace grubix {
namespace {

using testing::BoardFixture;
using testing::Pixel;
using testing::PixelsOf;
using testing::Rgb;

constexpr qreal kRatios[] = {1, 1.5, 2, 3};

int Device(int v, qreal ratio) {
    return static_cast<int>(std::floor(v * ratio + 0.5));
}

// Above ratio 1 the rows are spread from 201 to 204 in the picture itself.
int DeviceRow(int v, qreal ratio) {
    return Device(v, ratio * (ratio > 1 ? 204.0 / 201 : 1));
}

// A photograph with varied pixels at the device size, so that a misplaced copy shows.
QImage NoisyPhoto(qreal ratio) {
    QImage photo(Device(kBoardWidth, ratio), DeviceRow(kBoardHeight, ratio), QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb(x % 256, (y * 3) % 256, (x * y) % 256));
    return photo;
}

void RedrawAll(BoardFixture& f) {
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
        f.board.RedrawSlot(slot);
}

// Bounding box of the pixels of one colour inside a device rectangle.
QRect BoxOf(const Canvas& canvas, const QColor& colour, const QRect& within) {
    QRect box;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if ((canvas.Image().pixel(x, y) & 0xffffffu) == Rgb(colour)) box |= QRect(x, y, 1, 1);
    return box;
}

QRect DeviceRect(int left, int top, int right, int bottom, qreal ratio) {
    return QRect(QPoint(Device(left, ratio), DeviceRow(top, ratio)),
                 QPoint(Device(right, ratio) - 1, DeviceRow(bottom, ratio) - 1));
}

QByteArray Digest(const QImage& image) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (int y = 0; y < image.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)),
                                    image.width() * 4));
    return hash.result().toHex().left(16);
}

TEST(HighResolutionTest, PicturesHaveTheDeviceSizeAndRatio) {
    for (const qreal ratio : kRatios) {
        BoardFixture f(testing::PlainPhoto(), ratio);
        const QImage& image = f.board.BoardPicture.Image();
        EXPECT_EQ(image.size(), QSize(Device(495, ratio), DeviceRow(201, ratio))) << ratio;
        EXPECT_EQ(image.devicePixelRatio(), ratio);
        EXPECT_EQ(f.board.BoardPicture.Width(), 495);
        EXPECT_EQ(f.board.BoardPicture.Height(), 201);
        CarrySpriteDisplay sprite(f.board);
        EXPECT_EQ(sprite.CarrySprite.Image().size(),
                  QSize(Device(60, ratio), DeviceRow(60, ratio)));
        EXPECT_EQ(f.board.PitAt(378, 132), 1) << "the hit test stays in logical pixels";
    }
}

// Scenes drawn at ratio 1, with digests of their pixels as the program drew them before it
// learnt other ratios: ratio 1 must never change by a single byte.
TEST(HighResolutionTest, RatioOneDrawsExactlyAsBefore) {
    BoardFixture f(NoisyPhoto(1));
    RedrawAll(f);
    EXPECT_EQ(Digest(f.board.BoardPicture.Image()), "37853ee60ac7c1d5") << "starting position";

    f.game.NumberThreshold = 22;
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
        f.game.Board[slot] = slot + 8;
    RedrawAll(f);
    f.board.RingPit(3, kRed);
    f.board.RingPit(10, kYellow);
    EXPECT_EQ(Digest(f.board.BoardPicture.Image()), "1abaa5c61a2d4396") << "glyphs, numbers, rings";

    CarrySpriteDisplay sprite(f.board);
    sprite.BuildCarrySprite(17);
    sprite.SaveUnderSprite(200, 100);
    sprite.MoveCarrySprite(sprite.CarryRect, {175, 75, 235, 135});
    EXPECT_EQ(Digest(f.board.BoardPicture.Image()), "61daf37906148d39") << "sprite on show";
}

// At ratio 2 the outline of an empty pit is a ring one logical pixel (two device pixels)
// thin, drawn smoothly at twice the resolution rather than as doubled 1x pixels, and as much
// taller as the control shows the board.
TEST(HighResolutionTest, PitOutlineIsAThinRingAtTwiceTheResolution) {
    BoardFixture one(testing::PlainPhoto(), 1);
    BoardFixture two(testing::PlainPhoto(), 2);
    one.board.ClearPit(4); // centre (180, 132)
    two.board.ClearPit(4);
    const QRect square = DeviceRect(150, 102, 210, 162, 2);
    const double cx = 2 * 180.0;
    // The pit's rows as drawn: 60 logical rows from row 102, rounded to device rows.
    const double cy = (DeviceRow(102, 2) + DeviceRow(162, 2)) / 2.0;
    const double stretch = (DeviceRow(162, 2) - DeviceRow(102, 2)) / 120.0;
    bool differsFromDoubled = false;
    QRect ring;
    for (int y = square.top(); y <= square.bottom(); ++y)
        for (int x = square.left(); x <= square.right(); ++x) {
            const double r = std::hypot(x + 0.5 - cx, (y + 0.5 - cy) / stretch);
            if (r > 61) continue; // the corner holds the pit's label
            const bool black = Pixel(two.board.BoardPicture, x, y) == Rgb(kBlack);
            if (black) {
                ring |= QRect(x, y, 1, 1);
                EXPECT_GE(r, 57.0) << x << "," << y << ": the ring is two device pixels thin";
                EXPECT_LE(r, 60.0) << x << "," << y;
            } else if (r < 56.5) {
                EXPECT_EQ(Pixel(two.board.BoardPicture, x, y), Rgb(kSilver)) << x << "," << y;
            }
            const bool doubled =
                Pixel(one.board.BoardPicture, x / 2, std::min(y / 2, 200)) == Rgb(kBlack);
            if (black != doubled) differsFromDoubled = true;
        }
    EXPECT_EQ(ring, square) << "the ring fills the 60 x 60 logical square";
    EXPECT_TRUE(differsFromDoubled) << "not a pixel-doubled 1x ring";

    // Closed: every ray from the centre crosses the outline.
    for (int degree = 0; degree < 360; ++degree) {
        const double a = degree * std::numbers::pi / 180;
        bool hit = false;
        for (double r = 55; r < 60 && !hit; r += 0.25)
            hit = Pixel(two.board.BoardPicture, static_cast<int>(cx + r * std::cos(a)),
                        static_cast<int>(cy + r * stretch * std::sin(a))) == Rgb(kBlack);
        EXPECT_TRUE(hit) << "gap at " << degree << " degrees";
    }
}

// Dots, rings and numbers sit where the logical geometry puts them, at every ratio.
TEST(HighResolutionTest, GlyphsRingsAndNumbersAtTheirLogicalPlaces) {
    for (const qreal ratio : kRatios) {
        BoardFixture f(testing::PlainPhoto(), ratio);
        const Canvas& picture = f.board.BoardPicture;
        // Pit 2 at (312, 132): nine dots of the 3 x 3 grid span X-19..X+19.
        f.game.Board[2] = 9;
        f.board.RedrawSlot(2);
        const QRect pit2 = DeviceRect(282, 102, 342, 162, ratio).adjusted(1, 1, -1, -1);
        const QRect inner = DeviceRect(292, 112, 332, 152, ratio);
        EXPECT_EQ(BoxOf(picture, kWhite, inner).united(BoxOf(picture, kBlack, inner)),
                  DeviceRect(293, 113, 331, 151, ratio))
            << "ratio " << ratio;
        // The centre dot: white inside, its outline one logical pixel from its edge.
        EXPECT_EQ(Pixel(picture, Device(312, ratio), DeviceRow(132, ratio)), Rgb(kWhite));
        EXPECT_EQ(Pixel(picture, Device(306, ratio), DeviceRow(132, ratio)), Rgb(kBlack));

        // A yellow ring from X-29 to X+29 with a 2-pixel pen.
        f.board.RingPit(2, kYellow);
        EXPECT_EQ(BoxOf(picture, kYellow, pit2), DeviceRect(283, 103, 341, 161, ratio));
        EXPECT_EQ(Pixel(picture, Device(283, ratio) + Device(2, ratio) - 1, DeviceRow(132, ratio)),
                  Rgb(kYellow));
        EXPECT_NE(Pixel(picture, Device(283, ratio) + Device(2, ratio), DeviceRow(132, ratio)),
                  Rgb(kYellow));

        // Numbers: "12" from X-14, top Y-15, in the 18 point bold face scaled with the ratio.
        f.game.NumberThreshold = 1;
        f.game.Board[9] = 12; // pit 9 at (180, 54)
        f.board.RedrawSlot(9);
        BoardFixture plain(testing::PlainPhoto(), 1);
        plain.game.NumberThreshold = 1;
        plain.game.Board[9] = 12;
        plain.board.RedrawSlot(9);
        const QRect logicalInk = BoxOf(plain.board.BoardPicture, kBlack, QRect(155, 29, 50, 50));
        const QRect ink = BoxOf(picture, kBlack, DeviceRect(155, 29, 205, 79, ratio));
        const QRect expected = DeviceRect(logicalInk.left(), logicalInk.top(),
                                          logicalInk.right() + 1, logicalInk.bottom() + 1, ratio);
        const int slack = static_cast<int>(std::ceil(ratio));
        EXPECT_NEAR(ink.left(), expected.left(), slack) << "ratio " << ratio;
        EXPECT_NEAR(ink.top(), expected.top(), slack);
        EXPECT_NEAR(ink.right(), expected.right(), 2 * slack);
        EXPECT_NEAR(ink.bottom(), expected.bottom(), slack);
    }
}

// The sprite at every ratio: inverted where it is black, see-through where it is white, and
// after any number of overlapping moves and the erase the board is exactly as before.
TEST(HighResolutionTest, SpriteInvertsAndRestoresAtEveryRatio) {
    for (const qreal ratio : kRatios) {
        BoardFixture f(NoisyPhoto(ratio), ratio);
        RedrawAll(f);
        f.board.RingPit(5, kRed);
        const QImage before = f.board.BoardPicture.Image().copy();
        CarrySpriteDisplay sprite(f.board);
        sprite.BuildCarrySprite(7);
        sprite.SaveUnderSprite(120, 130);
        for (auto [x, y] : {std::pair{121, 130},
                            {124, 133},
                            {124, 133},
                            {140, 110},
                            {3, 198},
                            {493, 2},
                            {119, 131}}) {
            const PixelRect next{x - 30, y - 30, x + 30, y + 30};
            sprite.MoveCarrySprite(sprite.CarryRect, next);
            sprite.CarryRect = next;
        }
        // Inside the picture: b XOR (NOT s) over the saved board.
        const QImage& s = sprite.CarrySprite.Image();
        const int left = Device(89, ratio);
        const int top = DeviceRow(101, ratio);
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x) {
                const QRgb b = before.pixel(left + x, top + y);
                const QRgb sp = s.pixel(x, y);
                const QRgb expected =
                    qRgb(qRed(b) ^ (255 - qRed(sp)), qGreen(b) ^ (255 - qGreen(sp)),
                         qBlue(b) ^ (255 - qBlue(sp)));
                ASSERT_EQ(f.board.BoardPicture.Image().pixel(left + x, top + y), expected)
                    << "ratio " << ratio << " at " << x << "," << y;
            }
        EXPECT_FALSE(PixelsOf(sprite.CarrySprite, kBlack).empty());
        sprite.EraseCarrySprite();
        EXPECT_EQ(f.board.BoardPicture.Image(), before) << "no trace at ratio " << ratio;
    }
}

// Painting the picture afresh at another ratio gives what drawing at that ratio from the
// start gives, rings and numbers included; back at ratio 1 it is byte for byte the original.
TEST(HighResolutionTest, RescaleRepaintsWhatEverySlotShows) {
    auto scene = [](BoardFixture& f) {
        f.game.Board[2] = 15;
        f.game.Board[kRedStore] = 30;
        RedrawAll(f);
        f.board.RingPit(3, kRed);
        f.board.RingPit(3, kYellow);
        f.board.RingPit(12, kYellow);
    };
    BoardFixture original(NoisyPhoto(1), 1);
    scene(original);
    const QImage atOne = original.board.BoardPicture.Image().copy();
    for (const qreal ratio : {2.0, 1.5, 3.0}) {
        BoardFixture direct(NoisyPhoto(ratio), ratio);
        scene(direct);
        original.board.Rescale(NoisyPhoto(ratio), ratio);
        EXPECT_EQ(original.board.BoardPicture.Image(), direct.board.BoardPicture.Image())
            << "ratio " << ratio;
        EXPECT_EQ(original.board.BoardPicture.Image().devicePixelRatio(), ratio);
    }
    original.board.Rescale(NoisyPhoto(1), 1);
    EXPECT_EQ(original.board.BoardPicture.Image(), atOne);
    EXPECT_EQ(original.board.BoardPicture.PenColor, kBlack) << "the drawing state stays";
    EXPECT_EQ(original.board.BoardPicture.BrushColor, kSilver);
    EXPECT_EQ(original.board.BoardPicture.Font.pixelSize(), 24);
}

// A ratio change in the middle of a carried move: the sprite follows, and erasing it leaves
// the repainted board without a trace.
TEST(HighResolutionTest, SpriteFollowsARescale) {
    BoardFixture f(NoisyPhoto(1), 1);
    RedrawAll(f);
    CarrySpriteDisplay sprite(f.board);
    sprite.BuildCarrySprite(4);
    sprite.SaveUnderSprite(300, 100);
    sprite.MoveCarrySprite(sprite.CarryRect, {280, 60, 340, 120});
    sprite.CarryRect = {280, 60, 340, 120};

    BoardFixture clean(NoisyPhoto(2), 2);
    RedrawAll(clean);
    f.board.Rescale(NoisyPhoto(2), 2);
    sprite.Rescale();
    EXPECT_EQ(sprite.CarrySprite.Image().size(), QSize(120, 122));
    EXPECT_NE(f.board.BoardPicture.Image(), clean.board.BoardPicture.Image()) << "sprite shown";
    EXPECT_EQ(f.board.BoardPicture.BrushColor, kWhite);
    sprite.MoveCarrySprite(sprite.CarryRect, {290, 70, 350, 130});
    sprite.CarryRect = {290, 70, 350, 130};
    sprite.EraseCarrySprite();
    EXPECT_EQ(f.board.BoardPicture.Image(), clean.board.BoardPicture.Image());
}

} // namespace
} // namespace grubix
