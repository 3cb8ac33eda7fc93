#include "engine/records/game_positions.h"

#include <algorithm>

#include "engine/rules/rules.h"

namespace grubix {

int32_t GamePositions::MoverOffsetAt(int32_t index) const {
    return MoverOffsetOfPosition(index, startMover_);
}

MasterPosition GamePositions::At(int32_t index) const {
    return MasterPosition{history_[static_cast<size_t>(index)].Board, MoverOffsetAt(index)};
}

std::vector<MasterPosition> GamePositions::Before(int32_t index) const {
    std::vector<MasterPosition> before;
    const int32_t count = std::clamp(index, 0, Count());
    before.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        before.push_back(At(i));
    return before;
}

} // namespace grubix
