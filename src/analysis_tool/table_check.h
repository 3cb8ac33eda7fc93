#pragma once
// grubix-engine check-tables: the even layers of the tool's tables against the master's own
// searches. Random positions of the even layers (each layer equally often, each of its
// positions equally likely) are searched by the master with the shipped tables only; where
// it proves the value within its budget of positions, the value must be the one the even
// layers hold.

#include <cstdint>
#include <iosfwd>

namespace grubix::tools {

struct TableCheckOptions {
    int32_t positions = 10000;
    uint64_t seed = 1;
    int64_t nodes = 200000; // positions searched per position at most
    int32_t threads = 0;    // < 1: one per core
};

// Prints each disagreement and a summary; returns 0, or 1 when a value disagreed or there
// are no even layers.
int RunTableCheck(const TableCheckOptions& options, std::ostream& output);

} // namespace grubix::tools
