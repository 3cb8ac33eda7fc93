#pragma once
// The twelve pits as the side to move sees them: its own row first (0..5), then the other
// row (6..11). The master's search and the endgame tables both work on this view, so that
// a position and its value do not depend on the colour to move; after a move the rows swap.

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/rules/rules.h"

namespace grubix {

using SidePits = std::array<int8_t, kPitCount>;

// Whether the side to move has no bean left in its row: then it cannot move.
inline bool RowEmpty(const SidePits& pits) {
    for (int32_t i = 0; i < kRowLength; ++i)
        if (pits[i] != 0) return false;
    return true;
}

inline int32_t BeansIn(const SidePits& pits) {
    int32_t sum = 0;
    for (const int8_t pit : pits)
        sum += pit;
    return sum;
}

// Sows from `start` (0..5), captures, and leaves the pits as the other side sees them.
// Returns the beans captured. Inline: it is the inner loop of both searches.
inline int32_t PlaySidePits(const SidePits& pits, int32_t start, SidePits& child) {
    SidePits after = pits;
    const int32_t beans = after[start];
    after[start] = 0;
    if (beans >= kPitCount)
        for (int8_t& pit : after)
            pit = static_cast<int8_t>(pit + beans / kPitCount);
    int32_t end = start;
    for (int32_t step = 0; step < beans % kPitCount; ++step) {
        end = end == kPitCount - 1 ? 0 : end + 1;
        ++after[end];
    }
    int32_t captured = 0;
    for (int32_t pit = end; after[pit] == 2 || after[pit] == 4 || after[pit] == 6;
         pit = pit == 0 ? kPitCount - 1 : pit - 1) {
        captured += after[pit];
        after[pit] = 0;
    }
    std::copy_n(after.begin() + kRowLength, kRowLength, child.begin());
    std::copy_n(after.begin(), kRowLength, child.begin() + kRowLength);
    return captured;
}

} // namespace grubix
