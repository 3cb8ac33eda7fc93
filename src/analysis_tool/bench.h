#pragma once
// The benchmark: the fast search against the literal minimax on the same random mid-game
// positions, in one run, with a check that every rating agrees.

#include <cstdint>
#include <iosfwd>

namespace grubix::tools {

struct BenchOptions {
    int32_t depth = 10;
    int32_t positions = 20;
    uint64_t seed = 1;
};

// Prints one line per position and a summary; returns 0 when all ratings agree, else 1.
int RunBench(const BenchOptions& options, std::ostream& output);

} // namespace grubix::tools
