// Guards the board picture: pit geometry and hit squares, the exact pixels of ClearPit and
// RingPit, the bean glyph table, the switch to numbers, and the drawing state each leaves.

#include <gtest/gtest.h>

#include <QPainter>
#include <algorithm>
#include <vector>

#include "display/bean_glyphs.h"
#include "display_fixture.h"

namespace grubix {
namespace {

using testing::BoardFixture;
using testing::Pixel;
using testing::Rgb;

const QRgb kPhoto = Rgb(QColor(0, 100, 0));

// Pen and brush style must come back the same after each operation; the brush colour alone depends
// on what was drawn last, silver after ClearPit or RingPit and white after beans or a number.
void ExpectRestingState(const Canvas& canvas, const QColor& brush) {
    EXPECT_EQ(canvas.PenColor, kBlack);
    EXPECT_EQ(canvas.PenWidth, 1);
    EXPECT_TRUE(canvas.BrushSolid);
    EXPECT_EQ(canvas.BrushColor, brush);
}

TEST(BoardDisplayTest, InitSetsGeometryLabelsAndNumberFont) {
    BoardFixture f;
    // Slots run from the right-hand store at the bottom leftwards through pits 1 to 6, then back
    // along the top through 7 to 12. Pits are 66 pixels apart and a store is 72 from its
    // neighbour.
    const std::array<QPoint, 14> expected = {
        QPoint(450, 132), QPoint(378, 132), QPoint(312, 132), QPoint(246, 132), QPoint(180, 132),
        QPoint(114, 132), QPoint(48, 132),  QPoint(48, 54),   QPoint(114, 54),  QPoint(180, 54),
        QPoint(246, 54),  QPoint(312, 54),  QPoint(378, 54),  QPoint(450, 54)};
    EXPECT_EQ(f.board.PitPos, expected);
    ExpectRestingState(f.board.BoardPicture, kWhite);
    EXPECT_EQ(f.board.BoardPicture.Font.pixelSize(), 24);
    EXPECT_TRUE(f.board.BoardPicture.Font.bold());
    // Each pit's label is small black ink at the corner of its square on the untouched photo;
    // the stores have none.
    for (int32_t slot = 0; slot < 14; ++slot) {
        // The scan starts two pixels outside the corner, so ink that strays left or up is caught.
        // It also reaches offset (-13, -17) from the centre, about 21 pixels away and well inside
        // a disc of radius 30, so it would fail if a disc had already been drawn.
        const QPoint corner = f.board.PitPos[slot] - QPoint(32, 32);
        int ink = 0;
        for (int y = corner.y() - 2; y < corner.y() + 16; ++y)
            for (int x = corner.x() - 2; x < corner.x() + 20; ++x) {
                const QRgb p = Pixel(f.board.BoardPicture, x, y);
                if (p == Rgb(kBlack)) {
                    ++ink;
                    EXPECT_GE(x, corner.x());
                    EXPECT_GE(y, corner.y());
                    EXPECT_LT(y, corner.y() + 11) << "label drawn in the 8 point font";
                } else {
                    EXPECT_EQ(p, kPhoto) << "label background stays transparent";
                }
            }
        if (slot == kRedStore || slot == kBlueStore)
            EXPECT_EQ(ink, 0) << slot;
        else
            EXPECT_GT(ink, 5) << slot;
    }
}

// The edge is strict: an offset of 29 hits and 30 misses. The area is a square and not the visible
// disc, since (29, 29) hits although it lies about 41 pixels from the centre.
TEST(BoardDisplayTest, PitAtUsesStrictHitSquares) {
    BoardFixture f;
    for (int32_t pit = 1; pit <= 12; ++pit) {
        const int x = f.board.PitPos[pit].x();
        const int y = f.board.PitPos[pit].y();
        for (auto [dx, dy] :
             {std::pair{0, 0}, {-29, 0}, {29, 0}, {0, -29}, {0, 29}, {29, 29}, {-29, -29}})
            EXPECT_EQ(f.board.PitAt(x + dx, y + dy), pit) << pit << " " << dx << "," << dy;
        for (auto [dx, dy] : {std::pair{-30, 0}, {30, 0}, {0, -30}, {0, 30}})
            EXPECT_EQ(f.board.PitAt(x + dx, y + dy), -1) << pit << " " << dx << "," << dy;
    }
    struct Case {
        int x, y;
    };
    // Both stores must miss even at their centres. The other points include gaps between
    // neighbours: (81, 132) is 33 from pits 5 and 6, (48, 93) is 39 from pits 6 and 7, and (413,
    // 132) is 35 from pit 1.
    for (Case c : {Case{450, 132}, Case{450, 54}, Case{81, 132}, Case{48, 93}, Case{-5, -5},
                   Case{0, 0}, Case{494, 200}, Case{413, 132}})
        EXPECT_EQ(f.board.PitAt(c.x, c.y), -1) << c.x << "," << c.y;
}

TEST(BoardDisplayTest, ClearPitDrawsSilverDiscWithSlotOutline) {
    struct Case {
        int32_t slot;
        QColor outline;
    };
    // The two stores have outlines in their side's colour, while pits at both ends of the rows
    // have black ones.
    for (const Case& c :
         {Case{0, kRed}, Case{13, kBlue}, Case{1, kBlack}, Case{7, kBlack}, Case{12, kBlack}}) {
        BoardFixture f;
        // Nine beans go in first so that ClearPit has something to cover. Two of the points tested
        // for silver below, the centre and (-13, -13), are centres of those dots.
        f.board.DrawBeans(9, f.board.BoardPicture, f.board.PitPos[c.slot].x(),
                          f.board.PitPos[c.slot].y());
        f.board.ClearPit(c.slot);
        const int x = f.board.PitPos[c.slot].x();
        const int y = f.board.PitPos[c.slot].y();
        // The disc is 60 pixels wide but its right and bottom bounds are exclusive, so the outline
        // sits at -30 on the left and top and at +29 on the right and bottom.
        for (auto [px, py] : {std::pair{x - 30, y}, {x + 29, y}, {x, y - 30}, {x, y + 29}})
            EXPECT_EQ(Pixel(f.board.BoardPicture, px, py), Rgb(c.outline))
                << c.slot << " at " << px << "," << py;
        for (auto [px, py] :
             {std::pair{x, y}, {x - 29, y}, {x + 28, y}, {x - 13, y - 13}, {x + 7, y + 7}})
            EXPECT_EQ(Pixel(f.board.BoardPicture, px, py), Rgb(kSilver))
                << c.slot << " at " << px << "," << py;
        // These are the first pixels beyond the outline on three sides; the photo must still show
        // there.
        EXPECT_EQ(Pixel(f.board.BoardPicture, x + 30, y), kPhoto) << c.slot;
        EXPECT_EQ(Pixel(f.board.BoardPicture, x, y + 30), kPhoto) << c.slot;
        EXPECT_EQ(Pixel(f.board.BoardPicture, x - 31, y), kPhoto) << c.slot;
        ExpectRestingState(f.board.BoardPicture, kSilver);
    }
}

TEST(BoardDisplayTest, RingKeepsContentsAndClearPitRemovesIt) {
    BoardFixture f;
    const int x = f.board.PitPos[4].x();
    const int y = f.board.PitPos[4].y();
    f.game.Board[4] = 1;
    f.board.RedrawSlot(4);
    // A separate copy is needed because the drawing below changes the picture itself, and the last
    // check compares against this state.
    const QImage plainPit = f.board.BoardPicture.Image().copy();
    f.board.RingPit(4, kYellow);
    const Canvas& picture = f.board.BoardPicture;
    EXPECT_EQ(Pixel(picture, x, y), Rgb(kWhite)) << "the bean stays visible";
    EXPECT_EQ(Pixel(picture, x - 6, y), Rgb(kBlack)) << "and its outline too";
    // The ring is two pixels wide and lies directly inside the pit outline: -29 and -28 on the
    // left, +27 and +28 on the right. Silver starts again at -27.
    for (int px : {x - 29, x - 28, x + 27, x + 28})
        EXPECT_EQ(Pixel(picture, px, y), Rgb(kYellow)) << px;
    EXPECT_EQ(Pixel(picture, x - 30, y), Rgb(kBlack)) << "the pit outline is outside the ring";
    EXPECT_EQ(Pixel(picture, x - 27, y), Rgb(kSilver));
    EXPECT_EQ(Pixel(picture, x + 29, y), Rgb(kBlack));
    ExpectRestingState(picture, kSilver);

    f.board.RingPit(4, kRed); // a second ring replaces the colour, same pixels
    EXPECT_EQ(Pixel(picture, x - 28, y), Rgb(kRed));
    // RedrawSlot has to clear the disc before it draws the bean. The comparison covers the whole
    // picture, so a ring pixel left anywhere would fail.
    f.board.RedrawSlot(4);
    EXPECT_EQ(f.board.BoardPicture.Image(), plainPit) << "redrawing removes the ring completely";
}

// The dots each count shows, numbered from 1, and where each dot's centre lies relative to
// the glyph's centre; written out here rather than taken from the tables the drawing uses.
std::vector<int> Dots(std::initializer_list<std::pair<int, int>> runs) {
    // Both ends of a run are included, so {1, 3}, {5, 7}, {9, 9} gives dots 1, 2, 3, 5, 6, 7 and
    // 9, the seven dots for a count of 7.
    std::vector<int> dots;
    for (auto [first, last] : runs)
        for (int dot = first; dot <= last; ++dot)
            dots.push_back(dot);
    return dots;
}

// The index is the bean count, and each entry holds exactly that many dots. Fourteen and up keep
// dots 1 to 13 and add one more from 20 on for each bean.
const std::vector<int> kDotsDrawn[22] = {
    {},
    {1},
    {11, 13},
    {1, 5, 9},
    Dots({{10, 13}}),
    {1, 3, 5, 7, 9},
    Dots({{14, 19}}),
    Dots({{1, 3}, {5, 7}, {9, 9}}),
    Dots({{1, 7}, {9, 9}}),
    Dots({{1, 9}}),
    Dots({{1, 10}}),
    Dots({{1, 11}}),
    Dots({{1, 12}}),
    Dots({{1, 13}}),
    Dots({{1, 13}, {20, 20}}),
    Dots({{1, 13}, {20, 21}}),
    Dots({{1, 13}, {20, 22}}),
    Dots({{1, 13}, {20, 23}}),
    Dots({{1, 13}, {20, 24}}),
    Dots({{1, 13}, {20, 25}}),
    Dots({{1, 13}, {20, 26}}),
    Dots({{1, 13}, {20, 27}}),
};

// Dot n is at index n - 1. Dots 1 to 9 form a grid with steps of 13, 10 to 13 lie diagonally
// between them, 14 to 19 form two columns of three, and 20 to 27 lie furthest out.
const QPoint kDotCentres[27] = {
    {0, 0},   {-13, 0},  {-13, -13}, {0, -13}, {13, -13}, {13, 0},   {13, 13},  {0, 13},  {-13, 13},
    {-7, -7}, {7, -7},   {7, 7},     {-7, 7},  {-7, 0},   {-7, -13}, {7, -13},  {7, 0},   {7, 13},
    {-7, 13}, {-7, -19}, {7, -19},   {7, 19},  {-7, 19},  {-19, 7},  {-19, -7}, {19, -7}, {19, 7},
};

// Dot i's own centre is white exactly when the count shows it.
TEST(BoardDisplayTest, GlyphsShowExactlyTheirDots) {
    BoardFixture f;
    // Counts from the threshold up become numbers, so 22 keeps all of 0 to 21 as dots.
    f.game.NumberThreshold = 22;
    const QPoint centre = f.board.PitPos[9];
    for (int32_t count = 0; count < 22; ++count) {
        ASSERT_EQ(BeanGlyphs[count].size(), 28u);
        EXPECT_EQ(BeanGlyphs[count][27], '0');
        f.game.Board[9] = count;
        // The same pit is redrawn for the next count, so old dots must vanish: going from 3 to 4,
        // dots 1, 5 and 9 have to disappear.
        f.board.RedrawSlot(9);
        for (int dot = 1; dot <= 27; ++dot) {
            const QPoint at = centre + kDotCentres[dot - 1];
            // Testing a single pixel works although dots lie close together. With nine beans, dot
            // 12 is hidden and its centre column +7 is the first column of the dots centred at
            // +13, which is black outline and not white.
            const bool white = Pixel(f.board.BoardPicture, at.x(), at.y()) == Rgb(kWhite);
            const bool drawn = std::count(kDotsDrawn[count].begin(), kDotsDrawn[count].end(), dot);
            EXPECT_EQ(white, drawn) << "count " << count << " dot " << dot;
        }
        ExpectRestingState(f.board.BoardPicture, kWhite);
    }
}

TEST(BoardDisplayTest, GlyphShapesOfTheTellingCounts) {
    BoardFixture f;
    const int x = f.board.PitPos[2].x();
    const int y = f.board.PitPos[2].y();
    auto colourAt = [&](int dx, int dy) { return Pixel(f.board.BoardPicture, x + dx, y + dy); };
    // Six uses dots 14 to 19, whose columns are centred at -7 and +7. They cover -13 to -2 and 1
    // to 12, which leaves both offset 0 and offset -16 silver.
    f.game.Board[2] = 6;
    f.board.RedrawSlot(2);
    EXPECT_EQ(colourAt(0, 0), Rgb(kSilver)) << "six leaves the centre free";
    EXPECT_EQ(colourAt(-16, 0), Rgb(kSilver)) << "and the outer grid columns";
    EXPECT_EQ(colourAt(-7, -13), Rgb(kWhite));
    // Two beans lie on dots 11 and 13, the diagonal from upper right to lower left, so the other
    // diagonal stays silver.
    f.game.Board[2] = 2;
    f.board.RedrawSlot(2);
    EXPECT_EQ(colourAt(7, -7), Rgb(kWhite));
    EXPECT_EQ(colourAt(-7, 7), Rgb(kWhite));
    EXPECT_EQ(colourAt(-7, -7), Rgb(kSilver));
    EXPECT_EQ(colourAt(7, 7), Rgb(kSilver));
    // A 12 x 12 dot: outline on columns -6 and +5 of the centre dot, nothing at +6.
    f.game.Board[2] = 1;
    f.board.RedrawSlot(2);
    EXPECT_EQ(colourAt(-6, 0), Rgb(kBlack));
    EXPECT_EQ(colourAt(5, 0), Rgb(kBlack));
    EXPECT_EQ(colourAt(6, 0), Rgb(kSilver));
    EXPECT_EQ(colourAt(0, 6), Rgb(kSilver));
}

// Bounding box of the black ink inside the pit's square.
QRect InkIn(const Canvas& canvas, QPoint centre) {
    // A default QRect is empty and uniting it with a pixel gives that pixel, so a slot without
    // black ink returns an empty box. Use this on a store: a pit's own outline is black and would
    // count as ink.
    QRect box;
    for (int y = centre.y() - 29; y < centre.y() + 29; ++y)
        for (int x = centre.x() - 29; x < centre.x() + 29; ++x)
            if (Pixel(canvas, x, y) == Rgb(kBlack)) box |= QRect(x, y, 1, 1);
    return box;
}

int CountColour(const Canvas& canvas, QPoint centre, const QColor& colour) {
    int n = 0;
    for (int y = centre.y() - 29; y < centre.y() + 29; ++y)
        for (int x = centre.x() - 29; x < centre.x() + 29; ++x)
            n += Pixel(canvas, x, y) == Rgb(colour);
    return n;
}

TEST(BoardDisplayTest, CountsFromTheThresholdAreNumbersAtFixedPlaces) {
    struct Case {
        int32_t threshold, count;
        bool number;
    };
    // The threshold itself already gives a number: with 10, nine beans are dots and ten are
    // digits. An empty slot shows nothing even at threshold 1.
    for (const Case& c :
         {Case{10, 9, false}, Case{10, 10, true}, Case{1, 1, true}, Case{1, 0, false},
          Case{22, 21, false}, Case{22, 22, true}, Case{10, 72, true}, Case{5, 4, false}}) {
        BoardFixture f;
        f.game.NumberThreshold = c.threshold;
        f.game.Board[kBlueStore] = c.count;
        f.board.RedrawSlot(kBlueStore);
        const QPoint centre = f.board.PitPos[kBlueStore];
        const int whites = CountColour(f.board.BoardPicture, centre, kWhite);
        const QRect ink = InkIn(f.board.BoardPicture, centre);
        if (c.number) {
            EXPECT_EQ(whites, 0) << c.count << ": a number draws no dots and no background";
            EXPECT_GE(ink.height(), 15) << c.count << ": the 18 point font";
            // The same picture with the number written on the empty store by hand: its text
            // cell's top-left corner at (X - 6, Y - 15), or X - 14 for two digits.
            BoardFixture expected;
            expected.board.ClearPit(kBlueStore);
            QImage& picture = expected.board.BoardPicture.Image();
            // The expected number is painted with QPainter directly, so the comparison doesn't
            // depend on the canvas text code. Antialiasing is off because blended edge pixels
            // would differ.
            QPainter painter(&picture);
            painter.setRenderHint(QPainter::TextAntialiasing, false);
            painter.setFont(NumberFont());
            painter.setPen(QColor(0, 0, 0));
            // The store's centre is (450, 54), so 1 starts at (444, 39) and 72 at (436, 39).
            const QPoint corner(centre.x() - (c.count < 10 ? 6 : 14), centre.y() - 15);
            painter.drawText(QRect(corner, QSize(100, 100)), Qt::AlignLeft | Qt::AlignTop,
                             QString::number(c.count));
            painter.end();
            EXPECT_EQ(f.board.BoardPicture.Image(), picture) << c.count;
        } else {
            EXPECT_EQ(whites > 0, c.count > 0) << c.count;
            EXPECT_EQ(ink.isEmpty(), c.count == 0)
                << c.count << ": empty slot is a plain silver disc";
        }
        ExpectRestingState(f.board.BoardPicture, kWhite);
    }
}

TEST(BoardDisplayTest, DrawBeansOnAnotherCanvasOnlyWhitensTheBoardBrush) {
    BoardFixture f;
    f.board.ClearPit(3);
    const QImage before = f.board.BoardPicture.Image().copy();
    // A new canvas has a white brush, which would hide whose brush fills the dot. Yellow here, and
    // silver left on the board by ClearPit, make both effects visible.
    Canvas other(60, 60);
    other.BrushColor = kYellow;
    f.board.DrawBeans(1, other, 30, 30);
    EXPECT_EQ(f.board.BoardPicture.Image(), before);
    EXPECT_EQ(f.board.BoardPicture.BrushColor, kWhite);
    EXPECT_EQ(Pixel(other, 30, 30), Rgb(kYellow)) << "glyphs use the target's own brush";
    EXPECT_EQ(other.BrushColor, kYellow);
}

} // namespace
} // namespace grubix
