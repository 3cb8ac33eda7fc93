// Guards the rules of one move: the sowing and capture orders, the target pit, and the silent
// move with its capture chain and the depth-dependent term.

#include <gtest/gtest.h>

#include "engine/records/history_record.h"
#include "engine/rules/rules.h"
#include "position.h"

namespace grubix {
namespace {

TEST(PitOrder, WrapsAroundAndSkipsTheStores) {
    EXPECT_EQ(NextPit(1), 2);
    EXPECT_EQ(NextPit(6), 7);
    EXPECT_EQ(NextPit(12), 1);
    EXPECT_EQ(PreviousPit(1), 12);
    EXPECT_EQ(PreviousPit(7), 6);
    EXPECT_EQ(PreviousPit(12), 11);
}

// The sides alternate from whoever is to move in the first position; a game set up with Blue
// to move has Red at its odd positions, and the move into position 1 was Blue's.
TEST(Sides, TheSideAtAPositionFollowsTheStartMover) {
    const struct {
        int32_t index, startMover, toMove;
        const char* moved;
    } cases[] = {{0, 0, 0, ""}, {1, 0, 6, "ROT"},  {2, 0, 0, "BLAU"},
                 {0, 6, 6, ""}, {1, 6, 0, "BLAU"}, {4, 6, 6, "ROT"}};
    for (const auto& c : cases) {
        EXPECT_EQ(MoverOffsetOfPosition(c.index, c.startMover), c.toMove) << c.index;
        if (c.index > 0) {
            EXPECT_EQ(MoverOfPosition(c.index, c.startMover), c.moved) << c.index;
        }
    }
    GameState game;
    SetSideToMove(game, MoverOffsetOfPosition(1, 6));
    EXPECT_EQ(game.MoverOffset, 0);
    EXPECT_EQ(game.MoverStore, 0);
}

TEST(PitOrder, TargetPitIsTheEndPitOfTheMove) {
    struct Case {
        int32_t pit, beans, target;
    };
    const Case cases[] = {{1, 1, 2},  {6, 1, 7},  {12, 1, 1}, {3, 25, 4},   {5, 12, 5},
                          {5, 13, 6}, {11, 2, 1}, {7, 24, 7}, {12, 11, 11}, {2, 0, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(TargetPit(c.pit, c.beans), c.target) << c.pit << " with " << c.beans;
}

TEST(PitOrder, CaptureCountsAreTwoFourSix) {
    for (int32_t beans = 0; beans <= 13; ++beans)
        EXPECT_EQ(IsCaptureCount(beans), beans == 2 || beans == 4 || beans == 6) << beans;
}

TEST(Sides, SwitchingMovesOffsetAndStoreTogether) {
    GameState game;
    EXPECT_TRUE(InMoverRow(game, 1));
    EXPECT_TRUE(InMoverRow(game, 6));
    EXPECT_FALSE(InMoverRow(game, 7));
    SwitchSides(game);
    EXPECT_EQ(game.MoverOffset, 6);
    EXPECT_EQ(game.MoverStore, 13);
    EXPECT_FALSE(InMoverRow(game, 6));
    EXPECT_TRUE(InMoverRow(game, 7));
    EXPECT_TRUE(InMoverRow(game, 12));
    SwitchSides(game);
    EXPECT_EQ(game.MoverOffset, 0);
    EXPECT_EQ(game.MoverStore, 0);
}

struct SowCase {
    const char* name;
    BoardSlots before;
    int32_t moverOffset;
    int32_t depth;
    int32_t pit;
    BoardSlots after;
    int32_t term;
};

// Slots: store 0, pits 1..6, pits 7..12, store 13.
const SowCase kSowCases[] = {
    {"chain into own row, odd depth",
     {0, 6, 6, 6, 6, 6, 2, 3, 1, 6, 6, 6, 6, 12},
     0,
     1,
     6,
     {6, 6, 6, 6, 6, 6, 0, 0, 0, 6, 6, 6, 6, 12},
     1},
    {"chain into own row, even depth",
     {0, 6, 6, 6, 6, 6, 2, 3, 1, 6, 6, 6, 6, 12},
     0,
     2,
     6,
     {6, 6, 6, 6, 6, 6, 0, 0, 0, 6, 6, 6, 6, 12},
     -1},
    {"chain stops in the opponent's row",
     {10, 6, 6, 6, 6, 3, 1, 0, 1, 6, 6, 6, 6, 9},
     0,
     1,
     5,
     {12, 6, 6, 6, 6, 0, 2, 1, 0, 6, 6, 6, 6, 9},
     0},
    {"blue chain runs from pit 1 back into pit 12",
     {8, 1, 6, 6, 6, 6, 6, 6, 6, 6, 6, 2, 3, 4},
     6,
     2,
     11,
     {8, 0, 6, 6, 6, 6, 6, 6, 6, 6, 6, 0, 0, 10},
     -1},
    {"twelve beans end in the start pit",
     {2, 0, 2, 4, 1, 12, 6, 6, 6, 6, 6, 6, 6, 9},
     0,
     1,
     5,
     {2, 1, 3, 5, 2, 1, 7, 7, 7, 7, 7, 7, 7, 9},
     0},
    {"thirteen beans end one pit after the start",
     {2, 13, 1, 4, 1, 6, 6, 6, 6, 6, 6, 6, 6, 3},
     0,
     1,
     1,
     {2, 1, 3, 5, 2, 7, 7, 7, 7, 7, 7, 7, 7, 3},
     0},
    {"pit 12 sows into pit 1, no store receives a bean",
     {10, 0, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 1, 1},
     6,
     1,
     12,
     {10, 1, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 0, 1},
     0},
    {"pit 6 sows into pit 7",
     {10, 6, 6, 6, 6, 6, 1, 0, 6, 6, 6, 6, 6, 1},
     0,
     1,
     6,
     {10, 6, 6, 6, 6, 6, 0, 1, 6, 6, 6, 6, 6, 1},
     0},
    {"eight beans stop the chain although even",
     {0, 6, 6, 6, 6, 2, 7, 1, 6, 6, 6, 6, 6, 8},
     0,
     1,
     5,
     {2, 6, 6, 6, 6, 0, 8, 0, 6, 6, 6, 6, 6, 8},
     1},
    {"chain runs from pit 1 back to pit 12 and stops at the emptied start pit",
     {0, 1, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 1, 10},
     6,
     3,
     12,
     {0, 0, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 0, 12},
     1},
    {"a chain around the whole board stops at the emptied end pit",
     {20, 0, 0, 25, 1, 0, 0, 0, 0, 0, 0, 0, 0, 26},
     0,
     1,
     3,
     {46, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 26},
     0},
};

void PrintTo(const SowCase& c, std::ostream* os) {
    *os << c.name;
}

class SowForSearchTest : public testing::TestWithParam<SowCase> {};

TEST_P(SowForSearchTest, LeavesThePositionAndReturnsTheTerm) {
    const SowCase& c = GetParam();
    GameState game;
    game.Board = c.before;
    game.MoverOffset = c.moverOffset;
    game.MoverStore = c.moverOffset == 0 ? kRedStore : kBlueStore;
    game.Depth = c.depth;
    EXPECT_EQ(SowForSearch(game, c.pit), c.term);
    EXPECT_EQ(game.Board, c.after);
    EXPECT_EQ(game.MoverOffset, c.moverOffset);
    EXPECT_EQ(game.Depth, c.depth);
}

INSTANTIATE_TEST_SUITE_P(Cases, SowForSearchTest, testing::ValuesIn(kSowCases),
                         [](const testing::TestParamInfo<SowCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

} // namespace
} // namespace grubix

namespace grubix {
namespace {

// What the window tells of a move's capture: the chain from the last pit backwards, across
// the seam between pit 12 and pit 1, with the beans the mover's store gained.
TEST(CaptureOfMove, NamesTheCapturedPitsAndTheirBeans) {
    struct Case {
        BoardSlots before;
        int32_t mover;
        int32_t pit;
        std::vector<int32_t> pits;
        int32_t beans;
    };
    const Case cases[] = {
        {{0, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 0}, 0, 3, {}, 0},
        {{0, 6, 6, 6, 2, 1, 3, 6, 6, 6, 6, 6, 18, 0}, 0, 4, {6, 5}, 6},
        {{10, 3, 1, 0, 0, 0, 0, 5, 6, 7, 8, 3, 1, 28}, 6, 11, {2, 1, 12}, 8},
        {{0, 6, 6, 6, 6, 6, 6, 1, 1, 6, 6, 6, 6, 5}, 6, 7, {8}, 2},
    };
    for (const Case& c : cases) {
        const Capture capture = CaptureOfMove(c.before, c.pit);
        EXPECT_EQ(capture.Pits, c.pits) << "pit " << c.pit;
        EXPECT_EQ(capture.Beans, c.beans);
        const GameState game = Position(c.before, c.mover);
        const HistoryRecord record = PlayMove(game, c.pit);
        EXPECT_EQ(record.Board[game.MoverStore] - c.before[game.MoverStore], capture.Beans)
            << "as much as the store gained";
    }
    EXPECT_TRUE(CaptureOfMove({}, 0).Pits.empty()) << "the starting position's record";
}

} // namespace
} // namespace grubix
