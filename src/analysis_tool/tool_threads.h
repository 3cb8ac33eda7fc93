#pragma once
// How many threads the master searches with in the analysis tool: every core unless told
// otherwise with --threads.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace grubix::tools {

// The cores of this machine, at least 1.
int32_t DefaultThreads();

// The value of --threads: one count (1 to kMaxMasterThreads), or, where `most` > 1, up to
// `most` counts joined by commas ("2,1"). Empty, with the reason in `problem`, for anything
// else.
std::vector<int32_t> ParseThreadCounts(std::string_view text, size_t most, std::string& problem);

} // namespace grubix::tools
