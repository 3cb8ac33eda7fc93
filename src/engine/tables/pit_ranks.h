#pragma once
// Positions of the endgame tables by number: the ways to put n beans into the twelve pits,
// ranked in the order of the first pit's count, then the second's, and so on (the twelfth
// pit takes the rest). Both table files store one value per rank, a layer of n beans after
// another.

#include <cstdint>

#include "engine/rules/side_pits.h"

namespace grubix {

class PitRanks {
  public:
    // The deepest layer any table file holds: its ranks still fit in 32 bits (3.16 billion
    // positions).
    static constexpr int32_t kMaxBeans = 30;

    // The one shared instance.
    static const PitRanks& Get();

    uint32_t Rank(const SidePits& pits, int32_t beans) const {
        uint32_t rank = 0;
        int32_t rest = beans;
        for (int32_t i = 0; i < kPitCount - 1; ++i) {
            rank += below_[kPitCount - i][rest][pits[i]];
            rest -= pits[i];
        }
        return rank;
    }

    // The arrangement of `beans` beans with the given rank.
    SidePits Unrank(uint64_t rank, int32_t beans) const;

  private:
    PitRanks();
    uint32_t below_[kPitCount + 1][kMaxBeans + 1][kMaxBeans + 2] = {};
};

uint64_t Binomial(int32_t n, int32_t k);

// Number of arrangements of exactly `beans` beans in twelve pits.
inline uint64_t LayerSize(int32_t beans) {
    return Binomial(beans + kPitCount - 1, kPitCount - 1);
}

// The first arrangement of `beans` in rank order: all in the last pit.
SidePits FirstArrangement(int32_t beans);

// The next arrangement in rank order; false after the last.
bool NextArrangement(SidePits& pits);

} // namespace grubix
