/*
 * Recomputes a position's value by looking one move ahead: each playable pit is played, and the
 * table's value for the resulting position is subtracted from the capture.
 */
#include "engine/tables/value_from_moves.h"

#include <algorithm>
#include <limits>

#include "engine/tables/endgame_table.h"

namespace grubix {

std::optional<int32_t> ValueFromMoves(const EndgameTable& table, const SidePits& pits,
                                      int32_t beans) {
    int32_t best = std::numeric_limits<int32_t>::min();
    SidePits child;
    for (int32_t start = 0; start < kRowLength; ++start) {
        if (pits[start] == 0) continue;
        const int32_t captured = PlaySidePits(pits, start, child);
        // Captured beans have left the board, so the child is looked up with the smaller count.
        const std::optional<int32_t> after = table.Lookup(child, beans - captured);
        if (!after) return std::nullopt;
        // Capturing 3 beans and leaving the opponent a value of 1 gives 2.
        best = std::max(best, captured - *after);
    }
    // The starting value survives only if no pit could be played.
    return best == std::numeric_limits<int32_t>::min() ? -beans : best;
}

} // namespace grubix
