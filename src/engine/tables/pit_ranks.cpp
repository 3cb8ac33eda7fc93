/*
 * Numbers the arrangements of beans in the pits and walks through them in the same order. The
 * constructor tabulates how many arrangements come before each choice of a pit's count; Rank adds
 * these numbers up and Unrank takes them off again.
 */
#include "engine/tables/pit_ranks.h"

namespace grubix {

// Each division is exact, as the result after step i is itself a binomial: for n = 5, k = 2 it
// goes 4, then 4 * 5 / 2 = 10.
uint64_t Binomial(int32_t n, int32_t k) {
    if (k < 0 || n < k) return 0;
    uint64_t result = 1;
    for (int32_t i = 1; i <= k; ++i)
        result = result * static_cast<uint64_t>(n - k + i) / static_cast<uint64_t>(i);
    return result;
}

PitRanks::PitRanks() {
    for (int32_t parts = 2; parts <= kPitCount; ++parts)
        for (int32_t rest = 0; rest <= kMaxBeans; ++rest) {
            uint64_t sum = 0;
            for (int32_t first = 0; first <= rest + 1; ++first) {
                below_[parts][rest][first] = static_cast<uint32_t>(sum);
                sum += Binomial(rest - first + parts - 2, parts - 2);
            }
        }
}

const PitRanks& PitRanks::Get() {
    static const PitRanks ranks;
    return ranks;
}

SidePits PitRanks::Unrank(uint64_t rank, int32_t beans) const {
    SidePits pits{};
    int32_t rest = beans;
    for (int32_t i = 0; i < kPitCount - 1; ++i) {
        const uint32_t(&below)[kMaxBeans + 2] = below_[kPitCount - i][rest];
        int32_t count = 0;
        // Finds the largest count whose arrangements start at or before `rank`; what is left ranks
        // the remaining pits.
        while (count < rest && below[count + 1] <= rank)
            ++count;
        rank -= below[count];
        pits[i] = static_cast<int8_t>(count);
        rest -= count;
    }
    pits[kPitCount - 1] = static_cast<int8_t>(rest);
    return pits;
}

SidePits FirstArrangement(int32_t beans) {
    SidePits pits{};
    pits[kPitCount - 1] = static_cast<int8_t>(beans);
    return pits;
}

bool NextArrangement(SidePits& pits) {
    int32_t suffix = pits[kPitCount - 1];
    for (int32_t i = kPitCount - 2; i >= 0; --i) {
        // Raises the rightmost pit that has beans after it: an ending 0, 3, 0 becomes 1, 0, 2.
        if (suffix > 0) {
            ++pits[i];
            for (int32_t j = i + 1; j < kPitCount - 1; ++j)
                pits[j] = 0;
            pits[kPitCount - 1] = static_cast<int8_t>(suffix - 1);
            return true;
        }
        suffix += pits[i];
    }
    return false;
}

} // namespace grubix
