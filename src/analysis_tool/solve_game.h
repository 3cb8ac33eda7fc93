#pragma once
// The solver on the tool's command line: the answer to the `solve` request, and the
// positions of a saved game proved one by one from the last back, to see how far back from
// its end a game is solved.

#include <cstdint>
#include <iosfwd>
#include <string>

#include "engine/master/solver.h"

namespace grubix::tools {

// "V P N T" for a solved position, "unsolved L U N T" else: value or proven bounds (final
// store difference, side to move), best pit, positions searched, seconds.
std::string SolveAnswer(const SolverResult& result);

struct SolveGameOptions {
    int32_t seconds = 60; // per position
    int32_t threads = 0;  // 0: every core
    int32_t misses = 2;   // positions in a row not proved after which it stops; 0: never
    int64_t tableMegabytes = 256;
    std::string keep; // the keep file of the bounds (see BoundsKeeper); empty: none
};

// Solves the positions of the saved game at `path` from the last back, one line each (ply,
// side to move, the 14 slots, value and pit or bounds, seconds), then the earliest ply
// proved. A bad file gives "error: " and the reason on `errors` and 1, else 0. With a keep
// file, Ctrl+C or SIGTERM stops at the position under way (its line and the last line are
// still written) and the bounds are saved; a refused keep file or a failed save gives 1.
int RunSolveGame(const std::string& path, const SolveGameOptions& options,
                 const EndgameTable* table, std::ostream& output, std::ostream& errors);

} // namespace grubix::tools
