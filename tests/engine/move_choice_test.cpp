// Guards the computer's move choice: the highest rating wins, ties are broken by draws taken
// only for ties, and the chosen pit belongs to the side to move.

#include <gtest/gtest.h>

#include <vector>

#include "engine/search/move_choice.h"
#include "support/engine/scripted_random.h"

namespace grubix {
namespace {

constexpr int32_t E = kNoRating;

struct ChoiceCase {
    const char* name;
    std::array<int32_t, 6> ratings;
    std::vector<double> draws; // exactly the draws the choice must take
    int32_t pit;               // for Red; Blue gets pit + 6
};

const ChoiceCase kChoiceCases[] = {
    {"ties at 3 and 6, last tie wins", {E, 3, 3, E, 1, 3}, {0.7, 0.3}, 6},
    {"ties at 3 and 6, middle tie wins", {E, 3, 3, E, 1, 3}, {0.2, 0.9}, 3},
    {"ties at 3 and 6, first stays", {E, 3, 3, E, 1, 3}, {0.9, 0.5}, 2},
    {"starting position at level 6", {0, 0, -2, -2, -2, -4}, {0.49}, 2},
    {"starting position at level 6, first stays", {0, 0, -2, -2, -2, -4}, {0.51}, 1},
    {"six equal ratings", {7, 7, 7, 7, 7, 7}, {0.6, 0.6, 0.1, 0.6, 0.6}, 4},
    {"one movable pit: no draw", {E, E, E, -8997, E, E}, {}, 4},
    {"a later higher rating replaces without a draw", {1, 1, 5, 2, E, 4}, {0.0}, 3},
    {"negative ratings compare as signed", {-5, -3, E, -9000, -4, E}, {}, 2},
};

void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.name;
}

class ChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ChoiceTest, PicksThePitWithExactlyTheScriptedDraws) {
    const ChoiceCase& c = GetParam();
    for (const int32_t moverOffset : {0, 6}) {
        GameState game;
        game.MoverOffset = moverOffset;
        for (int32_t i = 1; i <= 6; ++i)
            game.RootScore[i] = c.ratings[i - 1];
        // Exactly the scripted draws: one more would be counted.
        testing::ScriptedRandom random;
        random.Values.assign(c.draws.begin(), c.draws.end());
        ChooseMove(game, random);
        EXPECT_EQ(game.StartPit, c.pit + moverOffset);
        EXPECT_EQ(random.Draws, static_cast<int>(c.draws.size()));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ChoiceTest, ::testing::ValuesIn(kChoiceCases),
                         [](const ::testing::TestParamInfo<ChoiceCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

TEST(TimeSeededRandomTest, DrawsLieInTheUnitInterval) {
    TimeSeededRandom random;
    double lowest = 1.0;
    double highest = 0.0;
    for (int32_t i = 0; i < 10000; ++i) {
        const double value = random.NextUniform();
        ASSERT_GE(value, 0.0);
        ASSERT_LT(value, 1.0);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_LT(lowest, 0.01);
    EXPECT_GT(highest, 0.99);
}

} // namespace
} // namespace grubix
