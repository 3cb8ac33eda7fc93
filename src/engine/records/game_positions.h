#pragma once
// A game's positions as the master sees them: the history (its first record the starting
// position) with the side to move in its first position, the sides alternating after it.
// A view: it refers to a history and a start mover kept elsewhere (the window's game, a saved
// game, an analysis) and sees them as they change.

#include <cstdint>
#include <vector>

#include "engine/master/master_search.h"
#include "engine/records/history_record.h"

namespace grubix {

class GamePositions {
  public:
    GamePositions(const std::vector<HistoryRecord>& history, const int32_t& startMover)
        : history_(history), startMover_(startMover) {}
    // A view must not outlive what it refers to.
    GamePositions(std::vector<HistoryRecord>&&, const int32_t&) = delete;
    GamePositions(const std::vector<HistoryRecord>&, int32_t&&) = delete;

    const std::vector<HistoryRecord>& History() const { return history_; }
    // The side to move in the first position (0 Red, 6 Blue).
    int32_t StartMover() const { return startMover_; }
    int32_t Count() const { return static_cast<int32_t>(history_.size()); }

    // The side to move at position `index`.
    int32_t MoverOffsetAt(int32_t index) const;
    // Position `index` (0 <= index < Count()) with its side to move.
    MasterPosition At(int32_t index) const;
    // The positions before position `index`, oldest first (those the history holds): the
    // game a search of that position looks back on for repetitions.
    std::vector<MasterPosition> Before(int32_t index) const;

  private:
    const std::vector<HistoryRecord>& history_;
    const int32_t& startMover_;
};

} // namespace grubix
