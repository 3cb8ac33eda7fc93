#include "display/board_display.h"

namespace grubix {

BoardDisplay::BoardDisplay(const GameState& game, const QImage& photo)
    : BoardPicture(photo), PitPos{}, game_(game) {}

void BoardDisplay::InitBoardDisplay() {}
int32_t BoardDisplay::PitAt(int32_t, int32_t) const { return -1; }
void BoardDisplay::ClearPit(int32_t) {}
void BoardDisplay::RingPit(int32_t, const QColor&) {}
void BoardDisplay::DrawBeans(int32_t, Canvas&, int32_t, int32_t) {}
void BoardDisplay::RedrawSlot(int32_t) {}

}  // namespace grubix
