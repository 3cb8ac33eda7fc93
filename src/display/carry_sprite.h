#pragma once
// The beans in hand: a small picture that follows the sowing across the board, inverted onto
// the board picture and restored from the saved background when it moves on.

#include <cstdint>

#include "display/board_display.h"
#include "display/canvas.h"

namespace grubix {

struct PixelRect {
    int32_t left, top, right, bottom; // right/bottom exclusive
};

class CarrySpriteDisplay {
  public:
    explicit CarrySpriteDisplay(BoardDisplay& board);

    Canvas CarrySprite;     // 60 x 60
    Canvas SavedBackground; // 60 x 60
    PixelRect CarryRect{};

    void BuildCarrySprite(int32_t Count);
    void SaveUnderSprite(int32_t X, int32_t Y);
    void EraseCarrySprite();
    void MoveCarrySprite(const PixelRect& OldRect, const PixelRect& NewRect);

    // Follows the board picture to its new device pixel ratio (after BoardDisplay::Rescale):
    // rebuilds the sprite, saves the new board under CarryRect and draws the sprite there
    // again if it was on show.
    void Rescale();

  private:
    BoardDisplay& board_;
    int32_t count_ = 0;
    bool built_ = false;
    bool onShow_ = false;
};

} // namespace grubix
