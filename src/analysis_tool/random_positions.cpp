#include "analysis_tool/random_positions.h"

#include <random>

#include "analysis_tool/tool_moves.h"
#include "engine/rules/rules.h"

namespace grubix::tools {
namespace {

constexpr int32_t kFewestMoves = 8;
constexpr int32_t kMostMoves = 30;
constexpr int32_t kFewestBeansOnBoard = 24;
constexpr int32_t kFewestMovablePits = 2;

// The generator's raw output only, reduced by modulo: the standard distributions may differ
// between libraries, this does not.
int32_t Below(std::mt19937_64& random, int32_t bound) {
    return static_cast<int32_t>(random() % static_cast<uint64_t>(bound));
}

} // namespace

std::vector<GameState> RandomMidGamePositions(int32_t count, uint64_t seed) {
    std::mt19937_64 random(seed);
    std::vector<GameState> positions;
    while (static_cast<int32_t>(positions.size()) < count) {
        GameState game;
        SetStartingPosition(game);
        const int32_t moves = kFewestMoves + Below(random, kMostMoves - kFewestMoves + 1);
        bool playable = true;
        for (int32_t move = 0; move < moves && playable; ++move) {
            const int32_t movable = MovablePits(game.Board, game.MoverOffset);
            if (movable == 0) {
                playable = false;
                break;
            }
            int32_t choice = Below(random, movable);
            int32_t pit = game.MoverOffset + 1;
            for (;; ++pit)
                if (game.Board[pit] != 0 && choice-- == 0) break;
            game.Depth = 1;
            SowForSearch(game, pit);
            game.Depth = 0;
            SwitchSides(game);
        }
        const int32_t onBoard = kTotalBeans - game.Board[kRedStore] - game.Board[kBlueStore];
        if (playable && MovablePits(game.Board, game.MoverOffset) >= kFewestMovablePits &&
            onBoard >= kFewestBeansOnBoard)
            positions.push_back(game);
    }
    return positions;
}

} // namespace grubix::tools
