// Guards the one view of a game's positions that the window, the analysis and the tool share:
// the side to move alternates from the start mover, the game before a position is the
// positions before it, oldest first, and the view follows the history it refers to.

#include <gtest/gtest.h>

#include <vector>

#include "engine/records/game_positions.h"
#include "engine/rules/rules.h"

namespace grubix {
namespace {

// The starting position and `moves` plies, each sowing the side to move's first pit with beans.
std::vector<HistoryRecord> History(int32_t startMover, int32_t moves) {
    GameState game;
    SetStartingPosition(game);
    SetSideToMove(game, startMover);
    std::vector<HistoryRecord> history(1);
    history[0].Board = game.Board;
    for (int32_t ply = 0; ply < moves; ++ply) {
        int32_t pit = game.MoverOffset + 1;
        while (game.Board[pit] == 0)
            ++pit;
        history.push_back(PlayMove(game, pit));
        game.Board = history.back().Board;
        SwitchSides(game);
    }
    return history;
}

TEST(GamePositionsTest, PositionsAlternateFromTheStartMoverAndLookBackOldestFirst) {
    for (const int32_t startMover : {0, kRowLength}) {
        std::vector<HistoryRecord> history = History(startMover, 4);
        int32_t mover = startMover;
        const GamePositions game(history, mover);
        ASSERT_EQ(game.Count(), 5);
        for (int32_t index = 0; index < game.Count(); ++index) {
            const MasterPosition position = game.At(index);
            EXPECT_EQ(position.board, history[static_cast<size_t>(index)].Board);
            EXPECT_EQ(position.moverOffset, index % 2 == 0 ? startMover : kRowLength - startMover);
            const std::vector<MasterPosition> before = game.Before(index);
            ASSERT_EQ(before.size(), static_cast<size_t>(index));
            for (int32_t earlier = 0; earlier < index; ++earlier) {
                EXPECT_EQ(before[static_cast<size_t>(earlier)].board, game.At(earlier).board);
                EXPECT_EQ(before[static_cast<size_t>(earlier)].moverOffset,
                          game.At(earlier).moverOffset);
            }
        }
        // Past the end of the history: the whole game; before the start: nothing.
        EXPECT_EQ(game.Before(9).size(), 5u);
        EXPECT_TRUE(game.Before(-1).empty());

        // A view: a longer history and another start mover show at once.
        history = History(startMover, 6);
        mover = kRowLength - startMover;
        EXPECT_EQ(game.Count(), 7);
        EXPECT_EQ(game.At(0).moverOffset, kRowLength - startMover);
        EXPECT_EQ(game.At(6).board, history[6].Board);
    }
}

} // namespace
} // namespace grubix
