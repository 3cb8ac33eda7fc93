#include "display/board_display.h"

#include "display/bean_glyphs.h"

namespace grubix {

namespace {

constexpr int32_t kPitRadius = 30;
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

} // namespace

BoardDisplay::BoardDisplay(const GameState& game, const QImage& photo)
    : BoardPicture(photo), PitPos{}, game_(game) {}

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
        BoardPicture.TextOut(x - kLabelOffset, y - kLabelOffset, QString::number(pit));
        x += pit <= 6 ? -kPitSpacing : kPitSpacing;
    }
    BoardPicture.BrushSolid = true;
    PitPos[kRedStore] = QPoint(kStoreX, kRedRowY);
    PitPos[kBlueStore] = QPoint(kStoreX, kBlueRowY);
    BoardPicture.Font = NumberFont();
}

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
    const QPoint centre = PitPos[Slot];
    BoardPicture.BrushColor = kSilver;
    BoardPicture.PenColor = Slot == kRedStore ? kRed : Slot == kBlueStore ? kBlue : kBlack;
    BoardPicture.Ellipse(centre.x() - kPitRadius, centre.y() - kPitRadius, centre.x() + kPitRadius,
                         centre.y() + kPitRadius);
    BoardPicture.PenColor = kBlack;
}

void BoardDisplay::RingPit(int32_t Slot, const QColor& Colour) {
    const QPoint centre = PitPos[Slot];
    BoardPicture.PenColor = Colour;
    BoardPicture.PenWidth = 2;
    BoardPicture.BrushSolid = false;
    BoardPicture.Ellipse(centre.x() - kRingRadius, centre.y() - kRingRadius,
                         centre.x() + kRingRadius, centre.y() + kRingRadius);
    BoardPicture.PenColor = kBlack;
    BoardPicture.PenWidth = 1;
    BoardPicture.BrushSolid = true;
    BoardPicture.BrushColor = kSilver;
}

void BoardDisplay::DrawBeans(int32_t Count, Canvas& Target, int32_t X, int32_t Y) {
    BoardPicture.BrushColor = kWhite;
    if (Count >= game_.NumberThreshold) {
        const QString text = QString::number(Count);
        const int32_t left = X - (text.size() == 1 ? kOneDigitLeft : kTwoDigitLeft);
        Target.BrushSolid = false;
        Target.TextOut(left, Y - kNumberTop, text);
        Target.BrushSolid = true;
        return;
    }
    if (Count < 0 || Count >= kGlyphRows) return; // unreachable while the threshold is at most 22
    const std::string_view row = BeanGlyphs[Count];
    for (int32_t i = 0; i < kGlyphDotCount; ++i) {
        if (row[i] != '1') continue;
        const DotRect& dot = GlyphDots[i];
        Target.Ellipse(X + dot.left, Y + dot.top, X + dot.right, Y + dot.bottom);
    }
}

void BoardDisplay::RedrawSlot(int32_t Slot) {
    ClearPit(Slot);
    DrawBeans(game_.Board[Slot], BoardPicture, PitPos[Slot].x(), PitPos[Slot].y());
}

} // namespace grubix
