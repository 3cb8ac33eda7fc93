#pragma once
// The program's one transposition table, sized for the deepest search asked of it so far. A
// level-10 search rates some tens of thousands of positions, so the table grows with the
// depth instead of being as big as the deepest search could use. Where the system cannot
// give the memory, a smaller table or none serves: the table only saves work, the ratings
// are the same without it.

#include <cstdint>
#include <memory>

#include "engine/search/transposition_table.h"

namespace grubix {

class SearchMemory {
  public:
    // The table of the whole program (one thread, one search at a time).
    static SearchMemory& Program();

    // The table for a search to `maxDepth` moves, or null when no table could be had. It is
    // made or enlarged on the first search that needs more; a failed attempt at a size is
    // not repeated.
    TranspositionTable* TableFor(int32_t maxDepth);

    // Forgets every rated position (keeps the memory).
    void Clear();

    // Gives the memory back; the next search that needs a table makes it anew.
    void Release();

  private:
    std::unique_ptr<TranspositionTable> table_;
    int32_t attemptedLog2_ = 0;
};

} // namespace grubix
