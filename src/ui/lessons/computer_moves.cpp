/*
 * Keeps a copy of the game and the indexes the computer moved to, and finds how far a given game
 * still agrees with that copy; marks from the first difference on are ignored.
 */
#include "ui/lessons/computer_moves.h"

#include <algorithm>

#include "engine/rules/rules.h"

namespace grubix {

size_t ComputerMoves::Shared(const GamePositions& game) const {
    if (game.StartMover() != startMover_) return 0;
    const std::vector<HistoryRecord>& history = game.History();
    size_t shared = 0;
    while (shared < history.size() && shared < game_.size() && history[shared] == game_[shared])
        ++shared;
    return shared;
}

void ComputerMoves::Played(const GamePositions& game, int32_t index) {
    const auto shared = static_cast<int32_t>(Shared(game));
    // Must run before game_ is replaced: Shared compares with the old copy.
    std::erase_if(positions_, [shared](int32_t position) { return position >= shared; });
    game_ = game.History();
    startMover_ = game.StartMover();
    positions_.push_back(index);
}

std::optional<int32_t> ComputerMoves::ComputerSide(const GamePositions& game) const {
    const auto shared = static_cast<int32_t>(Shared(game));
    std::optional<int32_t> side;
    for (int32_t position : positions_) {
        // Position 0 has no move before it; the mover of position n stands at n - 1.
        if (position <= 0 || position >= shared) continue;
        const int32_t mover = game.MoverOffsetAt(position - 1);
        if (side && *side != mover) return std::nullopt;
        side = mover;
    }
    return side;
}

} // namespace grubix
