// Guards grubix-engine's puzzle commands: the same seed writes the same set, the margins
// written are the tables' and the check's, the check finds a forged answer and agrees with
// every shipped puzzle, and without tables or with bad arguments nothing is written.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "engine/records/puzzle.h"
#include "engine/tables/endgame_table.h"
#include "support/engine/release_build.h"
#include "support/engine/shipped_puzzles.h"
#include "support/engine/temp_folder.h"

namespace grubix {
namespace {

struct ProgramRun {
    int status = -1;
    std::string output;
};

// Runs `program` with `arguments`, its standard output (and error) caught in `folder`.
ProgramRun RunProgram(const std::string& program, const std::string& arguments,
                      const TempFolder& folder, const std::string& environment = "") {
    const std::string out = folder / "output";
    const int raw = std::system(
        (environment + " '" + program + "' " + arguments + " > '" + out + "' 2>&1 < /dev/null")
            .c_str());
    ProgramRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ostringstream text;
    text << std::ifstream(out).rdbuf();
    run.output = text.str();
    std::remove(out.c_str());
    return run;
}

// Outside the tables the Release tool rates every position after each move with a master
// search of its own that has to end exact (about a minute: too long for the sanitizers).
TEST(ShippedPuzzles, TheMasterAgreesWithEveryPuzzle) {
    const std::string release = ReleaseFolder();
    if (release.empty())
        GTEST_SKIP() << "needs the Release build with its endgame tables in $GRUBIX_RELEASE_DIR";
    const TempFolder folder;
    const ProgramRun run =
        RunProgram(release + "/grubix-engine", "check-puzzles '" + ShippedSetPath() + "'", folder);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(": 0 faults"), std::string::npos) << run.output;
}

TEST(PuzzleTool, TheSameSeedWritesTheSameSetAndTheCheckFindsAForgedAnswer) {
    const std::string release = ReleaseFolder();
    if (release.empty())
        GTEST_SKIP() << "needs the Release build with its endgame tables in $GRUBIX_RELEASE_DIR";
    const std::string tool = release + "/grubix-engine";
    const TempFolder folder;
    const auto read = [](const std::string& path) {
        std::ostringstream text;
        text << std::ifstream(path, std::ios::binary).rdbuf();
        return text.str();
    };
    ASSERT_EQ(RunProgram(tool, "puzzles 12 '" + folder / "a.txt" + "' --seed 9", folder).status, 0);
    ASSERT_EQ(RunProgram(tool, "puzzles 12 '" + folder / "b.txt" + "' --seed 9", folder).status, 0);
    ASSERT_EQ(RunProgram(tool, "puzzles 12 '" + folder / "c.txt" + "' --seed 10", folder).status,
              0);
    const std::string written = read(folder / "a.txt");
    EXPECT_EQ(read(folder / "b.txt"), written);
    EXPECT_NE(read(folder / "c.txt"), written);
    std::vector<Puzzle> puzzles;
    ASSERT_EQ(ParsePuzzleSet(written, puzzles), std::nullopt);
    EXPECT_EQ(puzzles.size(), 12u);
    const ProgramRun check = RunProgram(tool, "check-puzzles '" + folder / "a.txt" + "'", folder);
    EXPECT_EQ(check.status, 0) << check.output;

    // The same puzzles with one answer moved to another legal pit, one value off by one and
    // one margin a bean wider.
    puzzles[3].BestPit = [&] {
        for (int32_t pit = puzzles[3].Position.MoverOffset + 1;; ++pit)
            if (pit != puzzles[3].BestPit && puzzles[3].Position.Board[pit] != 0) return pit;
    }();
    puzzles[7].Value += 1;
    puzzles[10].Margin += 1;
    std::ofstream(folder / "forged.txt", std::ios::binary) << PuzzleSetText(puzzles);
    const ProgramRun forged =
        RunProgram(tool, "check-puzzles '" + folder / "forged.txt" + "'", folder);
    EXPECT_EQ(forged.status, 1);
    EXPECT_NE(forged.output.find("puzzle 4 "), std::string::npos) << forged.output;
    EXPECT_NE(forged.output.find("puzzle 8 "), std::string::npos) << forged.output;
    EXPECT_NE(forged.output.find("puzzle 11 "), std::string::npos) << forged.output;
    EXPECT_NE(forged.output.find(": 3 faults"), std::string::npos) << forged.output;

    // At most two of one difficulty: the set has to reach further for the rest.
    ASSERT_EQ(RunProgram(tool,
                         "puzzles 8 '" + folder / "d.txt" + "' --seed 9 --most-per-difficulty 2",
                         folder)
                  .status,
              0);
    std::vector<Puzzle> capped;
    ASSERT_EQ(ParsePuzzleSet(read(folder / "d.txt"), capped), std::nullopt);
    ASSERT_EQ(capped.size(), 8u);
    std::map<int32_t, int32_t> perDifficulty;
    for (const Puzzle& puzzle : capped)
        EXPECT_LE(++perDifficulty[puzzle.Difficulty], 2) << PuzzleLine(puzzle);
}

// The values and margins the generator writes, checked by the tables themselves and by the
// check's own searches, on a set from seed 9 that takes up to ten puzzles of one difficulty:
// among them positions whose best move comes after the second best in the row.
TEST(PuzzleTool, TheMarginsWrittenAreTheTablesAndTheChecks) {
    const std::string release = ReleaseFolder();
    if (release.empty())
        GTEST_SKIP() << "needs the Release build with its endgame tables in $GRUBIX_RELEASE_DIR";
    std::string problem;
    const std::optional<EndgameTable> table =
        EndgameTable::Load(release + "/" + kEndgameTableFileName, &problem);
    ASSERT_TRUE(table) << problem;
    const TempFolder folder;
    ASSERT_EQ(
        RunProgram(release + "/grubix-engine",
                   "puzzles 20 '" + folder / "set.txt" + "' --seed 9 --most-per-difficulty 10",
                   folder)
            .status,
        0);
    std::vector<Puzzle> puzzles;
    ASSERT_EQ(LoadPuzzleSet(folder / "set.txt", puzzles), std::nullopt);
    ASSERT_EQ(puzzles.size(), 20u);
    EXPECT_GE(CheckByTheTables(puzzles, *table), 8);
    const ProgramRun check = RunProgram(release + "/grubix-engine",
                                        "check-puzzles '" + folder / "set.txt" + "'", folder);
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_NE(check.output.find(": 0 faults"), std::string::npos) << check.output;
}

TEST(PuzzleTool, WithoutTablesOrWithBadArgumentsNothingIsWritten) {
    const TempFolder folder;
    const std::string target = folder / "set.txt";
    const std::string noTables = "GRUBIX_ENDGAME_TABLE='" + folder / "none.tbl" + "'";
    EXPECT_EQ(RunProgram(GRUBIX_ENGINE_TOOL, "puzzles 3 '" + target + "'", folder, noTables).status,
              1);
    EXPECT_EQ(
        RunProgram(GRUBIX_ENGINE_TOOL, "check-puzzles '" + target + "'", folder, noTables).status,
        1);
    for (const std::string bad :
         {"puzzles", "puzzles 0 x", "puzzles 3", "puzzles x y", "puzzles 3 x --seed",
          "puzzles 3 x --depth 2", "puzzles 3 x --most-per-difficulty 0", "check-puzzles"})
        EXPECT_EQ(RunProgram(GRUBIX_ENGINE_TOOL, bad, folder, noTables).status, 2) << bad;
    EXPECT_NE(access(target.c_str(), F_OK), 0);
}

} // namespace
} // namespace grubix
