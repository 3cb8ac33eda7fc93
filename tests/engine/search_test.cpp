// Guards the search: the ratings of known positions, what a search leaves behind, the root-step
// hook and depth changes made from it, and that the fast search rates exactly like the plain
// minimax on many positions.

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <vector>

#include "engine/rules/rules.h"
#include "engine/search/search.h"
#include "position.h"

namespace grubix {
namespace {

using Ratings = std::array<int32_t, 6>;
using SearchFunction = int32_t (*)(GameState&, const RootStepHook&);

constexpr int32_t E = kNoRating;
constexpr SearchFunction kFast = Search;
constexpr SearchFunction kReference = ReferenceSearch;

GameState StartingPosition() {
    GameState game;
    SetStartingPosition(game);
    return game;
}

Ratings Rate(SearchFunction search, GameState game, int32_t depth) {
    SearchSetUp(game, depth);
    search(game, [](int32_t) {});
    return {game.RootScore[1], game.RootScore[2], game.RootScore[3],
            game.RootScore[4], game.RootScore[5], game.RootScore[6]};
}

struct Example {
    const char* name;
    GameState game;
    int32_t depth;
    std::optional<Ratings> ratings; // none: only compared with the reference
};

const GameState kLastCaptureEvens = Position({34, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 36}, 0);
const GameState kRedRunsOut = Position({36, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 35}, 0);
const GameState kBlueRunsOut = Position({35, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 36}, 6);

const Example kExamples[] = {
    {"start depth 1", StartingPosition(), 1, Ratings{0, 0, 0, 0, 0, 0}},
    {"start depth 2", StartingPosition(), 2, Ratings{0, 0, 0, 0, 0, 0}},
    {"start depth 3", StartingPosition(), 3, Ratings{2, 0, 0, 0, 0, 0}},
    {"start depth 4", StartingPosition(), 4, Ratings{0, 0, -2, -2, -2, -4}},
    {"start depth 5, the term decides", StartingPosition(), 5, Ratings{2, 0, 0, -1, -1, -2}},
    {"start depth 6", StartingPosition(), 6, Ratings{0, 0, -2, -2, -2, -4}},
    {"36:36 capture, leaf", kLastCaptureEvens, 1, Ratings{E, E, E, E, E, -1}},
    {"36:36 capture, blue cannot move", kLastCaptureEvens, 2, Ratings{E, E, E, E, E, 8998}},
    {"36:36 capture, deeper", kLastCaptureEvens, 5, Ratings{E, E, E, E, E, 8998}},
    {"red runs out, leaf", kRedRunsOut, 1, Ratings{E, E, E, E, E, 1}},
    {"red runs out, depth 2", kRedRunsOut, 2, Ratings{E, E, E, E, E, 1}},
    {"red runs out at depth 3", kRedRunsOut, 3, Ratings{E, E, E, E, E, -8997}},
    {"red runs out, deeper", kRedRunsOut, 7, Ratings{E, E, E, E, E, -8997}},
    {"blue runs out at depth 3", kBlueRunsOut, 3, Ratings{E, E, E, E, E, -8997}},
    {"no bean for the side to move", Position({40, 0, 0, 0, 0, 0, 0, 6, 6, 6, 6, 4, 4, 0}, 0), 4,
     Ratings{E, E, E, E, E, E}},
    // All twelve pits captured, 26 beans: the chain stops at the emptied end pit, no term.
    {"full circle, leaf", Position({20, 0, 0, 25, 1, 0, 0, 0, 0, 0, 0, 0, 0, 26}, 0), 1,
     Ratings{E, E, 20, -6, E, E}},
    {"full circle for blue, leaf", Position({26, 0, 0, 0, 0, 0, 0, 0, 0, 25, 1, 0, 0, 20}, 6), 1,
     Ratings{E, E, 20, -6, E, E}},
    // Blue's pit 11 captures pit 12 and leaves Red the full circle as its reply.
    {"full circle, below the root", Position({20, 0, 0, 25, 1, 0, 0, 0, 0, 0, 0, 1, 1, 24}, 6), 2,
     Ratings{E, E, E, E, -20, -3}},
    {"empty pits between searched ones", Position({20, 0, 3, 0, 5, 0, 2, 6, 6, 6, 6, 6, 6, 6}, 0),
     4, std::nullopt},
};

void PrintTo(const Example& example, std::ostream* os) {
    *os << example.name;
}

class ExampleTest : public testing::TestWithParam<Example> {};

TEST_P(ExampleTest, BothSearchesGiveTheKnownRatings) {
    const Example& example = GetParam();
    const Ratings reference = Rate(ReferenceSearch, example.game, example.depth);
    if (example.ratings) {
        EXPECT_EQ(reference, *example.ratings);
    }
    EXPECT_EQ(Rate(Search, example.game, example.depth), reference);
    for (int32_t k = 0; k < 6; ++k)
        EXPECT_EQ(reference[k] == E, example.game.Board[example.game.MoverOffset + k + 1] == 0)
            << "pit index " << k + 1;
}

INSTANTIATE_TEST_SUITE_P(Known, ExampleTest, testing::ValuesIn(kExamples),
                         [](const testing::TestParamInfo<Example>& info) {
                             return "Example" + std::to_string(info.index);
                         });

class InvariantTest : public testing::TestWithParam<SearchFunction> {};

TEST_P(InvariantTest, LeavesThePositionAndCallsTheHookSixTimesAtTheRoot) {
    for (const GameState& before : {Position({20, 0, 3, 0, 5, 0, 2, 6, 6, 6, 6, 6, 6, 6}, 0),
                                    Position({5, 4, 0, 7, 1, 2, 9, 0, 13, 3, 0, 0, 1, 27}, 6)}) {
        GameState game = before;
        SearchSetUp(game, 5);
        std::vector<int32_t> calls;
        GetParam()(game, [&](int32_t k) {
            calls.push_back(k);
            // The window runs here: it must see the real position.
            EXPECT_EQ(game.Board, before.Board);
            EXPECT_EQ(game.MoverOffset, before.MoverOffset);
            EXPECT_EQ(game.MoverStore, before.MoverStore);
            EXPECT_EQ(game.Depth, 1);
            EXPECT_EQ(game.NodeValue, E);
        });
        EXPECT_EQ(calls, (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(game.Depth, 0);
        EXPECT_EQ(game.Board, before.Board);
        EXPECT_EQ(game.MoverOffset, before.MoverOffset);
        EXPECT_EQ(game.MoverStore, before.MoverStore);
        EXPECT_EQ(game.NodeValue, E);
        EXPECT_EQ(game.MaxDepth, 5);
        EXPECT_EQ(game.RootStore, before.MoverStore);
        EXPECT_EQ(game.RootOpponentStore, 13 - before.MoverStore);
    }
}

// A hook that changes MaxDepth changes the depth of the root moves still to come only.
TEST_P(InvariantTest, DepthChangedByTheHookHoldsForTheRemainingRootMoves) {
    struct Change {
        int32_t from, after, to;
    };
    const GameState root = Position({3, 5, 2, 7, 1, 4, 6, 3, 8, 2, 5, 4, 6, 16}, 0);
    for (const Change change : {Change{6, 2, 1}, Change{2, 3, 6}, Change{4, 5, 1}}) {
        GameState game = root;
        SearchSetUp(game, change.from);
        GetParam()(game, [&](int32_t k) {
            if (k == change.after) game.MaxDepth = change.to;
        });
        const Ratings before = Rate(ReferenceSearch, root, change.from);
        const Ratings after = Rate(ReferenceSearch, root, change.to);
        for (int32_t k = 1; k <= 6; ++k)
            EXPECT_EQ(game.RootScore[k], k <= change.after ? before[k - 1] : after[k - 1])
                << "depth " << change.from << " -> " << change.to << " after " << change.after
                << ", pit " << k;
        EXPECT_EQ(game.MaxDepth, change.to);
    }
}

INSTANTIATE_TEST_SUITE_P(BothSearches, InvariantTest, testing::Values(kReference, kFast),
                         [](const testing::TestParamInfo<SearchFunction>& info) {
                             return info.param == kFast ? std::string("Fast")
                                                        : std::string("Reference");
                         });

// --- the table across searches -----------------------------------------------------

std::vector<GameState> Children(const GameState& game) {
    std::vector<GameState> children;
    for (int32_t pit = game.MoverOffset + 1; pit <= game.MoverOffset + 6; ++pit) {
        if (game.Board[pit] == 0) continue;
        GameState child = game;
        child.Depth = 1;
        SowForSearch(child, pit);
        child.Depth = 0;
        SwitchSides(child);
        children.push_back(child);
    }
    return children;
}

// What one search stores serves the next: a position is searched, then its children and
// grandchildren at the depth that meets the stored entries at other absolute depths and at
// depths that do not, all without clearing the table.
TEST(TableAcrossSearchesTest, DescendantsSearchedLaterRateLikeTheReference) {
    struct Line {
        GameState root;
        int32_t depth;
    };
    const Line lines[] = {
        {StartingPosition(), 7},
        {Position({3, 5, 2, 7, 1, 4, 6, 3, 8, 2, 5, 4, 6, 16}, 0), 7},
        {Position({33, 1, 0, 2, 0, 1, 0, 0, 1, 0, 2, 0, 1, 31}, 0), 11}, // games end in the tree
        {Position({30, 0, 1, 0, 3, 0, 1, 2, 0, 1, 0, 0, 1, 33}, 6), 11},
    };
    for (const Line& line : lines) {
        ClearSearchMemory();
        ASSERT_EQ(Rate(Search, line.root, line.depth),
                  Rate(ReferenceSearch, line.root, line.depth));
        for (const GameState& child : Children(line.root)) {
            for (const int32_t depth : {line.depth - 1, line.depth - 2, line.depth + 1})
                ASSERT_EQ(Rate(Search, child, depth), Rate(ReferenceSearch, child, depth))
                    << "child at depth " << depth << ", board "
                    << testing::PrintToString(child.Board);
            for (const GameState& grandchild : Children(child))
                for (const int32_t depth : {line.depth - 2, line.depth - 3})
                    ASSERT_EQ(Rate(Search, grandchild, depth),
                              Rate(ReferenceSearch, grandchild, depth))
                        << "grandchild at depth " << depth << ", board "
                        << testing::PrintToString(grandchild.Board);
        }
    }
}

// --- fast == reference on many positions ------------------------------------------------

int32_t Below(std::mt19937_64& random, int32_t bound) {
    return static_cast<int32_t>(random() % static_cast<uint64_t>(bound));
}

// Positions reached by random play, some of them far into the game.
GameState PlayedPosition(std::mt19937_64& random) {
    GameState game = StartingPosition();
    const int32_t moves = Below(random, 60);
    for (int32_t move = 0; move < moves; ++move) {
        std::vector<int32_t> pits;
        for (int32_t pit = game.MoverOffset + 1; pit <= game.MoverOffset + 6; ++pit)
            if (game.Board[pit] != 0) pits.push_back(pit);
        if (pits.empty()) break;
        game.Depth = 1;
        SowForSearch(game, pits[Below(random, static_cast<int32_t>(pits.size()))]);
        game.Depth = 0;
        SwitchSides(game);
    }
    return game;
}

// 72 beans thrown onto a few slots: big pits (12 and more), single beans, empty rows.
GameState ScatteredPosition(std::mt19937_64& random, int32_t slotsUsed) {
    GameState game;
    for (int32_t bean = 0; bean < kTotalBeans; ++bean)
        ++game.Board[Below(random, slotsUsed) * 14 / slotsUsed];
    if (Below(random, 2) == 1) SwitchSides(game);
    return game;
}

// Only one pit of the side to move holds beans; the rest lies in the stores and the other row.
GameState SinglePitPosition(std::mt19937_64& random) {
    GameState game;
    if (Below(random, 2) == 1) SwitchSides(game);
    const int32_t pit = game.MoverOffset + 1 + Below(random, 6);
    game.Board[pit] = 1 + Below(random, 20);
    int32_t left = kTotalBeans - game.Board[pit];
    while (left > 0) {
        const int32_t slot = Below(random, 14);
        if (InMoverRow(game, slot)) continue;
        ++game.Board[slot];
        --left;
    }
    return game;
}

// Near the end: the stores hold most beans.
GameState NearEndPosition(std::mt19937_64& random) {
    GameState game;
    if (Below(random, 2) == 1) SwitchSides(game);
    const int32_t onBoard = 1 + Below(random, 14);
    for (int32_t bean = 0; bean < onBoard; ++bean)
        ++game.Board[1 + Below(random, 12)];
    game.Board[kRedStore] = Below(random, kTotalBeans - onBoard + 1);
    game.Board[kBlueStore] = kTotalBeans - onBoard - game.Board[kRedStore];
    return game;
}

struct Family {
    const char* name;
    GameState (*make)(std::mt19937_64&);
    int32_t deepest; // depths 1..deepest in turn
    int32_t perDepth;
};

void PrintTo(const Family& family, std::ostream* os) {
    *os << family.name;
}

// Few beans make small trees, so the near-end positions are searched deeper: that is where
// lines end in won and lost games at many depths.
const Family kFamilies[] = {
    {"Played", PlayedPosition, 7, 12},
    {"Scattered",
     [](std::mt19937_64& random) { return ScatteredPosition(random, 5 + Below(random, 10)); }, 7,
     12},
    {"SinglePit", SinglePitPosition, 7, 12},
    {"NearEnd", NearEndPosition, 12, 40},
};

class AgreementTest : public testing::TestWithParam<Family> {};

TEST_P(AgreementTest, FastSearchRatesExactlyLikeTheReference) {
    std::mt19937_64 random(20240611);
    const Family& family = GetParam();
    const int32_t positions = family.perDepth * family.deepest;
    for (int32_t i = 0; i < positions; ++i) {
        const GameState game = family.make(random);
        const int32_t depth = 1 + i % family.deepest;
        ASSERT_EQ(Rate(Search, game, depth), Rate(ReferenceSearch, game, depth))
            << "position " << i << ", depth " << depth << ", mover " << game.MoverOffset;
    }
}

INSTANTIATE_TEST_SUITE_P(Families, AgreementTest, testing::ValuesIn(kFamilies),
                         [](const testing::TestParamInfo<Family>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace grubix
