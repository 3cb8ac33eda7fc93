#pragma once
// The rating of a whole game on several cores: positions are rated side by side, each by a
// search on one thread, so every rating is the one the positions would get one after the
// other with the same budget in positions, in a fraction of the time.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/master/master_search.h"
#include "engine/records/game_analysis.h"

namespace grubix {

// Called on the calling thread with each position's index and rating, in the order of the
// positions.
using RatedPosition = std::function<void(int32_t index, const PositionRating& rating)>;

// Rates positions[first ...] of a game (oldest first) on `threads` threads. The budget's
// hook is called on the calling thread only, about every 10 ms while it waits for ratings; a
// false answer stops every rating, and nothing from the first unfinished position on is
// reported.
void RateSideBySide(const std::vector<MasterPosition>& game, int32_t first,
                    const RatingBudget& budget, int32_t threads, const RatedPosition& rated);

} // namespace grubix
