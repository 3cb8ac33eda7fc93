// Guards the keep file of the solver's bounds: what is saved comes back bound for bound, a
// solve stopped and resumed from it ends as a fresh one does with fewer positions, and a
// file that is damaged, cut short or not a keep file is refused before any of it is used.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/master/solver.h"
#include "engine/master/solver_keep_file.h"
#include "engine/master/solver_table.h"
#include "engine/tables/endgame_table.h"
#include "engine/tables/table_file.h"
#include "support/engine/temp_folder.h"

namespace grubix {
namespace {

constexpr int32_t kSolverTableBeans = 6;
constexpr int64_t kMegabytes = 2;

const EndgameTable& SolverTables() {
    static const std::optional<EndgameTable> table = EndgameTable::Build(kSolverTableBeans);
    return *table;
}

// 16 beans in the pits, well above the solver's tables; one thread solves it the same way
// every time, its bounds narrowing five times.
const MasterPosition kPosition{{28, 2, 1, 3, 0, 2, 1, 0, 2, 1, 1, 2, 1, 28}, 0};

SolverOptions Options(SolverTable& bounds) {
    SolverOptions options;
    options.threads = 1;
    options.table = &SolverTables();
    options.bounds = &bounds;
    return options;
}

// The keys of the proven bounds in `table`.
std::vector<uint64_t> ProvenKeys(const SolverTable& table) {
    std::vector<uint64_t> keys;
    for (uint64_t slot = 0; slot < table.SlotCount(); ++slot) {
        uint64_t key = 0;
        SolverEntry entry;
        if (table.ProvenAt(slot, key, entry)) keys.push_back(key);
    }
    return keys;
}

TEST(SolverKeepFile, EveryProvenBoundComesBackAndNoNoteOfAnUndecidedTest) {
    const TempFolder folder;
    SolverTable solved(kMegabytes);
    ASSERT_TRUE(Solve(kPosition, Options(solved)).solved);
    const std::vector<uint64_t> keys = ProvenKeys(solved);
    ASSERT_GT(keys.size(), 1000u);
    uint64_t saved = 0;
    std::string problem;
    ASSERT_TRUE(SaveKeepFile(solved, folder / "bounds.keep", saved, problem)) << problem;
    EXPECT_EQ(saved, keys.size());
    EXPECT_FALSE(std::filesystem::exists(folder / "bounds.keep.tmp"));

    // Into a table of the same size and into a larger one.
    for (const int64_t megabytes : {kMegabytes, 4 * kMegabytes}) {
        SolverTable read(megabytes);
        uint64_t entries = 0;
        ASSERT_TRUE(LoadKeepFile(read, folder / "bounds.keep", entries, problem)) << problem;
        EXPECT_EQ(entries, saved);
        int32_t notes = 0;
        for (const uint64_t key : keys) {
            SolverEntry before, after;
            ASSERT_TRUE(solved.Probe(key, before));
            ASSERT_TRUE(read.Probe(key, after)) << megabytes << " MiB";
            EXPECT_EQ(after.lower, before.lower);
            EXPECT_EQ(after.upper, before.upper);
            EXPECT_EQ(after.move, before.move);
            EXPECT_EQ(after.work, before.work);
            EXPECT_EQ(after.undecidedTest, 0);
            EXPECT_EQ(after.undecidedDepth, 0);
            notes += before.undecidedTest != 0;
        }
        EXPECT_GT(notes, 0) << "no note of an undecided test to leave out";
    }
}

TEST(SolverKeepFile, AResumedSolveEndsAsAFreshOneWithFewerPositions) {
    const TempFolder folder;
    SolverTable freshTable(kMegabytes);
    const SolverResult fresh = Solve(kPosition, Options(freshTable));
    ASSERT_TRUE(fresh.solved);

    // Stopped once its bounds narrowed three times, as Ctrl+C would.
    SolverTable first(kMegabytes);
    std::atomic<bool> stop{false};
    int32_t narrowed = 0;
    SolverOptions stopping = Options(first);
    stopping.stop = &stop;
    stopping.progress = [&](const SolverResult&) { stop = ++narrowed == 3; };
    const SolverResult stopped = Solve(kPosition, stopping);
    ASSERT_FALSE(stopped.solved);
    ASSERT_LE(stopped.lower, fresh.value);
    ASSERT_GE(stopped.upper, fresh.value);
    uint64_t entries = 0;
    std::string problem;
    ASSERT_TRUE(SaveKeepFile(first, folder / "bounds.keep", entries, problem)) << problem;

    SolverTable second(kMegabytes);
    ASSERT_TRUE(LoadKeepFile(second, folder / "bounds.keep", entries, problem)) << problem;
    std::optional<SolverResult> firstProgress;
    SolverOptions resuming = Options(second);
    resuming.progress = [&](const SolverResult& progress) {
        if (!firstProgress) firstProgress = progress;
    };
    const SolverResult resumed = Solve(kPosition, resuming);
    ASSERT_TRUE(resumed.solved);
    EXPECT_EQ(resumed.value, fresh.value);
    EXPECT_LT(resumed.positions, fresh.positions);
    // It goes on from the bounds proven before the stop.
    ASSERT_TRUE(firstProgress);
    EXPECT_GE(firstProgress->lower, stopped.lower);
    EXPECT_LE(firstProgress->upper, stopped.upper);
}

std::string Bytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(SolverKeepFile, ADamagedShortOrForeignFileIsRefusedBeforeAnyOfItIsUsed) {
    const TempFolder folder;
    SolverTable solved(kMegabytes);
    Solve(kPosition, Options(solved));
    uint64_t entries = 0;
    std::string problem;
    ASSERT_TRUE(SaveKeepFile(solved, folder / "good.keep", entries, problem)) << problem;
    const std::string good = Bytes(folder / "good.keep");
    constexpr size_t kHeader = 40;
    ASSERT_EQ(good.size(), kHeader + 16 * entries);
    ASSERT_TRUE(SolverTables().Save(folder / "tables.tbl"));

    // An entry no search stores (lower above upper) under a checksum that matches it.
    std::string unsound = good;
    unsound[kHeader + 8] = 10;
    unsound[kHeader + 9] = 5;
    const uint64_t checksum = TableChecksum(
        reinterpret_cast<const int8_t*>(unsound.data() + kHeader), unsound.size() - kHeader);
    unsound.replace(32, 8, reinterpret_cast<const char*>(&checksum), 8);

    std::string flipped = good;
    flipped[kHeader + 16 * (entries / 2) + 3] ^= 0x20;
    std::string otherVersion = good;
    otherVersion[8] = 2;
    struct Case {
        const char* name;
        std::string bytes;
        const char* problem;
    };
    const Case cases[] = {
        {"a flipped byte", flipped, "checksum does not match"},
        {"cut short", good.substr(0, good.size() - 7), "truncated"},
        {"a byte more", good + "x", "longer than its header says"},
        {"only part of the header", good.substr(0, 20), "truncated header"},
        {"empty", "", "truncated header"},
        {"an endgame table", Bytes(folder / "tables.tbl"), "not a keep file of the solver"},
        {"another version", otherVersion, "other version"},
        {"an unsound entry", unsound, "an entry is not a proven bound"},
    };
    for (const Case& c : cases) {
        Write(folder / "bad.keep", c.bytes);
        SolverTable table(kMegabytes);
        problem.clear();
        EXPECT_FALSE(LoadKeepFile(table, folder / "bad.keep", entries, problem)) << c.name;
        EXPECT_EQ(problem, c.problem) << c.name;
        EXPECT_TRUE(ProvenKeys(table).empty()) << c.name << ": read in part";
    }
    SolverTable table(kMegabytes);
    EXPECT_FALSE(LoadKeepFile(table, folder / "missing.keep", entries, problem));
}

} // namespace
} // namespace grubix
