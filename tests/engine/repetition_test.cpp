// Guards the count of a position's occurrences that lets a repeating game end: the same board
// with the same side to move, in the game up to the position shown.

#include <gtest/gtest.h>

#include "engine/records/repetition.h"
#include "engine/rules/rules.h"
#include "position.h"

namespace grubix {
namespace {

// One bean for each side, going round the board: after twelve plies the position is back.
const BoardSlots kCycle{40, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 30};

std::vector<HistoryRecord> CycleGame(int32_t plies) {
    std::vector<HistoryRecord> game{HistoryRecord{kCycle, 0, 0, 0}};
    GameState state = Position(kCycle, 0);
    for (int32_t ply = 0; ply < plies; ++ply) {
        // Each side's bean lies in the pit numbered after the side's completed moves.
        const int32_t pit = state.MoverOffset + ply / 2 % kRowLength + 1;
        game.push_back(PlayMove(state, pit));
        state.Board = game.back().Board;
        SwitchSides(state);
    }
    return game;
}

TEST(Repetition, ACyclingGameCountsEachReturnOfItsPosition) {
    const std::vector<HistoryRecord> game = CycleGame(24);
    ASSERT_EQ(game[12].Board, kCycle);
    ASSERT_EQ(game[24].Board, kCycle);
    struct Case {
        int32_t shown;
        int32_t occurrences;
    };
    for (const Case& c :
         {Case{0, 1}, Case{11, 1}, Case{12, 2}, Case{23, 2}, Case{24, 3}, Case{25, 0}, Case{-1, 0}})
        EXPECT_EQ(Occurrences(game, c.shown), c.occurrences) << "position " << c.shown;
}

TEST(Repetition, TheSameBoardWithTheOtherSideToMoveIsAnotherPosition) {
    const BoardSlots other{40, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 30};
    const std::vector<HistoryRecord> game{{kCycle}, {kCycle}, {kCycle}, {other}, {kCycle}};
    EXPECT_EQ(Occurrences(game, 1), 1);
    EXPECT_EQ(Occurrences(game, 2), 2);
    EXPECT_EQ(Occurrences(game, 4), 3);
    EXPECT_EQ(Occurrences(game, 3), 1);
}

} // namespace
} // namespace grubix
