// Guards the solver: its values are the endgame tables' wherever tables larger than its own
// know them, it ends its lines in repetitions as the master does, the bounds it gives when
// it runs out of depth or time hold, and a best pit it names reaches the value.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <sys/wait.h>

#include "engine/master/master_search.h"
#include "engine/master/solver.h"
#include "engine/master/solver_table.h"
#include "engine/records/history_record.h"
#include "engine/records/saved_game.h"
#include "engine/rules/game_end.h"
#include "engine/rules/rules.h"
#include "engine/rules/side_pits.h"
#include "engine/tables/endgame_table.h"
#include "engine/text/text_fields.h"
#include "small_table.h"
#include "temp_folder.h"

namespace grubix {
namespace {

// The exact values the solver's answers are checked against: more beans than the tables the
// solver is given.
constexpr int32_t kReferenceBeans = 10;
constexpr int32_t kSolverTableBeans = 6;

const EndgameTable& Reference() {
    static const std::optional<EndgameTable> table = EndgameTable::Build(kReferenceBeans);
    return *table;
}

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

int32_t StoreDifference(const MasterPosition& position) {
    const int32_t red = position.board[kRedStore], blue = position.board[kBlueStore];
    return position.moverOffset == 0 ? red - blue : blue - red;
}

// The final store difference under best play, from the reference tables.
int32_t TrueValue(const MasterPosition& position) {
    return StoreDifference(position) +
           *Reference().LookupBoard(position.board, position.moverOffset);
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

struct ToolRun {
    int status = -1;
    std::vector<std::string> lines;
    std::string errors;
};

ToolRun RunTool(const TempFolder& folder, const std::string& arguments) {
    const std::string command = "GRUBIX_ENDGAME_TABLE='" + folder / "tables.tbl" + "' '" +
                                GRUBIX_ENGINE_TOOL + "' " + arguments + " > '" + folder / "out" +
                                "' 2> '" + folder / "err" + "'";
    ToolRun run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream output(folder / "out");
    for (std::string line; std::getline(output, line);)
        run.lines.push_back(line);
    std::stringstream errors;
    errors << std::ifstream(folder / "err").rdbuf();
    run.errors = errors.str();
    return run;
}

// A game set up with ten beans in the pits, played on with the first pit that holds beans,
// proved position by position with six-bean tables.
TEST(SolveGameTool, ProvesEveryPositionFromTheLastBack) {
    const TempFolder folder;
    ASSERT_EQ(RunTool(folder, "tables " + std::to_string(kSolverTableBeans) + " '" +
                                  folder / "tables.tbl" + "'")
                  .status,
              0);
    GameState game;
    game.Board = {30, 2, 0, 1, 0, 3, 0, 0, 1, 0, 2, 0, 1, 32};
    SetSideToMove(game, 0);
    std::vector<HistoryRecord> records{HistoryRecord{game.Board}};
    for (int32_t ply = 0; ply < 6 && !MoverRowEmpty(game); ++ply) {
        int32_t pit = game.MoverOffset + 1;
        while (game.Board[pit] == 0)
            ++pit;
        records.push_back(PlayMove(game, pit));
        game.Board = records.back().Board;
        SwitchSides(game);
    }
    const int32_t last = static_cast<int32_t>(records.size()) - 1;
    std::ofstream(folder / "game.grubix") << SavedGameText(records, last, 0);

    const ToolRun run =
        RunTool(folder, "solve-game '" + folder / "game.grubix" + "' --seconds 30 --threads 2");
    EXPECT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(run.lines.size(), records.size() + 1);
    for (int32_t ply = last; ply >= 0; --ply) {
        const MasterPosition position{records[ply].Board, ply % 2 == 0 ? 0 : kRowLength};
        const std::string& line = run.lines[last - ply];
        const std::string head = std::to_string(ply) + (ply % 2 == 0 ? " R " : " B ") +
                                 Joined(position.board) + "  value ";
        ASSERT_EQ(line.rfind(head, 0), 0u) << line;
        int value = 0;
        ASSERT_EQ(std::sscanf(line.c_str() + head.size(), "%d", &value), 1) << line;
        EXPECT_EQ(value, TrueValue(position)) << line;
    }
    EXPECT_EQ(run.lines.back(), "earliest ply proved: 0 of " + std::to_string(last));

    std::ofstream(folder / "bad.grubix") << "Grubix-Partie 1\n13\n";
    const ToolRun bad = RunTool(folder, "solve-game '" + folder / "bad.grubix" + "'");
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.errors.rfind("error: ", 0), 0u) << bad.errors;
    for (const char* options : {"--seconds 0", "--threads x", "--misses", "--depth 3"})
        EXPECT_EQ(RunTool(folder, "solve-game '" + folder / "game.grubix" + "' " + options).status,
                  2)
            << options;
}

} // namespace
} // namespace grubix
