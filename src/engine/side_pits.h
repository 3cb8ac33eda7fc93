#pragma once
// The twelve pits as the side to move sees them: its own row first (0..5), then the other
// row (6..11). The master's search and the endgame tables both work on this view, so that
// a position and its value do not depend on the colour to move; after a move the rows swap.

#include <algorithm>
#include <array>
#include <cstdint>

namespace grubix {

using SidePits = std::array<int8_t, 12>;

// Sows from `start` (0..5), captures, and leaves the pits as the other side sees them.
// Returns the beans captured. Inline: it is the inner loop of both searches.
inline int32_t PlaySidePits(const SidePits& pits, int32_t start, SidePits& child) {
    constexpr int32_t kPits = 12;
    constexpr int32_t kRow = 6;
    SidePits after = pits;
    const int32_t beans = after[start];
    after[start] = 0;
    if (beans >= kPits)
        for (int8_t& pit : after)
            pit = static_cast<int8_t>(pit + beans / kPits);
    int32_t end = start;
    for (int32_t step = 0; step < beans % kPits; ++step) {
        end = end == kPits - 1 ? 0 : end + 1;
        ++after[end];
    }
    int32_t captured = 0;
    for (int32_t pit = end; after[pit] == 2 || after[pit] == 4 || after[pit] == 6;
         pit = pit == 0 ? kPits - 1 : pit - 1) {
        captured += after[pit];
        after[pit] = 0;
    }
    std::copy_n(after.begin() + kRow, kRow, child.begin());
    std::copy_n(after.begin(), kRow, child.begin() + kRow);
    return captured;
}

} // namespace grubix
