#pragma once
// A game state holding a given board with the given side to move, for the engine tests.

#include "engine/rules/game_state.h"

namespace grubix {

inline GameState Position(const BoardSlots& board, int32_t moverOffset) {
    GameState game;
    game.Board = board;
    game.MoverOffset = moverOffset;
    game.MoverStore = moverOffset == 0 ? kRedStore : kBlueStore;
    return game;
}

} // namespace grubix
