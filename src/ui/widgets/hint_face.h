#pragma once
// Which face the hint indicator shows for a move, from the ratings of all six moves.

#include <array>
#include <cstdint>

namespace grubix {

enum class HintFace { Neutral, Beaming, Angry };

// RootScore[1..6] rate the six moves of the side to move (-10000 for an empty pit); index is
// the hovered move's entry. Beaming when it shares the best rating, angry when it has the
// worst (and not also the best), neutral otherwise. Empty pits take part, so while one is
// empty no playable move is the worst.
HintFace RateHint(const std::array<int32_t, 7>& RootScore, int32_t index);

} // namespace grubix
