// Guards the master's search: exact values where the game can be searched to its end, a legal
// move in every tricky position, the same answer for the same budget in positions, and an
// answer when the tables are missing or damaged or the hook ends the search.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/master/master_search.h"
#include "engine/records/history_record.h"
#include "engine/rules/rules.h"
#include "engine/tables/endgame_table.h"
#include "small_table.h"

namespace grubix {
namespace {

MasterPosition At(const BoardSlots& board, int32_t moverOffset) {
    return {board, moverOffset};
}

const MasterPosition kStart = At({0, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 0}, 0);

MasterOptions Nodes(int64_t nodes, const EndgameTable* table = nullptr) {
    MasterOptions options;
    options.milliseconds = 0;
    options.nodes = nodes;
    options.table = table;
    return options;
}

// With the value of every move, not only of the best.
MasterOptions AllMoveValues(int64_t nodes) {
    MasterOptions options = Nodes(nodes);
    options.allMoveValues = true;
    return options;
}

// With the game before its last position, which is the one searched.
MasterOptions AfterGame(int64_t nodes, const std::vector<MasterPosition>& game) {
    MasterOptions options = Nodes(nodes);
    options.history.assign(game.begin(), game.end() - 1);
    return options;
}

MasterOptions OnThreads(int32_t threads, int64_t nodes, const EndgameTable* table = nullptr) {
    MasterOptions options = Nodes(nodes, table);
    options.threads = threads;
    return options;
}

// Stopped by its hook at the third call, with no slice that could end a round first.
MasterOptions StoppedAtTheThirdCall(MasterOptions options, int32_t& calls) {
    options.sliceMilliseconds = 0;
    options.hook = [&calls] { return ++calls < 3; };
    return options;
}

bool Legal(const MasterPosition& position, int32_t pit) {
    return pit > position.moverOffset && pit <= position.moverOffset + 6 && position.board[pit] > 0;
}

int32_t LegalMoves(const MasterPosition& position) {
    int32_t count = 0;
    for (int32_t pit = position.moverOffset + 1; pit <= position.moverOffset + 6; ++pit)
        count += position.board[pit] > 0 ? 1 : 0;
    return count;
}

int32_t StoreDifference(const MasterPosition& position) {
    const int32_t own = position.moverOffset == 0 ? kRedStore : kBlueStore;
    return position.board[own] - position.board[kBlueStore - own];
}

// The value the small tables give a position they cover: the store difference plus the beans
// still to be won, seen from the side to move.
int32_t TableValue(const MasterPosition& position) {
    return StoreDifference(position) +
           *SmallTable().LookupBoard(position.board, position.moverOffset);
}

// The position after `pit` is played.
MasterPosition After(const MasterPosition& position, int32_t pit) {
    GameState state;
    state.Board = position.board;
    SetSideToMove(state, position.moverOffset);
    return {PlayMove(state, pit).Board, kRowLength - position.moverOffset};
}

// "R 30 1 0 ...": the side to move and the slots, for a failure's message.
std::string Described(const MasterPosition& position) {
    std::string text = position.moverOffset == 0 ? "R" : "B";
    for (const int32_t slot : position.board)
        text += " " + std::to_string(slot);
    return text;
}

// Random positions with `beans` beans in the pits and the rest shared between the stores.
std::vector<MasterPosition> SmallPositions(int32_t count, int32_t beans, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<MasterPosition> positions;
    while (static_cast<int32_t>(positions.size()) < count) {
        MasterPosition position;
        for (int32_t bean = 0; bean < beans; ++bean)
            ++position.board[std::uniform_int_distribution<int32_t>(1, 12)(random)];
        const int32_t red = std::uniform_int_distribution<int32_t>(0, kTotalBeans - beans)(random);
        position.board[kRedStore] = red;
        position.board[kBlueStore] = kTotalBeans - beans - red;
        position.moverOffset = std::uniform_int_distribution<int32_t>(0, 1)(random) * 6;
        int32_t movable = 0;
        for (int32_t pit = position.moverOffset + 1; pit <= position.moverOffset + 6; ++pit)
            movable += position.board[pit];
        if (movable > 0) positions.push_back(position);
    }
    return positions;
}

// Without tables the search reaches the end of these small games (lines of six beans close
// within its 64 plies) and must find the values the tables hold: the store difference plus
// the beans still to be won.
TEST(MasterSearchTest, SearchedToTheEndItFindsTheTablesValues) {
    for (const MasterPosition& position : SmallPositions(40, 6, 7)) {
        const MasterResult result = MasterSearch(position, Nodes(400000));
        const int32_t expected = TableValue(position);
        ASSERT_TRUE(Legal(position, result.pit));
        if (LegalMoves(position) == 1) continue; // answered at once, not searched to the end
        EXPECT_TRUE(result.exact);
        EXPECT_EQ(result.value, expected);
    }
}

// Every value the search without tables calls exact is the tables' value. Small positions
// are full of lines that return to a position: a value that rests on such a repetition holds
// only under the line that led to it, and taken over under another line it made exact values
// wrong by two or four in a few of these 2,000 positions.
TEST(MasterSearchTest, WithoutTablesEveryExactValueIsTheTables) {
    std::mt19937 random(29);
    int32_t exact = 0;
    for (int32_t n = 0; n < 2000; ++n) {
        const int32_t beans = std::uniform_int_distribution<int32_t>(1, kTableBeans)(random);
        const MasterPosition position = SmallPositions(1, beans, random()).front();
        const MasterResult result = MasterSearch(position, Nodes(20000));
        if (!result.exact) continue;
        ++exact;
        const int32_t expected = TableValue(position);
        EXPECT_EQ(result.value, expected) << Described(position);
    }
    // Most of them are searched to the end within the budget, so the comparison is made.
    EXPECT_GE(exact, 1500);
}

// With the tables, a position they cover is answered exactly at once, and the move chosen
// keeps the value.
TEST(MasterSearchTest, WithTablesItPlaysCoveredPositionsPerfectly) {
    for (const MasterPosition& position : SmallPositions(40, 8, 11)) {
        const MasterResult result = MasterSearch(position, Nodes(100000, &SmallTable()));
        const int32_t expected = TableValue(position);
        ASSERT_TRUE(Legal(position, result.pit));
        EXPECT_TRUE(result.exact);
        EXPECT_EQ(result.value, expected);
        EXPECT_EQ(result.depth, 1);
    }
}

TEST(MasterSearchTest, EveryTrickyPositionGetsALegalMove) {
    struct Case {
        const char* name;
        MasterPosition position;
        int32_t pit;   // 0: any legal pit
        int32_t value; // -1000: not checked
        int64_t maxPositions;
    };
    const Case cases[] = {
        {"one legal move, answered at once", At({20, 0, 0, 0, 0, 0, 14, 6, 6, 6, 6, 7, 7, 0}, 0), 6,
         -1000, 22000},
        {"a capture that leaves Blue without a move ends at 36 : 36",
         At({34, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 36}, 0), 6, 0, 100000},
        {"a capture of the last beans wins", At({33, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 37}, 0), 6,
         -2, 100000},
        {"Blue to move, only pit 12", At({35, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 36}, 6), 12,
         -1000, 22000},
        {"the start, beyond any table", kStart, 0, -1000, 300000},
        {"many beans in one pit", At({10, 30, 0, 1, 0, 0, 0, 0, 3, 0, 0, 2, 0, 26}, 0), 0, -1000,
         300000},
    };
    for (const Case& c : cases) {
        const MasterResult result = MasterSearch(c.position, Nodes(200000));
        EXPECT_TRUE(Legal(c.position, result.pit)) << c.name;
        if (c.pit != 0) {
            EXPECT_EQ(result.pit, c.pit) << c.name;
        }
        if (c.value != -1000) {
            EXPECT_EQ(result.value, c.value) << c.name;
        }
        EXPECT_LE(result.positions, c.maxPositions) << c.name;
        ASSERT_FALSE(result.pv.empty()) << c.name;
        EXPECT_EQ(result.pv.front(), result.pit) << c.name;
    }
}

// Red leads 40 : 20 with 12 beans left. Whatever happens, the endless game is a win for Red,
// and a line that repeats must be worth the stores as they stand, not a loss.
TEST(MasterSearchTest, ACycleWithAWonGameKeepsTheLead) {
    const MasterPosition position = At({40, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 30}, 0);
    const MasterResult result = MasterSearch(position, Nodes(200000));
    ASSERT_TRUE(Legal(position, result.pit));
    EXPECT_TRUE(result.exact);
    EXPECT_EQ(result.value, TableValue(position)); // 10 ahead in the stores
}

// The game before the root counts: Red's only move leads to a position that occurred
// before, so the game goes round for ever and is worth the stores as they stand.
TEST(MasterSearchTest, TheGamesHistoryCountsForRepetitions) {
    const MasterPosition root = At({35, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 35}, 0);
    const MasterPosition afterTheMove = At({35, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 35}, 6);
    MasterOptions options = Nodes(100000);
    options.history = {afterTheMove, At({35, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 35}, 6)};
    const MasterResult with = MasterSearch(root, options);
    const MasterResult without = MasterSearch(root, Nodes(100000));
    const int32_t tableValue = *SmallTable().LookupBoard(root.board, 0);
    ASSERT_NE(tableValue, 0);
    EXPECT_EQ(with.pit, 6);
    EXPECT_EQ(with.value, 0);
    EXPECT_EQ(without.value, tableValue);
}

// Blue, 6 behind with three beans left, can go round in circles or play the game out for the
// same result. The master, playing both sides from here, plays it out: the game ends with a
// side that cannot move, at the value it promised, and not on a repeated position.
TEST(MasterSearchTest, OfACycleAndAFinishWorthTheSameItTakesTheFinish) {
    std::vector<MasterPosition> game{
        At({37, 1, 0, 1, 0, 1, 0, 0, 1, 0, 0, 0, 0, 31}, 0),
        At({37, 1, 0, 1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 31}, 6),
        At({37, 1, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 31}, 0),
        At({37, 1, 0, 0, 1, 0, 1, 0, 0, 1, 0, 0, 0, 31}, 6),
        At({37, 1, 0, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 31}, 0),
        At({37, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 31}, 6),
        At({37, 1, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, 0, 31}, 0),
        At({37, 0, 1, 0, 1, 0, 0, 0, 1, 0, 1, 0, 0, 31}, 6),
        At({37, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 1, 0, 31}, 0),
        At({37, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 1, 0, 31}, 6),
    };
    const MasterResult first = MasterSearch(game.back(), AfterGame(100000, game));
    ASSERT_TRUE(first.exact);
    ASSERT_EQ(first.value, -6);
    // Pit 11 is worth as much, by going round.
    EXPECT_EQ(first.pit, 8);
    for (int32_t ply = 0; ply < 60; ++ply) {
        const MasterPosition& now = game.back();
        if (LegalMoves(now) == 0) break;
        const int32_t pit = MasterSearch(now, AfterGame(100000, game)).pit;
        ASSERT_TRUE(Legal(now, pit));
        const MasterPosition next = After(now, pit);
        const auto repeats = std::count_if(game.begin(), game.end(), [&](const MasterPosition& p) {
            return p.board == next.board && p.moverOffset == next.moverOffset;
        });
        ASSERT_LT(repeats, 2) << "a position came round for the third time at ply " << ply;
        game.push_back(next);
    }
    const MasterPosition& end = game.back();
    ASSERT_EQ(LegalMoves(end), 0);
    // Blue's view: the side that cannot move loses what is left to the other side.
    int32_t left = 0;
    for (int32_t slot = 1; slot <= kPitCount; ++slot)
        left += end.board[slot];
    const int32_t blueMinusRed =
        end.board[kBlueStore] - end.board[kRedStore] + (end.moverOffset == 0 ? left : -left);
    EXPECT_EQ(blueMinusRed, -6);
}

// One ply deep, Red's pit 6 would take the 2 beans of pit 7, but Blue's pit 12 then takes
// the 4 beans it makes in pit 2 (and pit 1 stops the chain at 3): the captures in reach
// beyond the depth are played out, so the master keeps its beans instead.
TEST(MasterSearchTest, BeyondTheDepthTheCapturesInReachArePlayedOut) {
    const MasterPosition position = At({32, 2, 3, 0, 0, 0, 1, 1, 0, 0, 0, 0, 2, 31}, 0);
    MasterOptions options = AllMoveValues(0);
    options.maxDepth = 1;
    const MasterResult result = MasterSearch(position, options);
    EXPECT_EQ(result.moveValues[5], 1 + 2 - 4);
    EXPECT_NE(result.pit, 6);
    EXPECT_EQ(result.value, 1);
    EXPECT_FALSE(result.exact);
}

TEST(MasterSearchTest, ABudgetInPositionsGivesTheSameAnswerEveryTime) {
    for (const int64_t budget : {5000, 60000}) {
        const MasterResult first = MasterSearch(kStart, Nodes(budget));
        const MasterResult second = MasterSearch(kStart, Nodes(budget));
        EXPECT_EQ(first.pit, second.pit);
        EXPECT_EQ(first.value, second.value);
        EXPECT_EQ(first.positions, second.positions);
        EXPECT_EQ(first.pv, second.pv);
        EXPECT_EQ(first.depth, second.depth);
        EXPECT_GT(first.depth, 2);
    }
}

TEST(MasterSearchTest, AllMoveValuesRateEveryPitExactly) {
    const MasterPosition position = SmallPositions(1, 8, 3).front();
    const MasterResult result = MasterSearch(position, AllMoveValues(2000000));
    ASSERT_TRUE(result.exact);
    for (int32_t i = 0; i < 6; ++i) {
        const int32_t pit = position.moverOffset + 1 + i;
        if (position.board[pit] == 0) {
            EXPECT_EQ(result.moveValues[i], kNoMoveValue);
            continue;
        }
        EXPECT_LE(result.moveValues[i], result.value);
        if (pit == result.pit) {
            EXPECT_EQ(result.moveValues[i], result.value);
        }
    }
}

// Cut short by its budget, the search still lists the chosen move as the best one.
TEST(MasterSearchTest, AllMoveValuesAgreeWithTheChosenMoveWhenCutShort) {
    for (int64_t nodes : {3000, 20000, 150000}) {
        const MasterResult result = MasterSearch(kStart, AllMoveValues(nodes));
        ASSERT_FALSE(result.exact) << nodes;
        ASSERT_GE(result.pit, 1) << nodes;
        EXPECT_EQ(result.moveValues[static_cast<size_t>(result.pit - 1)], result.value) << nodes;
        for (int32_t value : result.moveValues)
            EXPECT_LE(value, result.value) << nodes;
        EXPECT_EQ(result.pv.front(), result.pit) << nodes;
    }
}

TEST(MasterSearchTest, TheHookEndsTheSearchWithAMove) {
    int32_t calls = 0;
    MasterOptions options;
    options.milliseconds = 60000;
    const MasterResult result = MasterSearch(kStart, StoppedAtTheThirdCall(options, calls));
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(Legal(kStart, result.pit));
}

TEST(MasterSearchTest, NoMoveAndBadPositionsGetNoPit) {
    const MasterResult noMove =
        MasterSearch(At({30, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 40}, 0), Nodes(1000));
    EXPECT_EQ(noMove.pit, 0);
    EXPECT_EQ(noMove.value, -12);
    EXPECT_TRUE(noMove.exact);
    const MasterResult negative =
        MasterSearch(At({30, -1, 1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 40}, 0), Nodes(1000));
    EXPECT_EQ(negative.pit, 0);
}

// A damaged table file is refused; the master then answers without tables.
TEST(MasterSearchTest, ADamagedTableFileLeavesTheMasterPlaying) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("grubix-master-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "tables.tbl").string();
    ASSERT_TRUE(SmallTable().Save(path));
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
    const std::optional<EndgameTable> loaded = EndgameTable::Load(path);
    std::filesystem::remove_all(folder);
    EXPECT_FALSE(loaded.has_value());
    const MasterPosition position = SmallPositions(1, 8, 5).front();
    const MasterResult result = MasterSearch(position, Nodes(50000, loaded ? &*loaded : nullptr));
    EXPECT_TRUE(Legal(position, result.pit));
}

// The value the tables give to playing `pit` from a position they cover: the stores after the
// move, seen from the mover, less what the other side still gets.
int32_t TableMoveValue(const MasterPosition& position, int32_t pit) {
    return -TableValue(After(position, pit));
}

// On two threads sharing one table, every value called exact is still the tables' value, and
// the move chosen is worth it (of several moves of that value, any may come).
TEST(MasterSearchTest, OnTwoThreadsEveryExactValueAndMoveIsTheTables) {
    std::mt19937 random(31);
    int32_t exact = 0;
    for (int32_t n = 0; n < 400; ++n) {
        const int32_t beans = std::uniform_int_distribution<int32_t>(2, kTableBeans)(random);
        const MasterPosition position = SmallPositions(1, beans, random()).front();
        const MasterResult result = MasterSearch(position, OnThreads(2, 20000));
        ASSERT_TRUE(Legal(position, result.pit));
        if (!result.exact) continue;
        ++exact;
        const int32_t expected = TableValue(position);
        EXPECT_EQ(result.value, expected) << Described(position);
        EXPECT_EQ(TableMoveValue(position, result.pit), expected)
            << Described(position) << " pit " << result.pit;
    }
    EXPECT_GE(exact, 300);
}

// Beyond the tables: where two threads prove a value, one thread proves the same.
TEST(MasterSearchTest, OnTwoThreadsExactValuesBeyondTheTablesAreOneThreads) {
    int32_t compared = 0;
    for (const MasterPosition& position : SmallPositions(12, 16, 41)) {
        const MasterResult two = MasterSearch(position, OnThreads(2, 150000, &SmallTable()));
        const MasterResult one = MasterSearch(position, OnThreads(1, 150000, &SmallTable()));
        ASSERT_TRUE(Legal(position, two.pit));
        if (!two.exact || !one.exact) continue;
        ++compared;
        EXPECT_EQ(two.value, one.value);
    }
    EXPECT_GE(compared, 8);
}

// The budget in positions counts the helpers' positions too: two threads stop at about the
// same total as one.
TEST(MasterSearchTest, OnTwoThreadsTheBudgetCountsEveryThreadsPositions) {
    for (const int64_t budget : {20000, 200000}) {
        const MasterResult result = MasterSearch(kStart, OnThreads(2, budget));
        EXPECT_FALSE(result.exact);
        EXPECT_GE(result.positions, budget);
        EXPECT_LE(result.positions, budget + budget / 10 + 10000) << budget;
        EXPECT_TRUE(Legal(kStart, result.pit));
        EXPECT_GT(result.depth, 2);
    }
}

// The hook is called on the calling thread only, and its stop ends every thread.
TEST(MasterSearchTest, OnFourThreadsTheHookStopsThemAllFromTheCallingThread) {
    int32_t calls = 0;
    bool elsewhere = false;
    const std::thread::id caller = std::this_thread::get_id();
    MasterOptions options = StoppedAtTheThirdCall(OnThreads(4, 0), calls);
    options.hook = [&elsewhere, caller, stop = options.hook] {
        elsewhere = elsewhere || std::this_thread::get_id() != caller;
        return stop();
    };
    const MasterResult result = MasterSearch(kStart, options);
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(elsewhere);
    EXPECT_TRUE(Legal(kStart, result.pit));
}

} // namespace
} // namespace grubix
