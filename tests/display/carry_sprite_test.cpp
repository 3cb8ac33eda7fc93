// Guards the carry sprite: its picture, the inverting combination, exact restoration of the
// board after erase and after overlapping moves, and clipping at every edge of the picture.

#include <gtest/gtest.h>

#include "display/carry_sprite.h"
#include "display_fixture.h"

namespace grubix {
namespace {

using testing::BoardFixture;
using testing::Pixel;
using testing::PixelsOf;
using testing::Rgb;

// A board picture with varied pixels, so that a misplaced copy cannot go unnoticed.
QImage NoisyPhoto() {
    // Red changes with each step to the right and, below the top row, the product in blue varies
    // as well; green changes with each step down. A copy that is off by one pixel therefore
    // differs.
    QImage photo(495, 201, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb(x % 256, (y * 3) % 256, (x * y) % 256));
    return photo;
}

// The base class is constructed first, so the board already exists when the sprite is bound to it.
struct SpriteFixture : BoardFixture {
    CarrySpriteDisplay sprite{board};
    explicit SpriteFixture(const QImage& photo = NoisyPhoto()) : BoardFixture(photo) {}
    // Right and bottom are exclusive, which makes the square 60 by 60 with the pointer at offset
    // (30, 30).
    PixelRect Square(int x, int y) const { return {x - 30, y - 30, x + 30, y + 30}; }
    // Moves the carried beans to the pointer as the mouse handler does.
    void MoveTo(int x, int y) {
        // The move needs the old square as well as the new one, so CarryRect is updated after the
        // call. Setting it earlier would pass the same square twice and lose the place where the
        // old sprite has to be removed.
        const PixelRect next = Square(x, y);
        sprite.MoveCarrySprite(sprite.CarryRect, next);
        sprite.CarryRect = next;
    }
};

TEST(CarrySpriteTest, SpritePictureForCounts) {
    SpriteFixture f;
    EXPECT_EQ(f.sprite.CarrySprite.Font.pixelSize(), 24);
    EXPECT_TRUE(f.sprite.CarrySprite.Font.bold());
    f.sprite.BuildCarrySprite(3);
    EXPECT_FALSE(PixelsOf(f.sprite.CarrySprite, kBlack).empty());
    // Three beans include the centre dot at (30, 30), whose outline starts six pixels to the left
    // at column 24.
    EXPECT_EQ(Pixel(f.sprite.CarrySprite, 30, 30), Rgb(kWhite)) << "dot inside";
    EXPECT_EQ(Pixel(f.sprite.CarrySprite, 24, 30), Rgb(kBlack)) << "dot outline";
    EXPECT_EQ(f.sprite.CarrySprite.PenColor, kBlack);
    EXPECT_TRUE(f.sprite.CarrySprite.BrushSolid);
    EXPECT_EQ(f.sprite.CarrySprite.BrushColor, kWhite);
    EXPECT_EQ(f.board.BoardPicture.BrushColor, kWhite);

    f.sprite.BuildCarrySprite(0);
    EXPECT_EQ(PixelsOf(f.sprite.CarrySprite, kWhite).size(), 3600u) << "nothing in hand: all white";

    // A threshold of 1 turns the five beans below into a digit.
    f.game.NumberThreshold = 1;
    f.sprite.BuildCarrySprite(5);
    const auto ink = PixelsOf(f.sprite.CarrySprite, kBlack);
    ASSERT_FALSE(ink.empty());
    // Black and white together fill all 60 x 60 pixels, so the text has no grey edges.
    EXPECT_EQ(ink.size() + PixelsOf(f.sprite.CarrySprite, kWhite).size(), 3600u);
    EXPECT_GE(ink.begin()->first, 24) << "a one-digit number starts at (24, 15)";
    f.sprite.BuildCarrySprite(12);
    // Two digits start 14 left of the centre, at column 16, instead of 6 left at column 24. Ink
    // before column 24 proves the shift took place.
    EXPECT_GE(PixelsOf(f.sprite.CarrySprite, kBlack).begin()->first, 16);
    EXPECT_LT(PixelsOf(f.sprite.CarrySprite, kBlack).begin()->first, 24);
}

TEST(CarrySpriteTest, SaveDrawsNothingAndSetsTheSquare) {
    SpriteFixture f;
    const QImage before = f.board.BoardPicture.Image().copy();
    f.sprite.SaveUnderSprite(200, 100);
    EXPECT_EQ(f.sprite.CarryRect.left, 170);
    EXPECT_EQ(f.sprite.CarryRect.top, 70);
    EXPECT_EQ(f.sprite.CarryRect.right, 230);
    EXPECT_EQ(f.sprite.CarryRect.bottom, 130);
    EXPECT_EQ(f.board.BoardPicture.Image(), before);
    EXPECT_EQ(f.sprite.SavedBackground.Image(), before.copy(170, 70, 60, 60));
    // The saved pixels go back where they came from, so erasing before the first move is harmless
    // to the picture.
    f.sprite.EraseCarrySprite();
    EXPECT_EQ(f.board.BoardPicture.Image(), before)
        << "erase without a drawn sprite changes nothing";
}

TEST(CarrySpriteTest, CombinationInvertsUnderBlackAndKeepsUnderWhite) {
    for (const QColor& ground : {kWhite, kBlack}) {
        SpriteFixture f;
        f.board.BoardPicture.BrushColor = ground;
        // The filled area spans columns 100 to 219 and rows 50 to 149, which holds both the saved
        // square around (150, 100) and the one it moves to.
        f.board.BoardPicture.FillRect(100, 50, 220, 150);
        f.board.BoardPicture.BrushColor = kWhite;
        f.sprite.BuildCarrySprite(9);
        f.sprite.SaveUnderSprite(150, 100);
        f.MoveTo(160, 100);
        const QImage drawn = f.board.BoardPicture.Image().copy(130, 70, 60, 60);
        QImage expected = f.sprite.CarrySprite.Image().copy();
        // Over white the combination gives the sprite itself, 255 ^ (255 - s) = s; over black it
        // gives 0 ^ (255 - s), the inverted sprite.
        if (ground == kBlack) expected.invertPixels();
        EXPECT_EQ(drawn, expected) << (ground == kWhite ? "over white" : "over black");
    }
}

TEST(CarrySpriteTest, CombinationIsPerChannelXorWithInvertedSprite) {
    SpriteFixture f;
    f.sprite.BuildCarrySprite(1);
    f.sprite.SaveUnderSprite(300, 100);
    const QImage before = f.board.BoardPicture.Image().copy();
    // Moving to the square that was just saved still draws the sprite; the save alone drew
    // nothing.
    f.MoveTo(300, 100);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) {
            const QRgb b = before.pixel(270 + x, 70 + y);
            const QRgb s = f.sprite.CarrySprite.Image().pixel(x, y);
            // A white sprite pixel gives a mask of 0 and keeps the board. A black one gives 255
            // and inverts it: the red value in column 270 is 14, which becomes 241.
            const QRgb expected = qRgb(qRed(b) ^ (255 - qRed(s)), qGreen(b) ^ (255 - qGreen(s)),
                                       qBlue(b) ^ (255 - qBlue(s)));
            ASSERT_EQ(f.board.BoardPicture.Image().pixel(270 + x, 70 + y), expected)
                << x << "," << y;
        }
}

TEST(CarrySpriteTest, OverlappingMovesLeaveNoTrace) {
    SpriteFixture f;
    // Pit 3 lies under the path of the sprite, so drawn beans as well as the photo have to be
    // restored.
    f.game.Board[3] = 7;
    f.board.RedrawSlot(3);
    const QImage before = f.board.BoardPicture.Image().copy();
    f.sprite.BuildCarrySprite(13);
    f.sprite.SaveUnderSprite(240, 130);
    // The path has small overlapping steps, a move to the same place and a return to the start.
    for (auto [x, y] :
         {std::pair{241, 130}, {243, 131}, {243, 131}, {250, 140}, {235, 125}, {240, 130}}) {
        f.MoveTo(x, y);
        // The old sprite must be gone before the new square is saved. In the other order, its
        // overlapping part would be saved as background and painted back later.
        EXPECT_EQ(f.sprite.SavedBackground.Image(), before.copy(x - 30, y - 30, 60, 60))
            << "saved pixels hold no part of the old sprite at " << x << "," << y;
    }
    // Without this check, the final comparison would also pass if no sprite had been drawn at all.
    EXPECT_NE(f.board.BoardPicture.Image(), before);
    f.sprite.EraseCarrySprite();
    EXPECT_EQ(f.board.BoardPicture.Image(), before);
}

// Near an edge only the inside part is drawn and restored; all other pixels stay as they were.
TEST(CarrySpriteTest, ClippedAtAllEdges) {
    for (auto [x, y] : {std::pair{5, 100},
                        {490, 100},
                        {250, 3},
                        {250, 198},
                        {0, 0},
                        {494, 200},
                        {-29, 50},
                        {523, 230},
                        {-40, -40}}) {
        SpriteFixture f;
        const QImage before = f.board.BoardPicture.Image().copy();
        f.sprite.BuildCarrySprite(21);
        // The first save is well inside the picture, so the move has to restore a whole square and
        // then save a clipped one.
        f.sprite.SaveUnderSprite(250, 100);
        f.MoveTo(x, y);
        const QRect square(x - 30, y - 30, 60, 60);
        const QImage& now = f.board.BoardPicture.Image();
        int changed = 0;
        for (int py = 0; py < now.height(); ++py)
            for (int px = 0; px < now.width(); ++px) {
                if (now.pixel(px, py) == before.pixel(px, py)) continue;
                ++changed;
                ASSERT_TRUE(square.contains(px, py))
                    << "drawn outside the square at " << px << "," << py;
            }
        // At (-29, 50) one column of the square is visible and at (523, 230) two. Only the
        // sprite's white border falls there, which changes nothing, so a visible width of 5 or
        // less must leave the picture as it was.
        const bool overlaps = square.intersects(now.rect());
        EXPECT_EQ(changed > 0, overlaps && !PixelsOf(f.sprite.CarrySprite, kBlack).empty() &&
                                   square.intersected(now.rect()).width() > 5)
            << x << "," << y;
        // One more move near the edge checks that a clipped background is also saved and restored
        // correctly when squares overlap.
        f.MoveTo(x + 1, y - 1);
        f.sprite.EraseCarrySprite();
        EXPECT_EQ(f.board.BoardPicture.Image(), before) << x << "," << y;
    }
}

TEST(CarrySpriteTest, SpriteOperationsKeepTheBoardDrawingState) {
    SpriteFixture f;
    // ClearPit leaves a silver brush, which differs from the usual white, so a sprite operation
    // that reset the brush would be noticed.
    f.board.ClearPit(5);
    const QFont font = f.board.BoardPicture.Font;
    f.sprite.SaveUnderSprite(100, 100);
    f.MoveTo(120, 90);
    f.sprite.EraseCarrySprite();
    EXPECT_EQ(f.board.BoardPicture.BrushColor, kSilver);
    EXPECT_EQ(f.board.BoardPicture.PenColor, kBlack);
    EXPECT_EQ(f.board.BoardPicture.Font, font);
    f.sprite.BuildCarrySprite(4);
    EXPECT_EQ(f.board.BoardPicture.BrushColor, kWhite) << "building goes through DrawBeans";
}

} // namespace
} // namespace grubix
