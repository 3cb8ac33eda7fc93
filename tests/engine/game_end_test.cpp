// Guards the end of a game: when a side cannot move, the order and target of the award, and
// the exact texts of the stalemate and result messages.

#include <gtest/gtest.h>

#include "engine/rules/game_end.h"
#include "engine/rules/rules.h"
#include "position.h"

namespace grubix {
namespace {

// Slot 0 is Red's store, 1 to 6 Red's pits, 7 to 12 Blue's pits and 13 Blue's store. Here pit 1
// holds the only bean on the board, so Red can move and Blue could not.
TEST(GameEnd, OnlyTheRowOfTheSideToMoveCounts) {
    const GameState blueEmpty = Position({40, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 31}, 0);
    EXPECT_FALSE(MoverRowEmpty(blueEmpty));
    EXPECT_TRUE(BeansLeftOnBoard(blueEmpty));
    // Same board with only the mover changed, so the opposite answer can come from nothing but
    // MoverOffset.
    GameState redEmpty = blueEmpty;
    SwitchSides(redEmpty);
    EXPECT_TRUE(MoverRowEmpty(redEmpty));
}

TEST(GameEnd, RedStuckBlueCollectsFromPit7Upwards) {
    GameState game = Position({30, 0, 0, 0, 0, 0, 0, 5, 0, 3, 8, 0, 6, 20}, 0);
    ASSERT_TRUE(MoverRowEmpty(game));
    ASSERT_TRUE(BeansLeftOnBoard(game));
    EXPECT_EQ(StalemateMessage(game),
              "ROT kann nicht mehr ziehen und ist Patt.\rDie restlichen Steine gewinnt BLAU.");
    // The pits hold 5 + 3 + 8 + 6 = 22 beans, which lift Blue's store from 20 to 42; Red's 30 must
    // not change.
    AwardRemainingBeans(game);
    EXPECT_EQ(game.Board, (BoardSlots{30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 42}));
    EXPECT_EQ(game.MoverOffset, 0); // the side to move stays, so the game stays finished
    EXPECT_FALSE(BeansLeftOnBoard(game));
    EXPECT_EQ(ResultMessage(game), "Spielstand: ROT 30 - BLAU 42\rBLAU gewinnt mit 12 Stein(en).");
}

TEST(GameEnd, BlueStuckRedCollectsIntoStore0) {
    // Offset 6 makes pits 7 to 12 the mover's row. Red's own 4 + 9 + 1 + 2 = 16 beans go to its
    // store, 20 + 16 = 36, which gives the draw.
    GameState game = Position({20, 4, 0, 9, 0, 1, 2, 0, 0, 0, 0, 0, 0, 36}, 6);
    EXPECT_EQ(StalemateMessage(game),
              "BLAU kann nicht mehr ziehen und ist Patt.\rDie restlichen Steine gewinnt ROT.");
    AwardRemainingBeans(game);
    EXPECT_EQ(game.Board, (BoardSlots{36, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 36}));
    EXPECT_EQ(ResultMessage(game), "Spielstand: ROT 36 - BLAU 36\rUnentschieden!");
}

TEST(GameEnd, ResultNamesTheLargerStore) {
    struct Case {
        int32_t red, blue;
        const char* text;
    };
    // The margin in the text is the difference of the stores, such as 50 - 22 = 28.
    const Case cases[] = {
        {50, 22, "Spielstand: ROT 50 - BLAU 22\rROT gewinnt mit 28 Stein(en)."},
        {0, 72, "Spielstand: ROT 0 - BLAU 72\rBLAU gewinnt mit 72 Stein(en)."},
        {37, 35, "Spielstand: ROT 37 - BLAU 35\rROT gewinnt mit 2 Stein(en)."},
    };
    for (const Case& c : cases) {
        GameState game;
        game.Board[kRedStore] = c.red;
        game.Board[kBlueStore] = c.blue;
        EXPECT_EQ(ResultMessage(game), c.text);
    }
    // The argument is a mover offset, 0 or 6, not a side index of 0 or 1.
    EXPECT_EQ(SideName(0), "ROT");
    EXPECT_EQ(SideName(6), "BLAU");
}

// An empty mover's row alone does not mean there is something to award: with both rows empty the
// stores must stay at 44 and 28.
TEST(GameEnd, AllBeansInTheStoresLeaveNothingToAward) {
    GameState game = Position({44, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 28}, 6);
    EXPECT_TRUE(MoverRowEmpty(game));
    EXPECT_FALSE(BeansLeftOnBoard(game));
    AwardRemainingBeans(game);
    EXPECT_EQ(game.Board[kRedStore], 44);
    EXPECT_EQ(game.Board[kBlueStore], 28);
}

} // namespace
} // namespace grubix
