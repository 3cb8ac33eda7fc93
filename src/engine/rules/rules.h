#pragma once
// The rules of one move: sowing order, capture order, the target pit of a move and the silent
// move the search plays. The animated moves of the window walk the same orders through these
// helpers, so all forms of a move leave the same position.

#include <cstdint>

#include "engine/rules/game_state.h"

namespace grubix {

constexpr int32_t kPitCount = 12;
constexpr int32_t kRowLength = 6;

// The pit after `pit` in sowing order: 12 -> 1, else pit + 1. Stores are never sown into.
int32_t NextPit(int32_t pit);

// The pit before `pit` in capture order: 1 -> 12, else pit - 1.
int32_t PreviousPit(int32_t pit);

// The pit reached from `pit` after `beans` steps in sowing order (the end pit of a move
// from `pit` with that many beans). The start pit is not skipped.
int32_t TargetPit(int32_t pit, int32_t beans);

// A pit holding 2, 4 or 6 beans after the last drop is captured.
bool IsCaptureCount(int32_t beans);

// `pit` is one of MoverOffset + 1 .. MoverOffset + 6.
bool InMoverRow(const GameState& game, int32_t pit);

// MoverOffset and MoverStore always change together.
void SwitchSides(GameState& game);

// Makes the side whose row starts after `moverOffset` (0 Red, 6 Blue) the side to move.
void SetSideToMove(GameState& game, int32_t moverOffset);

// The MoverOffset of the side to move at position `index` of a game (0 the starting
// position) whose starting position has `startMover` (0 Red, 6 Blue) to move: the sides
// alternate, so the other side is to move exactly at the odd positions.
int32_t MoverOffsetOfPosition(int32_t index, int32_t startMover = 0);

// Plays the move from `pit` (a non-empty pit of the side to move; not checked) on Board,
// captures into Board[MoverStore] and returns the capture-chain term: 0 when nothing was
// captured or the chain stopped at the end pit itself; when the chain stopped in the
// mover's own row, +1 at odd Depth and -1 at even Depth; 0 when it stopped in the
// opponent's row. Touches nothing but Board.
int32_t SowForSearch(GameState& game, int32_t pit);

} // namespace grubix
