#include "display/carry_sprite.h"

namespace grubix {

CarrySpriteDisplay::CarrySpriteDisplay(BoardDisplay& board)
    : CarrySprite(60, 60), SavedBackground(60, 60), board_(board) {}

void CarrySpriteDisplay::BuildCarrySprite(int32_t) {}
void CarrySpriteDisplay::SaveUnderSprite(int32_t, int32_t) {}
void CarrySpriteDisplay::EraseCarrySprite() {}
void CarrySpriteDisplay::MoveCarrySprite(const PixelRect&, const PixelRect&) {}

}  // namespace grubix
