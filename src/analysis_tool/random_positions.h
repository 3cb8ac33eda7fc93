#pragma once
// Reproducible mid-game positions for the benchmark: random games from the starting position,
// the same for the same seed on every machine.

#include <cstdint>
#include <vector>

#include "engine/rules/game_state.h"

namespace grubix::tools {

// `count` positions, each reached by 8 to 30 random moves, with at least two movable pits
// for the side to move and at least 24 beans still on the board.
std::vector<GameState> RandomMidGamePositions(int32_t count, uint64_t seed);

} // namespace grubix::tools
