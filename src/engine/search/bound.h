#pragma once
// What a value kept in a transposition table says about a position: nothing, its exact value,
// or only a bound on it (the search stopped at a cut-off).

#include <cstdint>

namespace grubix {

enum class Bound : uint8_t { kNone = 0, kExact = 1, kLower = 2, kUpper = 3 };

} // namespace grubix
