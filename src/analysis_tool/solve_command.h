#pragma once
// grubix-engine solve: one position proved for as long as it takes, with a progress line
// whenever its proven bounds narrow and, last, the answer of the `solve` request. With a keep
// file the proven bounds outlast the run: read at its start, saved every few minutes and at
// its end, also after Ctrl+C or SIGTERM, which stop the solve instead of the program.

#include <cstdint>
#include <iosfwd>
#include <string>

#include "engine/rules/game_state.h"

namespace grubix {
class EndgameTable;
}

namespace grubix::tools {

struct SolveCommandOptions {
    int32_t moverOffset = 0; // 0 Red, 6 Blue
    BoardSlots board{};
    int64_t seconds = 0;   // 0: until proved or stopped
    int32_t threads = 0;   // 0: every core
    std::string keep;      // the keep file; empty: none
    int64_t megabytes = 0; // the table of bounds; 0: DefaultSolveMegabytes()
};

// A quarter of the machine's memory, in MiB.
int64_t DefaultSolveMegabytes();

// Prints the table's size and the keep file's state on `notes`, the progress lines and the
// answer on `output`. 0 when done, 1 when the keep file is refused or cannot be written or
// the table does not fit in memory.
int RunSolveCommand(const SolveCommandOptions& options, const EndgameTable* table,
                    std::ostream& output, std::ostream& notes);

} // namespace grubix::tools
