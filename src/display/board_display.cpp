/*
 * Paints the board onto one canvas: pit numbers on the photograph, then discs, rings and beans
 * slot by slot. ClearPit, RingPit and DrawBeans note in shown_ what a slot shows and leave the
 * painting to matching Paint methods. Rescale swaps in the photograph at another size and replays
 * those notes, so the picture comes back as it was shown, even if the game has moved on.
 * InitBoardDisplay has to run before any drawing, since it fills PitPos, the slot centres the rest
 * works from.
 */
#include "display/board_display.h"

#include "display/bean_glyphs.h"

#include <cmath>

namespace grubix {

namespace {

constexpr int32_t kPitRadius = 30;
// One less than the pit's radius, as the ring's pen is 2 wide and reaches about one further out.
constexpr int32_t kRingRadius = 29;
constexpr int32_t kFirstPitX = 378;
constexpr int32_t kRedRowY = 132;
constexpr int32_t kBlueRowStartX = 48;
constexpr int32_t kBlueRowY = 54;
constexpr int32_t kPitSpacing = 66;
constexpr int32_t kStoreX = 450;
constexpr int32_t kLabelOffset = 32;
constexpr int32_t kNumberTop = 15;
constexpr int32_t kOneDigitLeft = 6;
constexpr int32_t kTwoDigitLeft = 14;

// The photograph at the device size of the board at this ratio.
QImage FittedPhoto(const QImage& photo, qreal ratio) {
    if (ratio == 1) return photo;
    const qreal rows = ratio * BoardRowStretch(ratio);
    // Adding 0.5 before floor rounds to the nearest device pixel: 618.75 becomes 619.
    const QSize size(static_cast<int>(std::floor(kBoardWidth * ratio + 0.5)),
                     static_cast<int>(std::floor(kBoardHeight * rows + 0.5)));
    if (photo.size() == size) return photo;
    return photo.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

// Above a ratio of 1 the rows are stretched so that kBoardHeight of them fill kShownBoardHeight;
// otherwise they keep their height. The division is done in qreal, as whole numbers would lose the
// fraction.
qreal BoardRowStretch(qreal ratio) {
    return ratio > 1 ? qreal{kShownBoardHeight} / kBoardHeight : 1;
}

BoardDisplay::BoardDisplay(const GameState& game, const QImage& photo, qreal ratio)
    : BoardPicture(FittedPhoto(photo, ratio), ratio, BoardRowStretch(ratio)), PitPos{},
      game_(game) {}

// Pits 1 to 6 run from right to left in the red row, x 378 down to 48, and pits 7 to 12 from left
// to right in the blue row above it, x 48 up to 378.
void BoardDisplay::InitBoardDisplay() {
    BoardPicture.BrushSolid = false;
    int32_t x = kFirstPitX;
    int32_t y = kRedRowY;
    for (int32_t pit = 1; pit <= 12; ++pit) {
        if (pit == 7) {
            x = kBlueRowStartX;
            y = kBlueRowY;
        }
        PitPos[pit] = QPoint(x, y);
        x += pit <= 6 ? -kPitSpacing : kPitSpacing;
    }
    // Kept before the number font replaces it below, because Rescale has to paint the labels again
    // in the same font.
    labelFont_ = BoardPicture.Font;
    labelled_ = true;
    PaintLabels();
    BoardPicture.BrushSolid = true;
    PitPos[kRedStore] = QPoint(kStoreX, kRedRowY);
    PitPos[kBlueStore] = QPoint(kStoreX, kBlueRowY);
    BoardPicture.Font = NumberFont();
}

void BoardDisplay::PaintLabels() {
    for (int32_t pit = 1; pit <= 12; ++pit)
        BoardPicture.TextOut(PitPos[pit].x() - kLabelOffset, PitPos[pit].y() - kLabelOffset,
                             QString::number(pit));
}

// Tests a square around each pit with its edges left out: a centre at x 378 takes 349 to 407.
// Centres are 66 apart and the squares 60 wide, so no two pits can match. The stores are not
// tested; a miss gives -1.
int32_t BoardDisplay::PitAt(int32_t X, int32_t Y) const {
    int32_t result = -1;
    for (int32_t pit = 1; pit <= 12; ++pit) {
        const int32_t x = PitPos[pit].x();
        const int32_t y = PitPos[pit].y();
        if (x - kPitRadius < X && X < x + kPitRadius && y - kPitRadius < Y && Y < y + kPitRadius)
            result = pit;
    }
    return result;
}

void BoardDisplay::ClearPit(int32_t Slot) {
    // The fresh disc covers what the slot showed, so its earlier notes are dropped. This also
    // keeps the list from growing with every redraw.
    shown_[Slot].assign(1, {SlotPaint::Kind::Clear, {}, 0, 0});
    PaintClear(Slot);
}

void BoardDisplay::PaintClear(int32_t Slot) {
    const QPoint centre = PitPos[Slot];
    BoardPicture.BrushColor = kSilver;
    BoardPicture.PenColor = Slot == kRedStore ? kRed : Slot == kBlueStore ? kBlue : kBlack;
    BoardPicture.Ellipse(centre.x() - kPitRadius, centre.y() - kPitRadius, centre.x() + kPitRadius,
                         centre.y() + kPitRadius);
    // Black is the pen's resting colour, which later drawing and the replay in Rescale count on.
    BoardPicture.PenColor = kBlack;
}

void BoardDisplay::RingPit(int32_t Slot, const QColor& Colour) {
    // Just the last note is compared, so red, yellow, red keeps all three and replays in that
    // order.
    auto& shown = shown_[Slot];
    // The same ring again paints the same pixels: no need to keep it twice.
    if (shown.empty() || shown.back().kind != SlotPaint::Kind::Ring ||
        shown.back().colour != Colour)
        shown.push_back({SlotPaint::Kind::Ring, Colour, 0, 0});
    PaintRing(Slot, Colour);
}

void BoardDisplay::PaintRing(int32_t Slot, const QColor& Colour) {
    const QPoint centre = PitPos[Slot];
    BoardPicture.PenColor = Colour;
    BoardPicture.PenWidth = 2;
    // Without a fill the ring leaves the beans inside it visible.
    BoardPicture.BrushSolid = false;
    BoardPicture.Ellipse(centre.x() - kRingRadius, centre.y() - kRingRadius,
                         centre.x() + kRingRadius, centre.y() + kRingRadius);
    BoardPicture.PenColor = kBlack;
    BoardPicture.PenWidth = 1;
    BoardPicture.BrushSolid = true;
    BoardPicture.BrushColor = kSilver;
}

void BoardDisplay::DrawBeans(int32_t Count, Canvas& Target, int32_t X, int32_t Y) {
    // Beans drawn on another canvas, or on the board away from a slot's exact centre, are painted
    // but not noted. The threshold is noted with the count, so a replay shows the same dots or
    // digits even if the setting has changed since.
    if (&Target == &BoardPicture) {
        const int32_t slot = SlotAt(X, Y);
        if (slot >= 0)
            shown_[slot].push_back({SlotPaint::Kind::Beans, {}, Count, game_.NumberThreshold});
    }
    PaintBeans(Count, Target, X, Y, game_.NumberThreshold);
}

void BoardDisplay::PaintBeans(int32_t Count, Canvas& Target, int32_t X, int32_t Y,
                              int32_t Threshold) {
    BoardPicture.BrushColor = kWhite;
    // With a threshold of 22, 21 beans are dots and 22 are a number.
    if (Count >= Threshold) {
        const QString text = QString::number(Count);
        // The left edge depends on the number of digits to keep the text roughly centred: around x
        // 450, "7" starts at 444 and "12" at 436.
        const int32_t left = X - (text.size() == 1 ? kOneDigitLeft : kTwoDigitLeft);
        Target.BrushSolid = false;
        Target.TextOut(left, Y - kNumberTop, text);
        Target.BrushSolid = true;
        return;
    }
    if (Count < 0 || Count >= kGlyphRows) return; // unreachable while the threshold is at most 22
    const std::string_view row = BeanGlyphs[Count];
    for (int32_t i = 0; i < kGlyphDotCount; ++i) {
        // i starts at 0 here, so it stands for dot i + 1 of the pattern; a 28th character is not
        // looked at.
        if (row[i] != '1') continue;
        const DotRect& dot = GlyphDots[i];
        Target.Ellipse(X + dot.left, Y + dot.top, X + dot.right, Y + dot.bottom);
    }
}

void BoardDisplay::RedrawSlot(int32_t Slot) {
    // Clearing comes first because the disc would cover the beans; it also removes any ring.
    ClearPit(Slot);
    DrawBeans(game_.Board[Slot], BoardPicture, PitPos[Slot].x(), PitPos[Slot].y());
}

// Matches a slot's centre exactly, unlike PitAt, and includes the stores.
int32_t BoardDisplay::SlotAt(int32_t X, int32_t Y) const {
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
        if (PitPos[slot] == QPoint(X, Y)) return slot;
    return -1;
}

void BoardDisplay::Rescale(const QImage& photo, qreal ratio) {
    Canvas& picture = BoardPicture;
    // Pen, brush and font are set aside and put back at the end, so a caller in the middle of
    // drawing finds the canvas settings unchanged.
    const QColor penColor = picture.PenColor;
    const int penWidth = picture.PenWidth;
    const QColor brushColor = picture.BrushColor;
    const bool brushSolid = picture.BrushSolid;
    const QFont font = picture.Font;

    picture.Replace(FittedPhoto(photo, ratio), ratio, BoardRowStretch(ratio));
    // Before InitBoardDisplay there are no pit positions or label font to paint with, so the
    // labels are left out.
    if (labelled_) {
        picture.Font = labelFont_;
        picture.BrushSolid = false;
        PaintLabels();
        picture.Font = NumberFont();
    }
    // Slots do not overlap, so each one's own order is all that matters. Between operations
    // the pen is black and 1 wide and the brush solid, as when they were first drawn.
    picture.PenColor = kBlack;
    picture.PenWidth = 1;
    picture.BrushSolid = true;
    // Within a slot the notes replay oldest first, for example disc, beans, ring; another order
    // would let the disc hide the rest.
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
        for (const SlotPaint& paint : shown_[slot]) {
            switch (paint.kind) {
            case SlotPaint::Kind::Clear:
                PaintClear(slot);
                break;
            case SlotPaint::Kind::Ring:
                PaintRing(slot, paint.colour);
                break;
            case SlotPaint::Kind::Beans:
                // Uses the noted count and threshold, not the game's present ones, and calls
                // PaintBeans directly, since DrawBeans would add to the list being walked.
                PaintBeans(paint.count, picture, PitPos[slot].x(), PitPos[slot].y(),
                           paint.threshold);
                break;
            }
        }

    picture.PenColor = penColor;
    picture.PenWidth = penWidth;
    picture.BrushColor = brushColor;
    picture.BrushSolid = brushSolid;
    picture.Font = font;
}

} // namespace grubix
