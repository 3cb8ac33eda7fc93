#pragma once
// The analysis loop: one request per input line, exactly one answer line per request.

#include <cstdint>
#include <iosfwd>
#include <string>

#include "analysis_tool/request_parser.h"
#include "engine/search/move_choice.h"

namespace grubix::tools {

// Lines longer than this are answered with an error and not read into memory.
constexpr size_t kMaxLineLength = 4096;

// The answer line (without line end) to a sound request; the master searches with `threads`.
std::string Answer(const Request& request, RandomSource& random, int32_t threads = 1);

// Reads requests until the end of `input`, answers each on `output` and flushes it.
// Returns 1 if any request was answered with an error, else 0.
int RunAnalyse(std::istream& input, std::ostream& output, RandomSource& random,
               int32_t threads = 1);

} // namespace grubix::tools
