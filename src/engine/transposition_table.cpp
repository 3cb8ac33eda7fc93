#include "engine/transposition_table.h"

#include <cstdlib>
#include <new>

#include <sys/mman.h>

namespace grubix {
namespace {

constexpr uint64_t kKeyBitsLow = 40;
constexpr uint64_t kKeyMaskLow = (uint64_t{1} << kKeyBitsLow) - 1;
constexpr uint64_t kRemainingBits = 5;
constexpr uint64_t kRemainingMask = (uint64_t{1} << kRemainingBits) - 1;
constexpr uint64_t kPositionMaskLow = kKeyMaskLow & ~kRemainingMask;
constexpr int32_t kBucketSize = 4;
constexpr int32_t kLog2ProgramTable = 22; // 4 Mi entries of 16 bytes: 64 MiB
constexpr int32_t kGameEndThreshold = 8000;

TranspositionTable::Key MakeKey(const RelativePosition& position, int32_t remaining) {
    TranspositionTable::Key key{0, 0};
    for (int32_t i = 0; i < 9; ++i)
        key.high = key.high << 7 | static_cast<uint64_t>(position.Pits[i]);
    for (int32_t i = 9; i < 12; ++i)
        key.low = key.low << 7 | static_cast<uint64_t>(position.Pits[i]);
    key.low = key.low << 7 | static_cast<uint64_t>(position.Own);
    key.low = key.low << 7 | static_cast<uint64_t>(position.Other);
    key.low = key.low << 5 | static_cast<uint64_t>(remaining);
    return key;
}

} // namespace

void TranspositionTable::FreeDeleter::operator()(void* memory) const {
    std::free(memory);
}

TranspositionTable& TranspositionTable::Instance() {
    static TranspositionTable table(kLog2ProgramTable);
    return table;
}

TranspositionTable::TranspositionTable(int32_t log2Entries)
    : mask_((uint64_t{1} << log2Entries) - 1) {
    // calloc: the system zeroes pages lazily, so an unused table costs nothing. The table
    // starts on a huge-page boundary and asks for huge pages: random probes then miss the
    // address cache far less often. The slack before the boundary is never touched.
    constexpr uintptr_t kHugePage = uintptr_t{2} << 20;
    const size_t bytes = (mask_ + 1) * sizeof(Entry);
    void* memory = std::calloc(1, bytes + kHugePage);
    if (memory == nullptr) throw std::bad_alloc();
    memory_.reset(memory);
    const uintptr_t address = reinterpret_cast<uintptr_t>(memory);
    entries_ = reinterpret_cast<Entry*>((address + kHugePage - 1) & ~(kHugePage - 1));
#ifdef MADV_HUGEPAGE
    madvise(entries_, bytes, MADV_HUGEPAGE); // a hint; without it the table still works
#endif
}

// A bucket is one cache line of four entries, chosen by the position alone, so the entries of
// one position at different remaining depths meet there: a shallower one still tells which
// move to try first.
TableHit TranspositionTable::Probe(const RelativePosition& position, int32_t remaining) const {
    const Key key = MakeKey(position, remaining);
    const Entry* bucket = &entries_[BucketIndex(key)];
    TableHit hint;
    int32_t hintRemaining = -1;
    for (int32_t slot = 0; slot < kBucketSize; ++slot) {
        const Entry& entry = bucket[slot];
        if (entry.high != key.high ||
            (entry.low & kPositionMaskLow) != (key.low & kPositionMaskLow))
            continue;
        const uint64_t data = entry.low >> kKeyBitsLow;
        const int32_t entryRemaining = static_cast<int32_t>(entry.low & kRemainingMask);
        if (entryRemaining == remaining) {
            TableHit hit;
            hit.value = static_cast<int16_t>(data & 0xFFFF);
            hit.bound = static_cast<Bound>(data >> 16 & 3);
            hit.move = static_cast<int32_t>(data >> 18 & 7) - 1;
            if (hit.bound != Bound::kNone) return hit;
        } else if (entryRemaining > hintRemaining && entryRemaining < remaining) {
            hintRemaining = entryRemaining;
            hint.move = static_cast<int32_t>(data >> 18 & 7) - 1;
        }
    }
    return hint;
}

// Replaces the same key if present, else an empty entry, else the shallowest one.
void TranspositionTable::Store(const RelativePosition& position, int32_t remaining, Bound bound,
                               int32_t value, int32_t move) {
    const Key key = MakeKey(position, remaining);
    Entry* bucket = &entries_[BucketIndex(key)];
    Entry* target = nullptr;
    int32_t shallowest = kMaxRemaining + 1;
    for (int32_t slot = 0; slot < kBucketSize; ++slot) {
        Entry& entry = bucket[slot];
        if (entry.high == key.high && (entry.low & kKeyMaskLow) == key.low) {
            target = &entry;
            break;
        }
        const int32_t entryRemaining =
            (entry.low >> kKeyBitsLow) == 0 ? -1 : static_cast<int32_t>(entry.low & kRemainingMask);
        if (entryRemaining < shallowest) {
            shallowest = entryRemaining;
            target = &entry;
        }
    }
    const uint64_t data = static_cast<uint64_t>(static_cast<uint16_t>(value)) |
                          static_cast<uint64_t>(bound) << 16 |
                          static_cast<uint64_t>(move + 1) << 18;
    target->high = key.high;
    target->low = key.low | data << kKeyBitsLow;
}

uint64_t TranspositionTable::BucketIndex(const Key& key) const {
    uint64_t h = key.high * 0x9E3779B97F4A7C15ULL ^ (key.low >> kRemainingBits);
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ULL;
    h ^= h >> 32;
    return h & mask_ & ~uint64_t{kBucketSize - 1};
}

void TranspositionTable::Clear() {
    for (uint64_t i = 0; i <= mask_; ++i)
        entries_[i] = Entry{0, 0};
}

int32_t ToTableValue(int32_t value, int32_t nodeDepth) {
    if (value > kGameEndThreshold) return value + nodeDepth;
    if (value < -kGameEndThreshold) return value - nodeDepth;
    return value;
}

int32_t FromTableValue(int32_t value, int32_t nodeDepth) {
    if (value > kGameEndThreshold) return value - nodeDepth;
    if (value < -kGameEndThreshold) return value + nodeDepth;
    return value;
}

} // namespace grubix
