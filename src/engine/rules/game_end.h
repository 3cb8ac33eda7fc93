#pragma once
// The end of a game: the test for a side that cannot move, the award of the beans left on the
// board, and the texts of the stalemate and result messages. Showing the messages and
// animating the award is the window's business; it walks the award in the same pit order.

#include <cstdint>
#include <string>

#include "engine/rules/game_state.h"

namespace grubix {

// No pit MoverOffset + 1 .. MoverOffset + 6 holds a bean: the side to move cannot move.
bool MoverRowEmpty(const GameState& game);

// Board[0] + Board[13] < 72: there are beans left to award.
bool BeansLeftOnBoard(const GameState& game);

// "ROT" for MoverOffset 0, "BLAU" for 6.
std::string SideName(int32_t moverOffset);

// "<mover> kann nicht mehr ziehen und ist Patt.\rDie restlichen Steine gewinnt <other>."
std::string StalemateMessage(const GameState& game);

// "Spielstand: ROT a - BLAU b\r" followed by "Unentschieden!" or
// "<winner> gewinnt mit <difference> Stein(en)."
std::string ResultMessage(const GameState& game);

// Moves the beans of `pit` into the store of the side not to move (13 - MoverStore) and
// returns that store. The window's animated award takes the pits one at a time through it.
int32_t AwardPit(GameState& game, int32_t pit);

// AwardPit for every pit 1..12, in ascending pit order. The side to move is not switched.
void AwardRemainingBeans(GameState& game);

} // namespace grubix
