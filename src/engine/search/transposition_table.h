#pragma once
// The fast search's memory of positions already rated. A key is the whole position seen from
// its side to move (twelve pits starting with the mover's row, then the mover's and the
// other store) plus the number of moves still to search, so two different positions never
// share an entry. Values are stored with the game-end ratings made relative to the node's
// depth, which makes an entry valid at any depth and in any later search.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/rules/side_pits.h"
#include "engine/search/bound.h"

namespace grubix {

// A position from its side to move: Pits[0..5] the mover's row in sowing order, Pits[6..11]
// the opponent's row, Own and Other the two stores.
struct RelativePosition {
    SidePits Pits; // at most 127 beans: FastSearchCovers
    int8_t Own;
    int8_t Other;
};

struct TableHit {
    Bound bound = Bound::kNone;
    int32_t value = 0; // relative to the node, see ToTableValue
    int32_t move = -1; // best move, 0..5 in the mover's row, or -1; also without a bound
};

// Where table memory comes from: `bytes` zeroed bytes that std::free releases, or null when
// the system has none to give.
using TableAllocator = void* (*)(std::size_t bytes);

// Replaces the allocator for every table made afterwards; nullptr restores the system's.
// A test refuses memory through it.
void SetTableAllocator(TableAllocator allocator);

class TranspositionTable {
  public:
    static constexpr int32_t kMaxBeansPerSlot = 127; // 7 bits per slot in the key
    static constexpr int32_t kMaxRemaining = 31;     // 5 bits

    // A table of 2^log2Entries entries of 16 bytes, or null when the memory cannot be had.
    static std::unique_ptr<TranspositionTable> Create(int32_t log2Entries);

    int32_t Log2Entries() const { return log2Entries_; }

    // Both need 0 <= every slot <= kMaxBeansPerSlot and 1 <= remaining <= kMaxRemaining.
    TableHit Probe(const RelativePosition& position, int32_t remaining) const;
    void Store(const RelativePosition& position, int32_t remaining, Bound bound, int32_t value,
               int32_t move);

    void Clear();

    // The position and the remaining depth in 98 + 5 bits.
    struct Key {
        uint64_t high;
        uint64_t low;
    };

  private:
    struct Entry {
        uint64_t high; // pits 0..8
        uint64_t low;  // pits 9..11, stores, remaining (40 bits); value, bound, move above
    };
    struct FreeDeleter {
        void operator()(void* memory) const;
    };

    TranspositionTable(int32_t log2Entries, void* memory, Entry* entries);

    uint64_t BucketIndex(const Key& key) const;

    int32_t log2Entries_;
    uint64_t mask_;
    std::unique_ptr<void, FreeDeleter> memory_;
    Entry* entries_; // inside memory_, aligned to a cache line
};

// 9000 - d ratings are stored as 9000 - (d - nodeDepth) so that they hold at any depth.
int32_t ToTableValue(int32_t value, int32_t nodeDepth);
int32_t FromTableValue(int32_t value, int32_t nodeDepth);

} // namespace grubix
