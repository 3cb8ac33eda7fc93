#pragma once
// The analysis loop: one request per input line, exactly one answer line per request.

#include <atomic>
#include <cstdint>
#include <iosfwd>
#include <string>

#include "analysis_tool/request_parser.h"
#include "engine/search/move_choice.h"

namespace grubix {
class SolverTable;
}

namespace grubix::tools {

// Lines longer than this are answered with an error and not read into memory.
constexpr size_t kMaxLineLength = 4096;

class BoundsKeeper;

// The answer line (without line end) to a sound request; the master searches with `threads`.
// A solve keeps its bounds in `bounds` where given and ends early once `stop` is set.
std::string Answer(const Request& request, RandomSource& random, int32_t threads = 1,
                   SolverTable* bounds = nullptr, const std::atomic<bool>* stop = nullptr);

// Reads requests until the end of `input`, answers each on `output` and flushes it.
// Returns 1 if any request was answered with an error, else 0. With a keeper, the solve
// requests share its table, which is saved after each of them; Ctrl+C or SIGTERM during a
// solve stops it, and its answer and the save are the last (a save that fails
// makes the status 1).
int RunAnalyse(std::istream& input, std::ostream& output, RandomSource& random, int32_t threads = 1,
               BoundsKeeper* keeper = nullptr);

} // namespace grubix::tools
