#pragma once
// The master's benchmark: on reproducible random mid-game positions, the depth it completes
// within its time, the positions it searches per second, and the longest time between two
// calls of its hook, where the window processes its messages.

#include <cstdint>
#include <iosfwd>
#include <vector>

namespace grubix::tools {

struct MasterBenchOptions {
    int32_t milliseconds = 1000;
    int32_t positions = 20;
    uint64_t seed = 1;
    std::vector<int32_t> threads{1}; // each measured in turn, compared with the first
};

constexpr size_t kMaxBenchThreadCounts = 8;

// Prints one line per position and a summary for each thread count, then the comparisons;
// returns 0.
int RunMasterBench(const MasterBenchOptions& options, std::ostream& output);

} // namespace grubix::tools
