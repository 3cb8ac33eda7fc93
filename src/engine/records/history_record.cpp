#include "engine/records/history_record.h"

#include "engine/rules/game_end.h"
#include "engine/rules/rules.h"

namespace grubix {

std::string MoveText(const HistoryRecord& record) {
    if (record.StartPit == 0) return {};
    return std::to_string(record.StartPit) + "(" + std::to_string(record.StartCount) + ")-" +
           std::to_string(record.CurrentPit);
}

std::string MoverOfPosition(int32_t index, int32_t firstMover) {
    return SideName(kRowLength - MoverOffsetOfPosition(index, firstMover));
}

HistoryRecord PlayMove(const GameState& before, int32_t pit) {
    GameState game = before;
    const int32_t beans = game.Board[pit];
    // The capture-chain term only matters inside a search.
    SowForSearch(game, pit);
    return HistoryRecord{game.Board, pit, TargetPit(pit, beans), beans};
}

Capture CaptureOfMove(const BoardSlots& before, int32_t pit) {
    Capture capture;
    if (pit < 1 || pit > kPitCount) return capture;
    BoardSlots board = before;
    const int32_t beans = board[pit];
    board[pit] = 0;
    int32_t at = pit;
    for (int32_t i = 0; i < beans; ++i) {
        at = NextPit(at);
        ++board[at];
    }
    // Every captured pit becomes 0, so the chain ends at the latest where it began.
    while (IsCaptureCount(board[at])) {
        capture.Pits.push_back(at);
        capture.Beans += board[at];
        board[at] = 0;
        at = PreviousPit(at);
    }
    return capture;
}

} // namespace grubix
