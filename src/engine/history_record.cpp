#include "engine/history_record.h"

#include "engine/game_end.h"
#include "engine/rules.h"

namespace grubix {

std::string MoveText(const HistoryRecord& record) {
    if (record.StartPit == 0) return {};
    return std::to_string(record.StartPit) + "(" + std::to_string(record.StartCount) + ")-" +
           std::to_string(record.CurrentPit);
}

std::string MoverOfPosition(int32_t index) {
    return SideName(kRowLength - MoverOffsetOfPosition(index));
}

HistoryRecord PlayMove(const GameState& before, int32_t pit) {
    GameState game = before;
    const int32_t beans = game.Board[pit];
    // The capture-chain term only matters inside a search.
    SowForSearch(game, pit);
    return HistoryRecord{game.Board, pit, TargetPit(pit, beans), beans};
}

} // namespace grubix
