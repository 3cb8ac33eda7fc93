#include "display/carry_sprite.h"

#include <algorithm>

namespace grubix {

namespace {

constexpr int32_t kSpriteSize = 60;
constexpr int32_t kSpriteHalf = kSpriteSize / 2;

// The square in device pixels of the board: the corner (left, top) in logical pixels and
// the sprite's size in device pixels, the same for every position.
struct DeviceSquare {
    int32_t left, top, width, height;
};

DeviceSquare ToDevice(const Canvas& board, int32_t left, int32_t top, const QImage& sprite) {
    return {board.ToDevice(left), board.ToDeviceRow(top), sprite.width(), sprite.height()};
}

// Calls rowOp(boardY, boardX, squareY, squareX, count) for every row of the square that lies
// inside the board, clipped to the board's columns.
template <typename RowOp>
void ForRowsInside(const QImage& board, const DeviceSquare& square, RowOp rowOp) {
    const int32_t x0 = std::max(square.left, 0);
    const int32_t x1 = std::min(square.left + square.width, board.width());
    if (x0 >= x1) return;
    const int32_t y0 = std::max(square.top, 0);
    const int32_t y1 = std::min(square.top + square.height, board.height());
    for (int32_t y = y0; y < y1; ++y)
        rowOp(y, x0, y - square.top, x0 - square.left, x1 - x0);
}

// Board pixels under the square into saved (the inside part only).
void SaveSquare(const QImage& board, const DeviceSquare& square, QImage& saved) {
    ForRowsInside(board, square, [&](int32_t by, int32_t bx, int32_t sy, int32_t sx, int32_t n) {
        const auto* from = reinterpret_cast<const QRgb*>(board.constScanLine(by)) + bx;
        std::copy(from, from + n, reinterpret_cast<QRgb*>(saved.scanLine(sy)) + sx);
    });
}

// The inside part of saved back onto the board at the square.
void RestoreSquare(const QImage& saved, QImage& board, const DeviceSquare& square) {
    ForRowsInside(board, square, [&](int32_t by, int32_t bx, int32_t sy, int32_t sx, int32_t n) {
        const auto* from = reinterpret_cast<const QRgb*>(saved.constScanLine(sy)) + sx;
        std::copy(from, from + n, reinterpret_cast<QRgb*>(board.scanLine(by)) + bx);
    });
}

// The sprite onto the board at the square: b XOR (NOT s) on each colour channel.
void CombineSquare(const QImage& sprite, QImage& board, const DeviceSquare& square) {
    ForRowsInside(board, square, [&](int32_t by, int32_t bx, int32_t sy, int32_t sx, int32_t n) {
        const auto* s = reinterpret_cast<const QRgb*>(sprite.constScanLine(sy)) + sx;
        auto* b = reinterpret_cast<QRgb*>(board.scanLine(by)) + bx;
        // The unused top byte stays opaque.
        for (int32_t i = 0; i < n; ++i)
            b[i] = 0xff000000u | ((b[i] ^ ~s[i]) & 0x00ffffffu);
    });
}

} // namespace

CarrySpriteDisplay::CarrySpriteDisplay(BoardDisplay& board)
    : CarrySprite(kSpriteSize, kSpriteSize, board.BoardPicture.Ratio(),
                  board.BoardPicture.RowStretch()),
      SavedBackground(kSpriteSize, kSpriteSize, board.BoardPicture.Ratio(),
                      board.BoardPicture.RowStretch()),
      board_(board) {
    CarrySprite.Font = NumberFont();
}

void CarrySpriteDisplay::BuildCarrySprite(int32_t Count) {
    count_ = Count;
    built_ = true;
    CarrySprite.PenColor = kWhite;
    CarrySprite.FillRect(0, 0, kSpriteSize, kSpriteSize);
    CarrySprite.PenColor = kBlack;
    board_.DrawBeans(Count, CarrySprite, kSpriteHalf, kSpriteHalf);
}

void CarrySpriteDisplay::SaveUnderSprite(int32_t X, int32_t Y) {
    CarryRect = {X - kSpriteHalf, Y - kSpriteHalf, X + kSpriteHalf, Y + kSpriteHalf};
    const Canvas& board = board_.BoardPicture;
    SaveSquare(board.Image(),
               ToDevice(board, CarryRect.left, CarryRect.top, SavedBackground.Image()),
               SavedBackground.Image());
    onShow_ = false;
}

void CarrySpriteDisplay::EraseCarrySprite() {
    Canvas& board = board_.BoardPicture;
    RestoreSquare(SavedBackground.Image(), board.Image(),
                  ToDevice(board, CarryRect.left, CarryRect.top, SavedBackground.Image()));
    onShow_ = false;
}

void CarrySpriteDisplay::MoveCarrySprite(const PixelRect& OldRect, const PixelRect& NewRect) {
    Canvas& board = board_.BoardPicture;
    const QImage& sprite = CarrySprite.Image();
    RestoreSquare(SavedBackground.Image(), board.Image(),
                  ToDevice(board, OldRect.left, OldRect.top, sprite));
    const DeviceSquare square = ToDevice(board, NewRect.left, NewRect.top, sprite);
    SaveSquare(board.Image(), square, SavedBackground.Image());
    CombineSquare(sprite, board.Image(), square);
    onShow_ = true;
}

void CarrySpriteDisplay::Rescale() {
    Canvas& board = board_.BoardPicture;
    const qreal ratio = board.Ratio();
    const qreal stretch = board.RowStretch();
    if (ratio == CarrySprite.Ratio()) return;
    Canvas sprite(kSpriteSize, kSpriteSize, ratio, stretch);
    sprite.Font = CarrySprite.Font;
    CarrySprite = sprite;
    SavedBackground = Canvas(kSpriteSize, kSpriteSize, ratio, stretch);
    // Rebuilding the sprite must not change the board's drawing state.
    const QColor brush = board.BrushColor;
    if (built_) BuildCarrySprite(count_);
    board.BrushColor = brush;
    const DeviceSquare square = ToDevice(board, CarryRect.left, CarryRect.top, CarrySprite.Image());
    SaveSquare(board.Image(), square, SavedBackground.Image());
    if (onShow_) CombineSquare(CarrySprite.Image(), board.Image(), square);
}

} // namespace grubix
