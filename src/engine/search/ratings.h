#pragma once
// The rating scale of the levels' search, shared by the literal search, the fast search and
// its table: store differences near zero, finished games near +-9000.

#include <cstdint>

#include "engine/rules/game_state.h"

namespace grubix {

constexpr int32_t kNoRatingAbove = 10000;          // "no rating yet" at even depth
constexpr int32_t kGameWon = 9000;                 // a game won at depth d rates kGameWon - d
constexpr int32_t kHalfTheBeans = kTotalBeans / 2; // 36 or more after the award wins

} // namespace grubix
