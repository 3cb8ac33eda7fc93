#pragma once
// The alpha-beta search behind Search: rates one root move exactly. See search.h for why its
// ratings equal the reference's.

#include <cstdint>

#include "engine/rules/game_state.h"

namespace grubix {

// The fast search can take over this position: no negative slot and few enough beans for the
// table's keys.
bool FastSearchCovers(const BoardSlots& board);

// The rating, seen from the side to move, of the move from `pit` (a non-empty pit of the side
// to move) at the root of a search to `maxDepth` moves, as the reference would leave it in
// NodeValue. Reads Board, MoverOffset and MoverStore; changes nothing in `game`. Adds the
// moves it tried to `positions`.
int32_t FastRootMoveValue(const GameState& game, int32_t pit, int32_t maxDepth, int64_t& positions);

} // namespace grubix
