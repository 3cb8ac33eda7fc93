/*
 * Counts repeated positions by walking back from the given one in steps of two, so 8 is compared
 * with 8, 6, 4, 2 and 0.
 */
#include "engine/records/repetition.h"

namespace grubix {

int32_t Occurrences(const std::vector<HistoryRecord>& history, int32_t shown) {
    if (shown < 0 || shown >= static_cast<int32_t>(history.size())) return 0;
    const BoardSlots& board = history[static_cast<size_t>(shown)].Board;
    int32_t count = 0;
    for (int32_t i = shown; i >= 0; i -= 2)
        if (history[static_cast<size_t>(i)].Board == board) ++count;
    return count;
}

} // namespace grubix
