#pragma once
// The master search's transposition table: one per thread, kept from search to search. An
// entry counts only in the search that stored it, so every search starts as with an empty
// table (the same budget in positions gives the same answer) without clearing 32 MiB first;
// fresh memory comes zeroed from the system page by page. Where memory is short a smaller
// table serves, and where there is none the search goes without.

#include <cstdint>
#include <memory>

#include "engine/search/bound.h"

namespace grubix {

struct MasterEntry {
    uint64_t key = 0;
    int16_t value = 0;
    int8_t depth = 0;
    Bound bound = Bound::kNone;
    int8_t move = -1;
    uint8_t round = 0;      // the deepening round that stored it
    uint8_t generation = 0; // the search that stored it; 0 in fresh memory
    uint8_t lineReach = 0;  // plies up the line to the repeated position the value rests on
};

class MasterTable {
  public:
    // The calling thread's table, its entries of earlier searches no longer counting; null
    // when not even the smallest table could be had.
    static MasterTable* ForNewSearch();

    MasterEntry& Slot(uint64_t key) { return entries_.get()[key & mask_]; }
    void Prefetch(uint64_t key) const { __builtin_prefetch(&entries_.get()[key & mask_]); }

    // The entry was stored for `key` by the current search.
    bool Holds(const MasterEntry& entry, uint64_t key) const {
        return entry.key == key && entry.generation == generation_;
    }
    uint8_t Generation() const { return generation_; }

  private:
    struct Free {
        void operator()(MasterEntry* entries) const;
    };

    bool Allocate();
    void StartSearch();

    std::unique_ptr<MasterEntry, Free> entries_;
    int32_t log2_ = 0;
    uint64_t mask_ = 0;
    uint8_t generation_ = 0;
};

} // namespace grubix
