#pragma once
// Which moves of the game the computer made: a lesson on mistakes is the player's own, and in
// a game against the computer the player's side is the one the computer did not move for. The
// history itself does not say who moved; this follows it, and a mark holds for as long as the
// game still shares the position it was made in.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/records/game_positions.h"
#include "engine/records/history_record.h"

namespace grubix {

class ComputerMoves {
  public:
    // The computer's move led to position `index` of `game`.
    void Played(const GamePositions& game, int32_t index);

    // The side (0 Red, 6 Blue) every computer move of `game` was made for; none when the
    // computer made no move in it or moved for both sides.
    std::optional<int32_t> ComputerSide(const GamePositions& game) const;

  private:
    // How many first positions `game` shares with the game followed.
    size_t Shared(const GamePositions& game) const;

    std::vector<HistoryRecord> game_;
    int32_t startMover_ = 0;
    std::vector<int32_t> positions_; // reached by the computer's moves
};

} // namespace grubix
