#include "ui/lessons/computer_moves.h"

#include <algorithm>

#include "engine/rules/rules.h"

namespace grubix {

size_t ComputerMoves::Shared(const std::vector<HistoryRecord>& history, int32_t startMover) const {
    if (startMover != startMover_) return 0;
    size_t shared = 0;
    while (shared < history.size() && shared < game_.size() && history[shared] == game_[shared])
        ++shared;
    return shared;
}

void ComputerMoves::Played(const std::vector<HistoryRecord>& history, int32_t startMover,
                           int32_t index) {
    const auto shared = static_cast<int32_t>(Shared(history, startMover));
    std::erase_if(positions_, [shared](int32_t position) { return position >= shared; });
    game_ = history;
    startMover_ = startMover;
    positions_.push_back(index);
}

std::optional<int32_t> ComputerMoves::ComputerSide(const std::vector<HistoryRecord>& history,
                                                   int32_t startMover) const {
    const auto shared = static_cast<int32_t>(Shared(history, startMover));
    std::optional<int32_t> side;
    for (int32_t position : positions_) {
        if (position <= 0 || position >= shared) continue;
        const int32_t mover = MoverOffsetOfPosition(position - 1, startMover);
        if (side && *side != mover) return std::nullopt;
        side = mover;
    }
    return side;
}

} // namespace grubix
