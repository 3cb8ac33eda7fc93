#include "engine/search/transposition_table.h"

#include <cstdlib>
#include <limits>
#include <new>

#include <sys/mman.h>

#include "engine/rules/rules.h"
#include "engine/search/ratings.h"

namespace grubix {
namespace {

// Key layout: nine pits of 7 bits fill `high`; `low` holds the other three pits, the two
// stores and the remaining depth in its lowest 40 bits, and the entry's data above them.
constexpr uint64_t kSlotBits = 7;
constexpr int32_t kPitsInHigh = 9;
constexpr uint64_t kRemainingBits = 5;
constexpr uint64_t kKeyBitsLow = (kPitCount - kPitsInHigh + 2) * kSlotBits + kRemainingBits;
constexpr uint64_t kKeyMaskLow = (uint64_t{1} << kKeyBitsLow) - 1;
constexpr uint64_t kRemainingMask = (uint64_t{1} << kRemainingBits) - 1;
constexpr uint64_t kPositionMaskLow = kKeyMaskLow & ~kRemainingMask;

// Data layout above the key: the value as 16 bits, the bound as 2, the move + 1 as 3.
constexpr uint64_t kValueBits = 16;
constexpr uint64_t kBoundBits = 2;
constexpr uint64_t kMoveBits = 3;
constexpr uint64_t kBoundShift = kValueBits;
constexpr uint64_t kMoveShift = kValueBits + kBoundBits;

static_assert(kPitsInHigh * kSlotBits <= 64, "nine pits fit the high word");
static_assert(kKeyBitsLow == 40, "the low key part is 40 bits");
static_assert(kKeyBitsLow + kValueBits + kBoundBits + kMoveBits <= 64,
              "key and data fit the low word");
static_assert(TranspositionTable::kMaxBeansPerSlot < (1 << kSlotBits), "a slot fits 7 bits");
static_assert(TranspositionTable::kMaxRemaining <= static_cast<int32_t>(kRemainingMask),
              "the remaining depth fits 5 bits");
static_assert(static_cast<uint64_t>(Bound::kUpper) < (uint64_t{1} << kBoundBits),
              "every bound fits 2 bits");
static_assert(kRowLength + 1 <= (1 << kMoveBits) - 1, "a move + 1 fits 3 bits");
static_assert(kNoRatingAbove <= std::numeric_limits<int16_t>::max(), "every rating fits 16 bits");

constexpr int32_t kBucketSize = 4;
constexpr int32_t kGameEndThreshold = 8000;
constexpr size_t kCacheLine = 64;
constexpr size_t kHugePage = size_t{2} << 20;

void* SystemAllocator(std::size_t bytes) {
    return std::calloc(1, bytes);
}

TableAllocator allocator = SystemAllocator;

TranspositionTable::Key MakeKey(const RelativePosition& position, int32_t remaining) {
    TranspositionTable::Key key{0, 0};
    for (int32_t i = 0; i < kPitsInHigh; ++i)
        key.high = key.high << kSlotBits | static_cast<uint64_t>(position.Pits[i]);
    for (int32_t i = kPitsInHigh; i < kPitCount; ++i)
        key.low = key.low << kSlotBits | static_cast<uint64_t>(position.Pits[i]);
    key.low = key.low << kSlotBits | static_cast<uint64_t>(position.Own);
    key.low = key.low << kSlotBits | static_cast<uint64_t>(position.Other);
    key.low = key.low << kRemainingBits | static_cast<uint64_t>(remaining);
    return key;
}

int32_t MoveOf(uint64_t data) {
    return static_cast<int32_t>(data >> kMoveShift & ((1 << kMoveBits) - 1)) - 1;
}

} // namespace

void SetTableAllocator(TableAllocator replacement) {
    allocator = replacement != nullptr ? replacement : SystemAllocator;
}

void TranspositionTable::FreeDeleter::operator()(void* memory) const {
    std::free(memory);
}

std::unique_ptr<TranspositionTable> TranspositionTable::Create(int32_t log2Entries) {
    // The allocator zeroes lazily for large blocks, so untouched entries cost nothing. A table
    // of a huge page or more starts on a huge-page boundary and asks for huge pages: random
    // probes then miss the address cache far less often. The slack is never touched.
    const size_t bytes = (size_t{1} << log2Entries) * sizeof(Entry);
    const size_t alignment = bytes >= kHugePage ? kHugePage : kCacheLine;
    void* memory = allocator(bytes + alignment);
    if (memory == nullptr) return nullptr;
    const uintptr_t address = reinterpret_cast<uintptr_t>(memory);
    Entry* entries = reinterpret_cast<Entry*>((address + alignment - 1) & ~(alignment - 1));
#ifdef MADV_HUGEPAGE
    if (alignment == kHugePage)
        madvise(entries, bytes, MADV_HUGEPAGE); // a hint; without it the table still works
#endif
    TranspositionTable* table = new (std::nothrow) TranspositionTable(log2Entries, memory, entries);
    if (table == nullptr) std::free(memory);
    return std::unique_ptr<TranspositionTable>(table);
}

TranspositionTable::TranspositionTable(int32_t log2Entries, void* memory, Entry* entries)
    : log2Entries_(log2Entries), mask_((uint64_t{1} << log2Entries) - 1), memory_(memory),
      entries_(entries) {
    static_assert(sizeof(Entry) * kBucketSize == kCacheLine, "a bucket is one cache line");
}

// A bucket is one cache line of four entries, chosen by the position alone, so the entries of
// one position at different remaining depths meet there: where the depth asked for is
// missing, the deepest shallower entry still tells which move to try first.
TableHit TranspositionTable::Probe(const RelativePosition& position, int32_t remaining) const {
    const Key key = MakeKey(position, remaining);
    const Entry* bucket = &entries_[BucketIndex(key)];
    TableHit hint;
    int32_t hintRemaining = -1;
    for (int32_t slot = 0; slot < kBucketSize; ++slot) {
        const Entry& entry = bucket[slot];
        if (entry.high != key.high || ((entry.low ^ key.low) & kPositionMaskLow) != 0) continue;
        const uint64_t data = entry.low >> kKeyBitsLow;
        const int32_t entryRemaining = static_cast<int32_t>(entry.low & kRemainingMask);
        if (entryRemaining == remaining) {
            TableHit hit;
            hit.value = static_cast<int16_t>(data & ((1 << kValueBits) - 1));
            hit.bound = static_cast<Bound>(data >> kBoundShift & ((1 << kBoundBits) - 1));
            hit.move = MoveOf(data);
            return hit;
        }
        if (entryRemaining > hintRemaining && entryRemaining < remaining) {
            hintRemaining = entryRemaining;
            hint.move = MoveOf(data);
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
                          static_cast<uint64_t>(bound) << kBoundShift |
                          static_cast<uint64_t>(move + 1) << kMoveShift;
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
