#pragma once
// How many threads the master searches with in the analysis tool: every core unless told
// otherwise with --threads.

#include <cstdint>

namespace grubix::tools {

// The cores of this machine, at least 1 and at most kMaxMasterThreads.
int32_t DefaultThreads();

} // namespace grubix::tools
