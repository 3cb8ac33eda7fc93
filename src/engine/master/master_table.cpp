#include "engine/master/master_table.h"

#include <algorithm>
#include <cstdlib>

namespace grubix {
namespace {

constexpr int32_t kLog2Entries = 21; // 2^21 entries of 16 bytes: 32 MiB
constexpr int32_t kSmallestLog2 = 12;

static_assert(sizeof(MasterEntry) == 16, "four entries share a cache line");

} // namespace

void MasterTable::Free::operator()(MasterEntry* entries) const {
    std::free(entries);
}

MasterTable* MasterTable::ForNewSearch() {
    thread_local MasterTable table;
    if (!table.entries_ && !table.Allocate()) return nullptr;
    table.StartSearch();
    return &table;
}

bool MasterTable::Allocate() {
    // A size refused once is not asked for again.
    if (log2_ == 0) log2_ = kLog2Entries + 1;
    while (!entries_ && log2_ > kSmallestLog2)
        entries_.reset(
            static_cast<MasterEntry*>(std::calloc(size_t{1} << --log2_, sizeof(MasterEntry))));
    if (!entries_) return false;
    mask_ = (uint64_t{1} << log2_) - 1;
    return true;
}

void MasterTable::StartSearch() {
    if (++generation_ == 0) {
        std::fill_n(entries_.get(), size_t{1} << log2_, MasterEntry{});
        generation_ = 1;
    }
}

} // namespace grubix
