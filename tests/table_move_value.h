#pragma once
// The final store difference after one move of a puzzle, from the mover's side, by the
// endgame tables; the move is played by the game's own rules. Tests check the puzzles and
// what the window says of a try against it.

#include <optional>

#include "engine/records/puzzle.h"
#include "engine/rules/rules.h"
#include "engine/tables/endgame_table.h"

namespace grubix {

inline std::optional<int32_t> TableValueOfMove(const Puzzle& puzzle, int32_t pit,
                                               const EndgameTable& table) {
    GameState game;
    game.Board = puzzle.Position.Board;
    SetSideToMove(game, puzzle.Position.MoverOffset);
    game.Depth = 1;
    SowForSearch(game, pit);
    game.Depth = 0;
    SwitchSides(game);
    const std::optional<int32_t> rest = table.LookupBoard(game.Board, game.MoverOffset);
    if (!rest) return std::nullopt;
    const int32_t otherStore = game.MoverStore == kRedStore ? kBlueStore : kRedStore;
    return -(game.Board[game.MoverStore] - game.Board[otherStore] + *rest);
}

} // namespace grubix
