#pragma once
// Games played through the rules, as saved-game texts, for the engine and window tests.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/records/history_record.h"
#include "engine/records/saved_game.h"
#include "engine/rules/game_end.h"
#include "engine/rules/rules.h"

namespace grubix {

// A saved-game text with the moves as they are and no position named.
inline std::string GameText(const std::vector<int32_t>& moves) {
    std::string text = std::string(kSavedGameHeader) + "\n";
    for (int32_t pit : moves)
        text += std::to_string(pit) + " ";
    return text + "\n";
}

// A whole game to its end: each side always sows its fullest pit, the lowest of equals.
inline std::vector<int32_t> FinishedGameMoves() {
    GameState game;
    SetStartingPosition(game);
    std::vector<int32_t> moves;
    while (!MoverRowEmpty(game) && moves.size() < 5000) {
        int32_t best = game.MoverOffset + 1;
        for (int32_t pit = best; pit <= game.MoverOffset + kRowLength; ++pit)
            if (game.Board[pit] > game.Board[best]) best = pit;
        game.Board = PlayMove(game, best).Board;
        SwitchSides(game);
        moves.push_back(best);
    }
    return moves;
}

} // namespace grubix
