// Guards the verdict on a game: within the endgame tables every value is the tables' exact
// one, a move that throws away a won game is marked "??", one that gives away beans "?",
// best play earns no mark, and a changed history keeps only the ratings it shares.

#include <gtest/gtest.h>

#include <random>
#include <thread>

#include "engine/records/game_analysis.h"
#include "engine/records/side_by_side_rating.h"
#include "engine/rules/game_end.h"
#include "engine/rules/rules.h"
#include "engine/tables/endgame_table.h"
#include "position.h"
#include "small_table.h"

namespace grubix {
namespace {

GameState StateOf(const MasterPosition& position) {
    return Position(position.board, position.moverOffset);
}

// The exact value of playing `pit`, from the tables alone: the stores after the move seen
// from the mover, less what the other side still gets.
int32_t TableMoveValue(const MasterPosition& position, int32_t pit) {
    const BoardSlots after = PlayMove(StateOf(position), pit).Board;
    const int32_t own = position.moverOffset == 0 ? kRedStore : kBlueStore;
    const int32_t other = kRedStore + kBlueStore - own;
    return after[own] - after[other] -
           *SmallTable().LookupBoard(after, kRowLength - position.moverOffset);
}

struct Played {
    std::vector<HistoryRecord> history;
    std::vector<int32_t> values; // per move, of the move played
    std::vector<int32_t> best;   // per move, the best value
};

// Plays from `start` to the end: the best move each time, except that at `slip` the mover
// plays its worst move instead.
Played PlayOut(const MasterPosition& start, int32_t slip = -1) {
    Played played;
    GameState game = StateOf(start);
    played.history.push_back(HistoryRecord{game.Board, 0, 0, 0});
    for (int32_t move = 0; !MoverRowEmpty(game); ++move) {
        const MasterPosition here{game.Board, game.MoverOffset};
        int32_t best = 0;
        int32_t worst = 0;
        for (int32_t pit = game.MoverOffset + 1; pit <= game.MoverOffset + kRowLength; ++pit) {
            if (game.Board[pit] == 0) continue;
            const int32_t value = TableMoveValue(here, pit);
            if (best == 0 || value > TableMoveValue(here, best)) best = pit;
            if (worst == 0 || value < TableMoveValue(here, worst)) worst = pit;
        }
        const int32_t pit = move == slip ? worst : best;
        played.values.push_back(TableMoveValue(here, pit));
        played.best.push_back(TableMoveValue(here, best));
        played.history.push_back(PlayMove(game, pit));
        game.Board = played.history.back().Board;
        SwitchSides(game);
    }
    return played;
}

GameAnalysis Analysed(const Played& played, int32_t startMover) {
    GameAnalysis analysis;
    analysis.Follow(played.history, startMover);
    RatingBudget budget;
    budget.nodes = 20000;
    budget.table = &SmallTable();
    while (analysis.RateNext(budget)) {
    }
    EXPECT_TRUE(analysis.Complete());
    return analysis;
}

// A position of 8 beans in the pits, Red to move, that Red wins or draws with its best move
// and loses with its worst.
MasterPosition ABlunderPosition() {
    std::mt19937 random(7);
    for (int tries = 0; tries < 5000; ++tries) {
        MasterPosition position;
        for (int32_t bean = 0; bean < kTableBeans; ++bean)
            ++position.board[std::uniform_int_distribution<int32_t>(1, 12)(random)];
        position.board[kRedStore] = 32;
        position.board[kBlueStore] = 32;
        const Played played = PlayOut(position, 0);
        if (played.values.size() > 2 && played.best[0] >= 0 && played.values[0] < 0)
            return position;
    }
    ADD_FAILURE() << "no position found";
    return {};
}

TEST(GameAnalysis, MarksTheBlunderAndGivesTheTablesValues) {
    const MasterPosition start = ABlunderPosition();
    const Played played = PlayOut(start, 0);
    const GameAnalysis analysis = Analysed(played, 0);
    for (int32_t move = 1; move < analysis.Positions(); ++move) {
        const std::optional<MoveVerdict> verdict = analysis.Verdict(move);
        ASSERT_TRUE(verdict) << move;
        EXPECT_EQ(verdict->value, played.values[move - 1]) << move;
        EXPECT_EQ(verdict->bestValue, played.best[move - 1]) << move;
        EXPECT_EQ(verdict->mark, move == 1 ? MoveMark::kBlunder : MoveMark::kNone) << move;
        EXPECT_TRUE(analysis.Rating(move - 1)->exact);
    }
    EXPECT_EQ(MarkText(analysis.Verdict(1)->mark), "??");
    const SideSummary red = analysis.Summary(0);
    EXPECT_EQ(red.blunders, 1);
    EXPECT_EQ(red.mistakes, 0);
    EXPECT_EQ(red.moves + analysis.Summary(kRowLength).moves, analysis.Positions() - 1);
}

TEST(GameAnalysis, BestPlayHasNoMarks) {
    const Played played = PlayOut(ABlunderPosition());
    const GameAnalysis analysis = Analysed(played, 0);
    for (int32_t move = 1; move < analysis.Positions(); ++move)
        EXPECT_EQ(analysis.Verdict(move)->mark, MoveMark::kNone) << move;
    // The line of best play starts with the best move, and the game's value does not change
    // along best play: each position is worth minus the one before.
    for (int32_t index = 0; index + 1 < analysis.Positions(); ++index) {
        EXPECT_EQ(analysis.Rating(index)->line.front(), analysis.Rating(index)->bestPit);
        EXPECT_EQ(analysis.Rating(index + 1)->value, -analysis.Rating(index)->value) << index;
    }
}

TEST(GameAnalysis, MarksFollowTheValues) {
    // A blunder needs certain values; a shallow estimate of the same turn is a mistake at most.
    struct Case {
        int32_t played, best;
        bool sure;
        MoveMark mark;
    };
    for (const Case& c : std::vector<Case>{{4, 4, true, MoveMark::kNone},
                                           {3, 4, true, MoveMark::kNone},
                                           {2, 4, true, MoveMark::kMistake},
                                           {-20, -4, true, MoveMark::kMistake},
                                           {-1, 0, true, MoveMark::kBlunder},
                                           {-2, 6, true, MoveMark::kBlunder},
                                           {0, 6, true, MoveMark::kMistake},
                                           {-3, -1, true, MoveMark::kMistake},
                                           {-1, 0, false, MoveMark::kNone},
                                           {-2, 6, false, MoveMark::kMistake},
                                           {2, 4, false, MoveMark::kMistake}})
        EXPECT_EQ(MarkMove(c.played, c.best, c.sure), c.mark)
            << c.played << " " << c.best << " " << c.sure;
}

TEST(GameAnalysis, AnEstimatedTurnIsABlunderOnlyWhenSearchedDeepEnough) {
    const Played played = PlayOut(ABlunderPosition(), 0);
    // The best move keeps the game at +1, the one played loses it: -1 by an estimate.
    auto rated = [&](bool exact, int32_t depth) {
        GameAnalysis analysis;
        analysis.Follow(played.history, 0);
        PositionRating before;
        before.value = 1;
        before.exact = exact;
        before.depth = depth;
        before.bestPit = played.history[1].StartPit == 1 ? 2 : 1;
        before.moveValues.fill(kNoMoveValue);
        before.moveValues[static_cast<size_t>(played.history[1].StartPit - 1)] = -1;
        analysis.Add(before);
        return *analysis.Verdict(1);
    };
    struct Case {
        bool exact;
        int32_t depth;
        MoveMark mark;
    };
    for (const Case& c : std::vector<Case>{{true, 0, MoveMark::kBlunder},
                                           {false, kSureDepth, MoveMark::kBlunder},
                                           {false, kSureDepth - 1, MoveMark::kMistake}}) {
        const MoveVerdict verdict = rated(c.exact, c.depth);
        EXPECT_EQ(verdict.mark, c.mark) << c.exact << " " << c.depth;
        EXPECT_EQ(verdict.exact, c.exact);
    }
}

TEST(GameAnalysis, AChangedHistoryKeepsOnlyTheSharedRatings) {
    Played played = PlayOut(ABlunderPosition());
    ASSERT_GT(played.history.size(), 3u);
    GameAnalysis analysis = Analysed(played, 0);
    const int32_t all = analysis.Positions();
    played.history.resize(3);
    analysis.Follow(played.history, 0);
    EXPECT_EQ(analysis.Rated(), 3);
    // Another second move: positions 0 and 1 stay rated.
    played.history[2].StartPit = 0;
    analysis.Follow(played.history, 0);
    EXPECT_EQ(analysis.Rated(), 2);
    // The other side to move at the start: nothing is shared.
    analysis.Follow(played.history, kRowLength);
    EXPECT_EQ(analysis.Rated(), 0);
    EXPECT_FALSE(analysis.Verdict(1));
    EXPECT_GT(all, 3);
}

TEST(GameAnalysis, AHookThatSaysStopLeavesThePositionUnrated) {
    const Played played = PlayOut(ABlunderPosition());
    GameAnalysis analysis;
    analysis.Follow(played.history, 0);
    RatingBudget budget;
    budget.nodes = 0; // no limit: only the hook ends it
    int32_t calls = 0;
    budget.hook = [&calls] { return ++calls < 2; };
    // Without tables the search would go on for long; the hook ends it.
    MasterPosition start = analysis.PositionAt(0);
    start.board = {0, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 0};
    EXPECT_FALSE(RatePosition(start, {}, budget));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(analysis.Rated(), 0);
}

// Side by side on three threads, a game's positions get the ratings they get one by one
// (each search keeps to one thread, so the budget in positions gives the same answer),
// reported in order.
TEST(GameAnalysis, RatedSideBySideEveryRatingIsTheOneByOne) {
    const Played played = PlayOut(ABlunderPosition());
    GameAnalysis analysis;
    analysis.Follow(played.history, 0);
    std::vector<MasterPosition> positions;
    for (int32_t index = 0; index < analysis.Positions(); ++index)
        positions.push_back(analysis.PositionAt(index));
    RatingBudget budget;
    budget.nodes = 3000; // without tables: most ratings are estimates cut short by the budget
    std::vector<int32_t> order;
    std::vector<PositionRating> side;
    RateSideBySide(positions, 1, budget, 3, [&](int32_t index, const PositionRating& rating) {
        order.push_back(index);
        side.push_back(rating);
    });
    ASSERT_EQ(order.size(), positions.size() - 1);
    int32_t estimates = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        const int32_t index = order[i];
        ASSERT_EQ(index, static_cast<int32_t>(i) + 1);
        const std::vector<MasterPosition> before(positions.begin(), positions.begin() + index);
        const PositionRating alone = *RatePosition(positions[index], before, budget);
        EXPECT_EQ(side[i].value, alone.value) << index;
        EXPECT_EQ(side[i].exact, alone.exact) << index;
        EXPECT_EQ(side[i].depth, alone.depth) << index;
        EXPECT_EQ(side[i].moveValues, alone.moveValues) << index;
        EXPECT_EQ(side[i].line, alone.line) << index;
        estimates += alone.exact ? 0 : 1;
    }
    EXPECT_GT(estimates, 0);
}

// The hook, asked on the calling thread, stops every rating; only the ratings before the
// first unfinished one are reported.
TEST(GameAnalysis, RatedSideBySideAStopReportsOnlyThePositionsBeforeIt) {
    const MasterPosition ending = ABlunderPosition();
    MasterPosition endless = ending;
    endless.board = {0, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 0};
    const std::vector<MasterPosition> positions = {ending, ending, endless, ending, ending};
    RatingBudget budget;
    budget.nodes = 0; // no limit: the start is rated until the hook says stop
    budget.table = &SmallTable();
    int32_t calls = 0;
    bool elsewhere = false;
    const std::thread::id caller = std::this_thread::get_id();
    budget.hook = [&] {
        elsewhere = elsewhere || std::this_thread::get_id() != caller;
        return ++calls < 5;
    };
    std::vector<int32_t> reported;
    RateSideBySide(positions, 0, budget, 2, [&](int32_t index, const PositionRating& rating) {
        reported.push_back(index);
        EXPECT_TRUE(rating.exact);
    });
    EXPECT_EQ(reported, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(calls, 5);
    EXPECT_FALSE(elsewhere) << "the hook is asked on the calling thread only";
}

} // namespace
} // namespace grubix
