#pragma once
// The master search's transposition table: one per calling thread, kept from search to
// search, and shared by the helper threads of that thread's search. An entry counts only in
// the search that stored it, so every search starts as with an empty table (the same budget
// in positions gives the same answer with one thread) without clearing 32 MiB first; fresh
// memory comes zeroed from the system page by page. Where memory is short a smaller table
// serves, and where there is none the search goes without.
//
// Several threads read and write the entries at once without a lock: a slot is two 64-bit
// words, the entry and the key XOR the entry, each loaded and stored atomically. A slot torn
// between two writers no longer gives its key back and is simply missed.

#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/search/bound.h"

namespace grubix {

struct MasterEntry {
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

    // The entry stored for `key` by the current search, if the slot holds one.
    bool Probe(uint64_t key, MasterEntry& entry) const;
    void Store(uint64_t key, const MasterEntry& entry);
    void Prefetch(uint64_t key) const { __builtin_prefetch(&words_.get()[2 * (key & mask_)]); }

    uint8_t Generation() const { return generation_; }

  private:
    struct Free {
        void operator()(uint64_t* words) const;
    };

    bool Allocate();
    void StartSearch();

    std::unique_ptr<uint64_t, Free> words_; // per slot: key ^ entry, entry
    int32_t log2_ = 0;
    uint64_t mask_ = 0;
    uint8_t generation_ = 0;
};

} // namespace grubix
