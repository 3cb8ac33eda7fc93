#pragma once
// One position of the game as the history keeps it.

#include <cstdint>

#include "engine/game_state.h"

namespace grubix {

struct HistoryRecord {
    BoardSlots Board{};     // slots after the move and its captures
    int32_t StartPit = 0;   // 0 in the record of the starting position
    int32_t CurrentPit = 0; // pit of the move's last bean
    int32_t StartCount = 0; // beans the start pit held
};

} // namespace grubix
