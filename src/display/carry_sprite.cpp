#include "display/carry_sprite.h"

#include <algorithm>

namespace grubix {

namespace {

constexpr int32_t kSpriteSize = 60;
constexpr int32_t kSpriteHalf = kSpriteSize / 2;

// Calls copy(boardX, boardY, squareX, squareY, count) for every row of the 60 x 60 square
// at (left, top) that lies inside the board, clipped to the board's columns.
template <typename RowOp>
void ForRowsInside(const QImage& board, int32_t left, int32_t top, RowOp rowOp) {
    const int32_t x0 = std::max(left, 0);
    const int32_t x1 = std::min(left + kSpriteSize, board.width());
    if (x0 >= x1) return;
    const int32_t y0 = std::max(top, 0);
    const int32_t y1 = std::min(top + kSpriteSize, board.height());
    for (int32_t y = y0; y < y1; ++y)
        rowOp(y, x0, y - top, x0 - left, x1 - x0);
}

// Board pixels under the square at (left, top) into saved (the inside part only).
void SaveSquare(const QImage& board, int32_t left, int32_t top, QImage& saved) {
    ForRowsInside(board, left, top, [&](int32_t by, int32_t bx, int32_t sy, int32_t sx, int32_t n) {
        const auto* from = reinterpret_cast<const QRgb*>(board.constScanLine(by)) + bx;
        std::copy(from, from + n, reinterpret_cast<QRgb*>(saved.scanLine(sy)) + sx);
    });
}

// The inside part of saved back onto the board at (left, top).
void RestoreSquare(const QImage& saved, QImage& board, int32_t left, int32_t top) {
    ForRowsInside(board, left, top, [&](int32_t by, int32_t bx, int32_t sy, int32_t sx, int32_t n) {
        const auto* from = reinterpret_cast<const QRgb*>(saved.constScanLine(sy)) + sx;
        std::copy(from, from + n, reinterpret_cast<QRgb*>(board.scanLine(by)) + bx);
    });
}

} // namespace

CarrySpriteDisplay::CarrySpriteDisplay(BoardDisplay& board)
    : CarrySprite(kSpriteSize, kSpriteSize), SavedBackground(kSpriteSize, kSpriteSize),
      board_(board) {
    CarrySprite.Font = NumberFont();
}

void CarrySpriteDisplay::BuildCarrySprite(int32_t Count) {
    CarrySprite.PenColor = kWhite;
    CarrySprite.FillRect(0, 0, kSpriteSize, kSpriteSize);
    CarrySprite.PenColor = kBlack;
    board_.DrawBeans(Count, CarrySprite, kSpriteHalf, kSpriteHalf);
}

void CarrySpriteDisplay::SaveUnderSprite(int32_t X, int32_t Y) {
    CarryRect = {X - kSpriteHalf, Y - kSpriteHalf, X + kSpriteHalf, Y + kSpriteHalf};
    SaveSquare(board_.BoardPicture.Image(), CarryRect.left, CarryRect.top, SavedBackground.Image());
}

void CarrySpriteDisplay::EraseCarrySprite() {
    RestoreSquare(SavedBackground.Image(), board_.BoardPicture.Image(), CarryRect.left,
                  CarryRect.top);
}

void CarrySpriteDisplay::MoveCarrySprite(const PixelRect& OldRect, const PixelRect& NewRect) {
    QImage& board = board_.BoardPicture.Image();
    RestoreSquare(SavedBackground.Image(), board, OldRect.left, OldRect.top);
    SaveSquare(board, NewRect.left, NewRect.top, SavedBackground.Image());
    const QImage& sprite = CarrySprite.Image();
    ForRowsInside(board, NewRect.left, NewRect.top,
                  [&](int32_t by, int32_t bx, int32_t sy, int32_t sx, int32_t n) {
                      const auto* s = reinterpret_cast<const QRgb*>(sprite.constScanLine(sy)) + sx;
                      auto* b = reinterpret_cast<QRgb*>(board.scanLine(by)) + bx;
                      // b XOR (NOT s) on each colour channel; the unused top byte stays opaque.
                      for (int32_t i = 0; i < n; ++i)
                          b[i] = 0xff000000u | ((b[i] ^ ~s[i]) & 0x00ffffffu);
                  });
}

} // namespace grubix
