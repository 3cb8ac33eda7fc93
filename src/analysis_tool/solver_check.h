#pragma once
// grubix-engine check-solver: every value the solver proves agrees with its moves. For random
// positions above the shipped tables (the even layers withheld), the solver proves the
// position and the position after each of its moves, by the game's own rules; the value of
// the position must be the best over its moves of minus the value of the position after the
// move (given the position as the game before it, so that a line coming back to it ends
// there as in its own solve), or of the final difference where the game ends after the move,
// and the pit the solver names must give it.

#include <cstdint>
#include <iosfwd>

namespace grubix::tools {

struct SolverCheckOptions {
    int32_t positions = 200;
    uint64_t seed = 1;
    int32_t fewestBeans = 18; // in the pits
    int32_t mostBeans = 24;
    int32_t seconds = 5; // per solve
    int32_t threads = 0; // positions at a time, one solver thread each; < 1: one per core
};

// Prints each position that disagrees with its moves and a summary; 1 when one disagreed or
// there are no tables, else 0.
int RunSolverCheck(const SolverCheckOptions& options, std::ostream& output);

} // namespace grubix::tools
