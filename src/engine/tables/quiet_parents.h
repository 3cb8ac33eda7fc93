#pragma once
// The moves played backwards: every position from which a move that captures nothing leads
// to the given one. Such moves keep the beans in their layer, and only they can go round in
// circles; building a layer of the tables looks again at the parents of a position whose
// value just changed.

#include <algorithm>

#include "engine/rules/side_pits.h"

namespace grubix {

// Calls visit(parent) for each parent of `pits` (both seen by their side to move) by a move
// that captures nothing; a parent with two such moves to `pits` is visited twice.
template <typename Visit> void ForEachQuietParent(const SidePits& pits, Visit&& visit) {
    // The board after the move, as the parent's side to move saw it.
    SidePits after;
    std::copy_n(pits.begin() + kRowLength, kRowLength, after.begin());
    std::copy_n(pits.begin(), kRowLength, after.begin() + kRowLength);
    const int32_t least = *std::min_element(after.begin(), after.end());
    for (int32_t start = 0; start < kRowLength; ++start) {
        // A move of 12 rounds + rest beans leaves `rounds` in the emptied pit, `rounds` more
        // in every other and one more in the `rest` pits after it.
        const int32_t rounds = after[start];
        if (least < rounds) continue;
        for (int32_t rest = 0; rest < kPitCount; ++rest) {
            const int32_t end = (start + rest) % kPitCount;
            if (rest > 0 && after[end] < rounds + 1) break;
            if (rounds == 0 && rest == 0) continue;
            if (after[end] == 2 || after[end] == 4 || after[end] == 6) continue; // a capture
            SidePits parent;
            for (int32_t pit = 0; pit < kPitCount; ++pit)
                parent[pit] = static_cast<int8_t>(after[pit] - rounds);
            for (int32_t step = 1; step <= rest; ++step)
                --parent[(start + step) % kPitCount];
            parent[start] = static_cast<int8_t>(rounds * kPitCount + rest);
            visit(parent);
        }
    }
}

} // namespace grubix
