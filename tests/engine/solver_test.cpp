// Guards the solver: its values are the endgame tables' wherever tables larger than its own
// know them, it ends its lines in repetitions as the master does, the bounds it gives when
// it runs out of depth or time hold, and a best pit it names reaches the value.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <random>

#include "engine/master/master_search.h"
#include "engine/master/solver.h"
#include "engine/master/solver_table.h"
#include "engine/records/history_record.h"
#include "engine/rules/game_end.h"
#include "engine/rules/rules.h"
#include "engine/rules/side_pits.h"
#include "engine/tables/endgame_table.h"
#include "support/engine/small_table.h"
#include "support/engine/solver_reference.h"

namespace grubix {
namespace {

const EndgameTable& SolverTables() {
    static const std::optional<EndgameTable> table = EndgameTable::Build(kSolverTableBeans);
    return *table;
}

// A position of `beans` beans in the pits spread at random, the rest in the stores, the side
// to move holding at least one bean.
MasterPosition RandomPosition(std::mt19937_64& random, int32_t beans) {
    MasterPosition position;
    position.moverOffset = random() % 2 == 0 ? 0 : kRowLength;
    bool canMove = false;
    while (!canMove) {
        position.board.fill(0);
        for (int32_t bean = 0; bean < beans; ++bean)
            ++position.board[1 + random() % kPitCount];
        for (int32_t pit = 1; pit <= kRowLength; ++pit)
            canMove = canMove || position.board[position.moverOffset + pit] > 0;
    }
    position.board[kRedStore] = static_cast<int32_t>(random() % (kTotalBeans - beans + 1));
    position.board[kBlueStore] = kTotalBeans - beans - position.board[kRedStore];
    return position;
}

// What playing `pit` and best play after it give the side to move, from the reference tables.
int32_t ValueOfPit(const MasterPosition& position, int32_t pit) {
    SidePits child;
    const int32_t captured = PlaySidePits(PitsFromBoard(position.board, position.moverOffset),
                                          pit - position.moverOffset - 1, child);
    return StoreDifference(position) + captured - *Reference().Lookup(child);
}

SolverOptions Options(const EndgameTable* table, int32_t threads = 1) {
    SolverOptions options;
    options.table = table;
    options.threads = threads;
    options.tableMegabytes = 4;
    return options;
}

// Every position checked is beyond the solver's tables, so its search has to reach them.
// With three threads two of them leave each test another one answered.
TEST(SolverTest, ProvesTheTablesValuesAboveItsOwnTables) {
    std::mt19937_64 random(25);
    for (int32_t threads : {1, 2, 3}) {
        for (int32_t n = 0; n < 16; ++n) {
            const int32_t beans = kSolverTableBeans + 1 + n % (kReferenceBeans - kSolverTableBeans);
            const MasterPosition position = RandomPosition(random, beans);
            const SolverResult result = Solve(position, Options(&SolverTables(), threads));
            ASSERT_TRUE(result.solved) << beans << " beans, " << threads << " threads";
            EXPECT_EQ(result.value, TrueValue(position)) << beans << " beans";
            EXPECT_EQ(result.lower, result.value);
            EXPECT_EQ(result.upper, result.value);
            ASSERT_GT(result.pit, position.moverOffset);
            ASSERT_LE(result.pit, position.moverOffset + kRowLength);
            ASSERT_GT(position.board[result.pit], 0);
            EXPECT_EQ(ValueOfPit(position, result.pit), result.value) << "pit " << result.pit;
        }
    }
}

// With no tables at all every line ends in a finished game or a repetition, and the values
// are the tables' and those the master calls exact.
TEST(SolverTest, WithoutTablesItAgreesWithTheTablesAndTheMaster) {
    std::mt19937_64 random(7);
    int32_t masterExact = 0;
    for (int32_t n = 0; n < 40; ++n) {
        const MasterPosition position = RandomPosition(random, 2 + n % 4);
        const SolverResult result = Solve(position, Options(nullptr));
        ASSERT_TRUE(result.solved);
        EXPECT_EQ(result.value, TrueValue(position));
        EXPECT_EQ(ValueOfPit(position, result.pit), result.value);
        MasterOptions master;
        master.milliseconds = 0;
        master.nodes = 400000;
        const MasterResult searched = MasterSearch(position, master);
        // With one move only the master answers at once, not always exact.
        if (searched.exact) {
            EXPECT_EQ(searched.value, result.value);
            ++masterExact;
        }
    }
    EXPECT_GE(masterExact, 30);
}

// Out of depth or of time, the bounds given still hold the true value.
TEST(SolverTest, BoundsHoldWhenItStopsShort) {
    std::mt19937_64 random(3);
    int32_t narrowed = 0;
    for (int32_t n = 0; n < 12; ++n) {
        const MasterPosition position = RandomPosition(random, kReferenceBeans);
        const int32_t truth = TrueValue(position);
        for (const int32_t depth : {1, 2, 4}) {
            SolverOptions options = Options(&SmallTable());
            options.maxDepth = depth;
            const SolverResult result = Solve(position, options);
            EXPECT_LE(result.lower, truth) << "depth " << depth;
            EXPECT_GE(result.upper, truth) << "depth " << depth;
            EXPECT_LE(result.lower, result.upper);
            if (result.solved) {
                EXPECT_EQ(result.value, truth);
            }
            narrowed += result.upper - result.lower < 2 * kReferenceBeans;
        }
        SolverOptions timed = Options(nullptr, 2);
        timed.seconds = 0.002;
        const SolverResult result = Solve(position, timed);
        EXPECT_LE(result.lower, truth);
        EXPECT_GE(result.upper, truth);
    }
    EXPECT_GT(narrowed, 0) << "no search narrowed the bounds at all";
}

TEST(SolverTest, AStopEndsItAtOnceAndAFinishedGameNeedsNoSearch) {
    std::mt19937_64 random(5);
    const MasterPosition position = RandomPosition(random, 40);
    std::atomic<bool> stop{true};
    SolverOptions options = Options(&SmallTable(), 2);
    options.stop = &stop;
    const SolverResult stopped = Solve(position, options);
    EXPECT_FALSE(stopped.solved);
    EXPECT_EQ(stopped.lower, StoreDifference(position) - 40);
    EXPECT_EQ(stopped.upper, StoreDifference(position) + 40);

    // Red cannot move: Blue takes the four beans left.
    const MasterPosition over{{30, 0, 0, 0, 0, 0, 0, 1, 0, 3, 0, 0, 0, 38}, 0};
    const SolverResult done = Solve(over, Options(nullptr));
    EXPECT_TRUE(done.solved);
    EXPECT_EQ(done.value, 30 - 42);
    EXPECT_EQ(done.pit, 0);
}

// The game before the position counts when it is given, as for the master: Red's only move
// leads to a position that occurred before, so the game goes round for ever and is worth
// the stores as they stand, where without the game the tables' value holds.
TEST(SolverTest, TheGamesHistoryCountsForRepetitions) {
    const MasterPosition root{{35, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 35}, 0};
    const MasterPosition afterTheMove{{35, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 35}, kRowLength};
    // One table of bounds for both: what rests on the game before the root is not kept.
    SolverTable bounds(4);
    SolverOptions options = Options(nullptr);
    options.bounds = &bounds;
    options.history = {afterTheMove, {{35, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 35}, kRowLength}};
    const SolverResult with = Solve(root, options);
    SolverOptions plain = Options(nullptr);
    plain.bounds = &bounds;
    const SolverResult without = Solve(root, plain);
    ASSERT_NE(TrueValue(root), 0);
    ASSERT_TRUE(with.solved);
    EXPECT_EQ(with.value, 0);
    EXPECT_EQ(with.pit, 6);
    ASSERT_TRUE(without.solved);
    EXPECT_EQ(without.value, TrueValue(root));

    // A history that is not a game's ends where it stops being one.
    options.history.back().board[1] = -1;
    EXPECT_EQ(Solve(root, options).value, TrueValue(root));
    EXPECT_FALSE(Solve({{-1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 35}, 0}, options).solved);
}

// Bounds kept from one solve serve the next: the same position again needs far fewer
// positions, with the same answer.
TEST(SolverTest, AKeptTableOfBoundsServesTheNextSolve) {
    std::mt19937_64 random(11);
    const MasterPosition position = RandomPosition(random, kReferenceBeans);
    SolverTable bounds(4);
    SolverOptions options = Options(&SmallTable());
    options.bounds = &bounds;
    const SolverResult first = Solve(position, options);
    const SolverResult again = Solve(position, options);
    ASSERT_TRUE(first.solved);
    ASSERT_TRUE(again.solved);
    EXPECT_EQ(again.value, TrueValue(position));
    EXPECT_EQ(ValueOfPit(position, again.pit), again.value);
    EXPECT_LT(again.positions, first.positions / 2);
}

// Every value the solver proves agrees with the values it proves for the positions after
// each move, by the game's own rules: V(P) = max over the pits p of P of W(p), where W(p) is
// minus the final store difference the side to move after p gets, seen from that side, once
// the beans left are awarded when it cannot move, and else minus the solver's value of that
// position given P as the game before it (a line that comes back to P since the last capture
// ends there, as in the solve of P; after a capture the bean counts differ and P cannot
// recur). The pit the solver names gives V(P). Positions above its tables; those the
// reference tables hold are checked against them too.
TEST(SolverTest, EveryValueIsTheBestOverItsMovesOfWhatTheyLeave) {
    std::mt19937_64 random(41);
    int32_t referenced = 0;
    for (int32_t n = 0; n < 24; ++n) {
        const int32_t beans = kSolverTableBeans + 1 + n % 6;
        const MasterPosition position = RandomPosition(random, beans);
        const SolverResult result = Solve(position, Options(&SolverTables()));
        ASSERT_TRUE(result.solved) << beans << " beans";
        GameState game;
        game.Board = position.board;
        SetSideToMove(game, position.moverOffset);
        int32_t best = -kTotalBeans - 1;
        int32_t ofNamedPit = best;
        for (int32_t pit = position.moverOffset + 1; pit <= position.moverOffset + kRowLength;
             ++pit) {
            if (game.Board[pit] == 0) continue;
            GameState after = game;
            after.Board = PlayMove(game, pit).Board;
            SwitchSides(after);
            int32_t worth = 0;
            if (MoverRowEmpty(after)) {
                AwardRemainingBeans(after);
                worth =
                    after.Board[kSlotCount - 1 - after.MoverStore] - after.Board[after.MoverStore];
            } else {
                SolverOptions options = Options(&SolverTables());
                options.history = {position};
                const SolverResult next = Solve(MasterPositionOf(after), options);
                ASSERT_TRUE(next.solved);
                worth = -next.value;
            }
            best = std::max(best, worth);
            if (pit == result.pit) ofNamedPit = worth;
        }
        EXPECT_EQ(result.value, best) << beans << " beans";
        EXPECT_EQ(ofNamedPit, result.value) << "pit " << result.pit;
        if (beans <= kReferenceBeans) {
            EXPECT_EQ(result.value, TrueValue(position));
            ++referenced;
        }
    }
    EXPECT_GT(referenced, 0);
}

} // namespace
} // namespace grubix
