#include "engine/master/position_keys.h"

namespace grubix {
namespace {

// SplitMix64: well spread numbers from a counter.
uint64_t Next(uint64_t& state) {
    state += 0x9E3779B97F4A7C15ull;
    return MixBits(state);
}

} // namespace

PositionKeys::PositionKeys() {
    uint64_t state = 0x9E3779B97F4A7C15ull;
    for (auto& pit : pit_)
        for (uint64_t& key : pit)
            key = Next(state);
    blue_ = Next(state);
}

} // namespace grubix
