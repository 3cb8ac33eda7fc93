#include "engine/master/master_table.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace grubix {
namespace {

constexpr int32_t kLog2Entries = 21; // 2^21 slots of 16 bytes: 32 MiB
constexpr int32_t kSmallestLog2 = 12;

static_assert(sizeof(MasterEntry) == sizeof(uint64_t), "an entry is one word");
static_assert(std::atomic_ref<uint64_t>::is_always_lock_free);

} // namespace

void MasterTable::Free::operator()(uint64_t* words) const {
    std::free(words);
}

MasterTable* MasterTable::ForNewSearch() {
    thread_local MasterTable table;
    if (!table.words_ && !table.Allocate()) return nullptr;
    table.StartSearch();
    return &table;
}

bool MasterTable::Probe(uint64_t key, MasterEntry& entry) const {
    uint64_t* slot = &words_.get()[2 * (key & mask_)];
    const uint64_t check = std::atomic_ref<uint64_t>(slot[0]).load(std::memory_order_relaxed);
    const uint64_t data = std::atomic_ref<uint64_t>(slot[1]).load(std::memory_order_relaxed);
    if ((check ^ data) != key) return false;
    entry = std::bit_cast<MasterEntry>(data);
    return entry.generation == generation_;
}

void MasterTable::Store(uint64_t key, const MasterEntry& entry) {
    uint64_t* slot = &words_.get()[2 * (key & mask_)];
    const uint64_t data = std::bit_cast<uint64_t>(entry);
    std::atomic_ref<uint64_t>(slot[0]).store(key ^ data, std::memory_order_relaxed);
    std::atomic_ref<uint64_t>(slot[1]).store(data, std::memory_order_relaxed);
}

bool MasterTable::Allocate() {
    // A size refused once is not asked for again.
    if (log2_ == 0) log2_ = kLog2Entries + 1;
    while (!words_ && log2_ > kSmallestLog2)
        words_.reset(static_cast<uint64_t*>(std::calloc(size_t{2} << --log2_, sizeof(uint64_t))));
    if (!words_) return false;
    mask_ = (uint64_t{1} << log2_) - 1;
    return true;
}

void MasterTable::StartSearch() {
    if (++generation_ == 0) {
        std::fill_n(words_.get(), size_t{2} << log2_, uint64_t{0});
        generation_ = 1;
    }
}

} // namespace grubix
