#pragma once
// grubix-engine check-tables: the even layers of the tool's tables against the master's own
// searches, or against the solver's. Random positions of the even layers (each layer equally
// often, each of its positions equally likely) are searched with the shipped tables only;
// where the master proves the value within its budget of positions, or the solver within its
// time, the value must be the one the even layers hold. The solver's every line ends in the
// shipped tables, a finished game or a repetition, so a value it gives is a proof; the
// master's exact values are the same kind of proof found by a search meant for play. With
// `moves` each value is checked against its moves instead: it must be the best of the beans a
// move captures minus the value after it, which needs no search and so reaches every layer.

#include <cstdint>
#include <iosfwd>

namespace grubix::tools {

struct TableCheckOptions {
    int32_t positions = 10000;
    uint64_t seed = 1;
    int64_t nodes = 200000; // positions searched per position at most
    int32_t threads = 1;    // positions checked at the same time
    bool solver = false;    // the solver proves the values, not the master
    int32_t seconds = 1;    // the solver's time per position
    bool moves = false;     // each value against its moves, no search
};

// Prints each disagreement and a summary; returns 0, or 1 when a value disagreed or there
// are no even layers.
int RunTableCheck(const TableCheckOptions& options, std::ostream& output);

} // namespace grubix::tools
