// Guards the endgame tables: every value up to eight beans agrees with a solver written here
// in another way (an explicit graph of the game and one retrograde analysis per threshold,
// with counters), play that never ends counts for nobody, and damaged files are refused.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "engine/rules/rules.h"
#include "engine/tables/endgame_table.h"
#include "support/engine/temp_folder.h"

namespace grubix {
namespace {

constexpr int32_t kSolverBeans = 8;

// Every arrangement of at most `beans` beans in the twelve pits.
void Arrangements(int32_t beans, int32_t pit, TablePits& pits, std::vector<TablePits>& out) {
    if (pit == 12) {
        out.push_back(pits);
        return;
    }
    for (int32_t count = 0; count <= beans; ++count) {
        pits[pit] = static_cast<int8_t>(count);
        Arrangements(beans - count, pit + 1, pits, out);
    }
    pits[pit] = 0;
}

struct Move {
    int32_t child;
    int32_t captured;
};

// The game as a graph, moves played by the game's own rules with Red to move.
struct GameGraph {
    std::vector<TablePits> positions;
    std::map<TablePits, int32_t> ids;
    std::vector<std::vector<Move>> moves;
    std::vector<int32_t> beans;

    explicit GameGraph(int32_t maxBeans) {
        TablePits pits{};
        Arrangements(maxBeans, 0, pits, positions);
        for (int32_t id = 0; id < static_cast<int32_t>(positions.size()); ++id)
            ids[positions[id]] = id;
        for (const TablePits& position : positions) {
            int32_t sum = 0;
            for (const int8_t pit : position)
                sum += pit;
            beans.push_back(sum);
            std::vector<Move>& list = moves.emplace_back();
            for (int32_t pit = 1; pit <= 6; ++pit) {
                if (position[pit - 1] == 0) continue;
                GameState game;
                for (int32_t i = 0; i < 12; ++i)
                    game.Board[i + 1] = position[i];
                game.Depth = 1;
                SowForSearch(game, pit);
                TablePits child{};
                for (int32_t i = 0; i < 12; ++i)
                    child[i] = static_cast<int8_t>(game.Board[(i + 6) % 12 + 1]);
                list.push_back({ids.at(child), game.Board[kRedStore]});
            }
        }
    }
};

// Values of all positions: for each number of beans n (smallest first) and each threshold t,
// the positions where the side to move forces at least +t and those where it is held to at
// most -t, grown from the certain cases by counting, for each position, the moves not yet
// known to lose by t.
std::vector<int32_t> SolveByThresholds(const GameGraph& graph) {
    const int32_t count = static_cast<int32_t>(graph.positions.size());
    std::vector<int32_t> value(count, 0);
    std::vector<std::vector<int32_t>> predecessors(count);
    for (int32_t id = 0; id < count; ++id)
        for (const Move& move : graph.moves[id])
            if (move.captured == 0) predecessors[move.child].push_back(id);
    int32_t maxBeans = 0;
    for (const int32_t b : graph.beans)
        maxBeans = std::max(maxBeans, b);

    for (int32_t n = 0; n <= maxBeans; ++n) {
        std::vector<int32_t> layer;
        for (int32_t id = 0; id < count; ++id)
            if (graph.beans[id] == n) layer.push_back(id);
        std::vector<int32_t> wins(count, 0), losses(count, 0);
        for (int32_t t = 1; t <= n; ++t) {
            std::vector<char> inWin(count, 0), inLoss(count, 0);
            std::vector<int32_t> open(count, 0);
            std::vector<int32_t> queue;
            for (const int32_t id : layer) {
                bool win = false;
                for (const Move& move : graph.moves[id]) {
                    if (move.captured == 0) {
                        ++open[id];
                    } else {
                        const int32_t result = move.captured - value[move.child];
                        win = win || result >= t;
                        if (result > -t) ++open[id];
                    }
                }
                if (graph.moves[id].empty()) open[id] = n >= t ? 0 : 1;
                if (win) {
                    inWin[id] = 1;
                    queue.push_back(id);
                } else if (open[id] == 0) {
                    inLoss[id] = 1;
                    queue.push_back(id);
                }
            }
            while (!queue.empty()) {
                const int32_t id = queue.back();
                queue.pop_back();
                for (const int32_t parent : predecessors[id]) {
                    if (inWin[parent] || inLoss[parent]) continue;
                    if (inLoss[id]) {
                        inWin[parent] = 1;
                        queue.push_back(parent);
                    } else if (--open[parent] == 0) {
                        inLoss[parent] = 1;
                        queue.push_back(parent);
                    }
                }
            }
            for (const int32_t id : layer) {
                if (inWin[id]) wins[id] = t;
                if (inLoss[id]) losses[id] = t;
            }
        }
        for (const int32_t id : layer)
            value[id] = wins[id] > 0 ? wins[id] : -losses[id];
    }
    return value;
}

class EndgameTableTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        graph_ = new GameGraph(kSolverBeans);
        solved_ = new std::vector<int32_t>(SolveByThresholds(*graph_));
        table_ = new std::optional<EndgameTable>(EndgameTable::Build(kSolverBeans));
    }
    static void TearDownTestSuite() {
        delete graph_;
        delete solved_;
        delete table_;
    }

    std::string Saved() {
        const std::string path = folder_ / "tables.tbl";
        EXPECT_TRUE((*table_)->Save(path));
        return path;
    }

    static GameGraph* graph_;
    static std::vector<int32_t>* solved_;
    static std::optional<EndgameTable>* table_;
    const TempFolder folder_; // of its own, removed with the test
};

GameGraph* EndgameTableTest::graph_ = nullptr;
std::vector<int32_t>* EndgameTableTest::solved_ = nullptr;
std::optional<EndgameTable>* EndgameTableTest::table_ = nullptr;

TEST_F(EndgameTableTest, AgreesWithTheSolverOnEveryPositionUpToEightBeans) {
    ASSERT_TRUE(table_->has_value());
    ASSERT_EQ((*table_)->Size(), graph_->positions.size());
    int32_t mismatches = 0;
    for (size_t id = 0; id < graph_->positions.size(); ++id) {
        const std::optional<int32_t> value = (*table_)->Lookup(graph_->positions[id]);
        ASSERT_TRUE(value.has_value());
        if (*value != (*solved_)[id] && ++mismatches <= 5)
            ADD_FAILURE() << "position " << id << ": table " << *value << ", solver "
                          << (*solved_)[id];
    }
    EXPECT_EQ(mismatches, 0);
}

// Positions where neither side can force a capture and play goes round for ever: the beans
// left count for nobody, so the value is 0 although moves are possible.
TEST_F(EndgameTableTest, EndlessPlayIsWorthNothing) {
    int32_t endless = 0;
    for (size_t id = 0; id < graph_->positions.size(); ++id) {
        if ((*solved_)[id] != 0 || graph_->beans[id] == 0 || graph_->moves[id].empty()) continue;
        bool anyCapture = false;
        for (const Move& move : graph_->moves[id])
            anyCapture = anyCapture || move.captured > 0;
        if (anyCapture) continue;
        ++endless;
        EXPECT_EQ((*table_)->Lookup(graph_->positions[id]), 0);
    }
    EXPECT_GT(endless, 100);
}

TEST_F(EndgameTableTest, KnownValues) {
    struct Case {
        const char* name;
        TablePits pits;
        int32_t value;
    };
    const Case cases[] = {
        {"no bean anywhere", {}, 0},
        {"the side to move cannot move", {0, 0, 0, 0, 0, 0, 3, 0, 1, 0, 0, 0}, -4},
        {"a capture of two ends it", {0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0}, 2},
        // The lone bean walks into the other row, which then leaves the mover with nothing.
        {"two lone beans", {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}, -2},
    };
    for (const Case& c : cases)
        EXPECT_EQ((*table_)->Lookup(c.pits), c.value) << c.name;
}

TEST_F(EndgameTableTest, LooksUpOnlyWhatItCovers) {
    const TablePits nine = {9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_FALSE((*table_)->Lookup(nine).has_value());
    const TablePits negative = {-1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_FALSE((*table_)->Lookup(negative).has_value());
    // Blue to move sees its own row first.
    const BoardSlots board = {30, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 40};
    EXPECT_EQ((*table_)->LookupBoard(board, 6),
              (*table_)->Lookup(TablePits{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ((*table_)->LookupBoard(board, 0), 2);
}

TEST_F(EndgameTableTest, SavedFileReadsBackTheSame) {
    const std::optional<EndgameTable> loaded = EndgameTable::Load(Saved());
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->MaxBeans(), kSolverBeans);
    for (size_t id = 0; id < graph_->positions.size(); id += 97)
        EXPECT_EQ(loaded->Lookup(graph_->positions[id]), (*table_)->Lookup(graph_->positions[id]));
}

TEST_F(EndgameTableTest, DamagedFilesAreRefused) {
    const std::string path = Saved();
    const auto size = std::filesystem::file_size(path);
    struct Damage {
        const char* name;
        std::function<void(std::fstream&)> apply;
        bool truncate;
    };
    const auto flipAt = [](std::streamoff offset) {
        return [offset](std::fstream& file) {
            file.seekg(offset);
            const char c = static_cast<char>(file.get());
            file.seekp(offset);
            file.put(static_cast<char>(c ^ 0x01));
        };
    };
    const Damage damages[] = {
        {"a value changed", flipAt(static_cast<std::streamoff>(size) - 10), false},
        {"the magic changed", flipAt(0), false},
        {"the version changed", flipAt(8), false},
        {"the bean count changed", flipAt(12), false},
        {"truncated", nullptr, true},
    };
    for (const Damage& damage : damages) {
        const std::string copy = folder_ / "damaged.tbl";
        std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing);
        if (damage.truncate) {
            std::filesystem::resize_file(copy, size - 1);
        } else {
            std::fstream file(copy, std::ios::in | std::ios::out | std::ios::binary);
            damage.apply(file);
        }
        std::string problem;
        EXPECT_FALSE(EndgameTable::Load(copy, &problem).has_value()) << damage.name;
        EXPECT_FALSE(problem.empty()) << damage.name;
    }
    {
        std::ofstream longer(path, std::ios::app | std::ios::binary);
        longer.put(0);
    }
    EXPECT_FALSE(EndgameTable::Load(path).has_value()) << "one byte too many";
    EXPECT_FALSE(EndgameTable::Load(folder_ / "missing.tbl").has_value());
}

// The values are read straight from the file, so every one of them counts: a change in the
// very last value is caught by the checksum, and a value no position can have is refused even
// when the checksum was made to fit it.
TEST_F(EndgameTableTest, EveryValueOfTheFileIsChecked) {
    const std::string path = Saved();
    const auto size = static_cast<std::streamoff>(std::filesystem::file_size(path));
    const std::streamoff checksumAt = 24; // after magic, version, bean count and value count
    const std::streamoff valuesAt = 32;
    // FNV-1a over the values, as written into the header.
    const auto checksumOf = [&](std::fstream& file) {
        uint64_t hash = 14695981039346656037ull;
        file.seekg(valuesAt);
        for (std::streamoff at = valuesAt; at < size; ++at) {
            hash ^= static_cast<uint8_t>(file.get());
            hash *= 1099511628211ull;
        }
        return hash;
    };
    struct Damage {
        const char* name;
        std::streamoff at;
        bool newChecksum;
        int8_t value; // 0: the old value moved by one, still a possible value
    };
    const Damage damages[] = {
        {"the last value changed", size - 1, false, 0},
        {"the first value changed", valuesAt, false, 0},
        {"a value of 100 with a checksum that fits", size - 1, true, 100},
        {"a value of -9 with a checksum that fits", valuesAt + 1000, true, -9},
    };
    for (const Damage& damage : damages) {
        const std::string copy = folder_ / "damaged.tbl";
        std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing);
        {
            std::fstream file(copy, std::ios::in | std::ios::out | std::ios::binary);
            file.seekg(damage.at);
            const auto old = static_cast<int8_t>(file.get());
            const int8_t value =
                damage.value != 0 ? damage.value : static_cast<int8_t>(old > 0 ? old - 1 : old + 1);
            file.seekp(damage.at);
            file.put(static_cast<char>(value));
            if (damage.newChecksum) {
                const uint64_t checksum = checksumOf(file);
                file.clear();
                file.seekp(checksumAt);
                file.write(reinterpret_cast<const char*>(&checksum), sizeof checksum);
            }
        }
        std::string problem;
        EXPECT_FALSE(EndgameTable::Load(copy, &problem).has_value()) << damage.name;
        EXPECT_FALSE(problem.empty()) << damage.name;
    }
    // The same rewriting of the checksum without a damaged value leaves a good file.
    {
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        const uint64_t checksum = checksumOf(file);
        file.clear();
        file.seekp(checksumAt);
        file.write(reinterpret_cast<const char*>(&checksum), sizeof checksum);
    }
    EXPECT_TRUE(EndgameTable::Load(path).has_value());
}

} // namespace
} // namespace grubix
