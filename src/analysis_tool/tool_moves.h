#pragma once
// Small steps the tool's commands share when they play games of their own.

#include <cstdint>

#include "engine/rules/game_state.h"

namespace grubix::tools {

// Beans in the twelve pits, the stores left out.
int32_t BeansInPits(const BoardSlots& board);
// Pits of the side at moverOffset that hold beans.
int32_t MovablePits(const BoardSlots& board, int32_t moverOffset);
// Sows `pit` with the search's sowing (no animation) and hands the move to the other side.
void PlayPit(GameState& game, int32_t pit);

} // namespace grubix::tools
