#include "engine/transposition_table.h"

#include <cstdlib>
#include <new>

namespace grubix {
namespace {

constexpr uint64_t kKeyBitsLow = 40;
constexpr uint64_t kKeyMaskLow = (uint64_t{1} << kKeyBitsLow) - 1;
constexpr int32_t kLog2ProgramTable = 22; // 4 Mi entries of 16 bytes: 64 MiB
constexpr int32_t kGameEndThreshold = 8000;

struct Key {
    uint64_t high;
    uint64_t low;
};

Key MakeKey(const RelativePosition& position, int32_t remaining) {
    Key key{0, 0};
    for (int32_t i = 0; i < 9; ++i)
        key.high = key.high << 7 | static_cast<uint64_t>(position.Pits[i]);
    for (int32_t i = 9; i < 12; ++i)
        key.low = key.low << 7 | static_cast<uint64_t>(position.Pits[i]);
    key.low = key.low << 7 | static_cast<uint64_t>(position.Own);
    key.low = key.low << 7 | static_cast<uint64_t>(position.Other);
    key.low = key.low << 5 | static_cast<uint64_t>(remaining);
    return key;
}

uint64_t BucketHash(const Key& key) {
    uint64_t h = key.high * 0x9E3779B97F4A7C15ULL ^ key.low;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ULL;
    h ^= h >> 32;
    return h;
}

} // namespace

void TranspositionTable::FreeDeleter::operator()(Entry* entries) const {
    std::free(entries);
}

TranspositionTable& TranspositionTable::Instance() {
    static TranspositionTable table(kLog2ProgramTable);
    return table;
}

TranspositionTable::TranspositionTable(int32_t log2Entries)
    : mask_((uint64_t{1} << log2Entries) - 1) {
    // calloc: pages are zeroed lazily by the system, so an unused table costs nothing.
    auto* entries = static_cast<Entry*>(std::calloc(mask_ + 1, sizeof(Entry)));
    if (entries == nullptr) throw std::bad_alloc();
    entries_.reset(entries);
}

// Entries come in pairs: the first keeps the deeper search, the second the most recent one.
TableHit TranspositionTable::Probe(const RelativePosition& position, int32_t remaining) const {
    const Key key = MakeKey(position, remaining);
    const Entry* bucket = &entries_[BucketHash(key) & mask_ & ~uint64_t{1}];
    for (int32_t slot = 0; slot < 2; ++slot) {
        const Entry& entry = bucket[slot];
        if (entry.high != key.high || (entry.low & kKeyMaskLow) != key.low) continue;
        const uint64_t data = entry.low >> kKeyBitsLow;
        TableHit hit;
        hit.value = static_cast<int16_t>(data & 0xFFFF);
        hit.bound = static_cast<Bound>(data >> 16 & 3);
        hit.move = static_cast<int32_t>(data >> 18 & 7) - 1;
        if (hit.bound != Bound::kNone) return hit;
    }
    return {};
}

void TranspositionTable::Store(const RelativePosition& position, int32_t remaining, Bound bound,
                               int32_t value, int32_t move) {
    const Key key = MakeKey(position, remaining);
    Entry* bucket = &entries_[BucketHash(key) & mask_ & ~uint64_t{1}];
    const auto storedRemaining = [](const Entry& entry) {
        return static_cast<int32_t>(entry.low & 31);
    };
    Entry* target = &bucket[1];
    if (bucket[0].high == key.high && (bucket[0].low & kKeyMaskLow) == key.low)
        target = &bucket[0];
    else if ((bucket[0].low >> kKeyBitsLow) == 0 || remaining >= storedRemaining(bucket[0]))
        target = &bucket[0];
    const uint64_t data = static_cast<uint64_t>(static_cast<uint16_t>(value)) |
                          static_cast<uint64_t>(bound) << 16 |
                          static_cast<uint64_t>(move + 1) << 18;
    target->high = key.high;
    target->low = key.low | data << kKeyBitsLow;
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
