#include "engine/position_record.h"

#include "engine/game_end.h"
#include "engine/rules.h"

namespace grubix {

std::string MoveText(const PositionRecord& record) {
    if (record.StartPit == 0) return {};
    return std::to_string(record.StartPit) + "(" + std::to_string(record.StartCount) + ")-" +
           std::to_string(record.CurrentPit);
}

std::string MoverOfPosition(int32_t index) {
    return SideName(kRowLength - MoverOffsetOfPosition(index));
}

PositionRecord PlayMove(const GameState& before, int32_t pit) {
    GameState game = before;
    const int32_t beans = game.Board[pit];
    // The capture-chain term only matters inside a search.
    SowForSearch(game, pit);
    return PositionRecord{game.Board, pit, TargetPit(pit, beans), beans};
}

} // namespace grubix
