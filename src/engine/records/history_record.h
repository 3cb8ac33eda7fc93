#pragma once
// One position of a game as the history keeps it: the board after the move that led to it,
// with that move. The window's history, saved games and their replay share it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/rules/game_state.h"

namespace grubix {

struct HistoryRecord {
    BoardSlots Board{};     // slots after the move and its captures
    int32_t StartPit = 0;   // 0 in the record of the starting position
    int32_t CurrentPit = 0; // pit of the move's last bean
    int32_t StartCount = 0; // beans the start pit held

    bool operator==(const HistoryRecord&) const = default;
};

// The last-move text: StartPit(StartCount)-CurrentPit, e.g. "3(6)-9"; empty for the starting
// position.
std::string MoveText(const HistoryRecord& record);

// The side that made the move leading to position `index` of a game whose first move was
// made by `firstMover` (0 Red, 6 Blue): "ROT" for odd indexes in a game that Red opens.
std::string MoverOfPosition(int32_t index, int32_t firstMover = 0);

// The record of the move from `pit` (a non-empty pit of the side to move in `before`): sows,
// captures into the mover's store and keeps the move. The side to move is not switched.
HistoryRecord PlayMove(const GameState& before, int32_t pit);

// What a move captured: the pits from its last pit backwards, and the beans they held.
struct Capture {
    std::vector<int32_t> Pits;
    int32_t Beans = 0;
};

// The capture of the move from `pit` on the board `before` (empty for pit 0, the starting
// position's record).
Capture CaptureOfMove(const BoardSlots& before, int32_t pit);

} // namespace grubix
