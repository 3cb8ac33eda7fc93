#pragma once
// Repeated positions of a game. A position is its board and the side to move; the stores
// need no separate look, since they only ever grow: two positions of one game with the same
// pits hold the same beans in the pits and therefore the same stores. A position that has
// occurred three times may end the game with the stores as they stand.

#include <cstdint>
#include <vector>

#include "engine/records/history_record.h"

namespace grubix {

// How often the position at `shown` has occurred in the game up to it, itself included. The
// side to move changes with every move, so only every second position can match.
int32_t Occurrences(const std::vector<HistoryRecord>& history, int32_t shown);

// The occurrence from which a repeated position may end the game.
constexpr int32_t kRepetitionsToEnd = 3;

} // namespace grubix
