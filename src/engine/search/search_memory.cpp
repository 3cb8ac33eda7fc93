#include "engine/search/search_memory.h"

#include <algorithm>
#include <array>

namespace grubix {
namespace {

// log2 of the entries (16 bytes each) a search to a depth wants, indexed by the depth. Below
// depth 5 the search never looks positions up. Measured with the benchmark: no depth up to
// 16 runs faster with a bigger table (64 MiB was tried), since a small one stays in the
// processor's caches.
constexpr std::array<int32_t, 17> kLog2EntriesByDepth = {0,  0,  0,  0,  0,  16, 16, 16, 16,
                                                         16, 16, 17, 17, 17, 18, 18, 18};
constexpr int32_t kSmallestLog2 = 10; // 16 KiB; below that the search goes without

int32_t WantedLog2(int32_t maxDepth) {
    const int32_t last = static_cast<int32_t>(kLog2EntriesByDepth.size()) - 1;
    return kLog2EntriesByDepth[std::clamp(maxDepth, 0, last)];
}

} // namespace

SearchMemory& SearchMemory::Program() {
    // One per thread: the match tool plays several games at once.
    thread_local SearchMemory memory;
    return memory;
}

TranspositionTable* SearchMemory::TableFor(int32_t maxDepth) {
    const int32_t wanted = WantedLog2(maxDepth);
    if (wanted > attemptedLog2_) {
        attemptedLog2_ = wanted;
        // The old table goes first, so that its memory can serve the new one.
        table_.reset();
        for (int32_t log2 = wanted; log2 >= kSmallestLog2 && !table_; --log2)
            table_ = TranspositionTable::Create(log2);
    }
    return table_.get();
}

void SearchMemory::Release() {
    table_.reset();
    attemptedLog2_ = 0;
}

void SearchMemory::Clear() {
    if (table_) table_->Clear();
}

} // namespace grubix
