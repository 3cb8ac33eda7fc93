/*
 * Clamps the hardware thread count, which the library may report as 0 when unknown, to 1 through
 * kMaxMasterThreads.
 */
#include "analysis_tool/tool_threads.h"

#include <algorithm>
#include <thread>

#include "engine/master/master_search.h"

namespace grubix::tools {

int32_t DefaultThreads() {
    return std::clamp(static_cast<int32_t>(std::thread::hardware_concurrency()), 1,
                      kMaxMasterThreads);
}

} // namespace grubix::tools
