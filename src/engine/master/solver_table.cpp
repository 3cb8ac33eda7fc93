#include "engine/master/solver_table.h"

#include <bit>

namespace grubix {
namespace {

static_assert(sizeof(SolverEntry) == sizeof(uint64_t));

uint64_t Pack(const SolverEntry& entry) {
    return std::bit_cast<uint64_t>(entry);
}

SolverEntry Unpack(uint64_t bits) {
    return std::bit_cast<SolverEntry>(bits);
}

} // namespace

uint64_t SolverTable::Buckets(int64_t megabytes) {
    static_assert(sizeof(Slot) == 2 * sizeof(uint64_t));
    const uint64_t bytes = static_cast<uint64_t>(megabytes > 0 ? megabytes : 1) << 20;
    const uint64_t buckets = std::bit_floor(bytes / (kWays * sizeof(Slot)));
    return buckets > 0 ? buckets : 1;
}

// All-zero bits are an empty slot, and fresh memory from the system is zero; a lock-free
// 64-bit atomic is its plain bits.
static_assert(std::atomic<uint64_t>::is_always_lock_free);

SolverTable::SolverTable(int64_t megabytes)
    : mask_(Buckets(megabytes) - 1), slots_((mask_ + 1) * kWays) {}

bool SolverTable::Probe(uint64_t key, SolverEntry& entry) const {
    const Slot* bucket = &slots_[Bucket(key)];
    for (uint64_t way = 0; way < kWays; ++way) {
        const uint64_t data = bucket[way].data.load(std::memory_order_relaxed);
        const uint64_t check = bucket[way].check.load(std::memory_order_relaxed);
        if (data != 0 && (check ^ data) == key) {
            entry = Unpack(data);
            return true;
        }
    }
    return false;
}

bool SolverTable::ProvenAt(uint64_t slot, uint64_t& key, SolverEntry& entry) const {
    const uint64_t data = slots_[slot].data.load(std::memory_order_relaxed);
    const uint64_t check = slots_[slot].check.load(std::memory_order_relaxed);
    if (data == 0) return false;
    key = check ^ data;
    if (Bucket(key) != slot - slot % kWays) return false;
    const SolverEntry stored = Unpack(data);
    if (stored.lower == SolverEntry{}.lower && stored.upper == SolverEntry{}.upper) return false;
    entry = SolverEntry{};
    entry.lower = stored.lower;
    entry.upper = stored.upper;
    entry.move = stored.move;
    entry.work = stored.work;
    return true;
}

void SolverTable::Store(uint64_t key, const SolverEntry& entry) {
    Slot* bucket = &slots_[Bucket(key)];
    Slot* target = nullptr;
    int32_t leastWork = 1 << 30;
    for (uint64_t way = 0; way < kWays; ++way) {
        const uint64_t data = bucket[way].data.load(std::memory_order_relaxed);
        const uint64_t check = bucket[way].check.load(std::memory_order_relaxed);
        if (data != 0 && (check ^ data) == key) {
            target = &bucket[way];
            break;
        }
        const int32_t work = data == 0 ? -1 : Unpack(data).work;
        if (work < leastWork) {
            leastWork = work;
            target = &bucket[way];
        }
    }
    const uint64_t data = Pack(entry);
    target->data.store(data, std::memory_order_relaxed);
    target->check.store(key ^ data, std::memory_order_relaxed);
}

} // namespace grubix
