#pragma once
// Zobrist keys of positions for the searches' tables: one fixed random number per pit and
// bean count, the same on every run, XORed over the twelve pits as the side to move sees
// them. The master adds a number for Blue to move; the solver leaves it out, as a value does
// not depend on the colour to move.

#include <cstdint>

#include "engine/rules/rules.h"
#include "engine/rules/side_pits.h"

namespace grubix {

// Spreads a number over all 64 bits (the finaliser of SplitMix64).
inline uint64_t MixBits(uint64_t bits) {
    bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9ull;
    bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EBull;
    return bits ^ (bits >> 31);
}

class PositionKeys {
  public:
    static const PositionKeys& Get() {
        static const PositionKeys keys;
        return keys;
    }

    uint64_t Of(const SidePits& pits, bool blue = false) const {
        uint64_t key = blue ? blue_ : 0;
        for (int32_t i = 0; i < kPitCount; ++i)
            key ^= pit_[i][pits[i]];
        return key;
    }

  private:
    PositionKeys();

    uint64_t pit_[kPitCount][kTotalBeans + 1];
    uint64_t blue_;
};

} // namespace grubix
