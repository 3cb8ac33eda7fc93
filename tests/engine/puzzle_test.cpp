// Guards the puzzles: their line format and its refusals, the generator's reproducible
// output, and the set that comes with the game, every puzzle of which must have exactly one
// best move by at least two beans with the value and margin it names.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "engine/records/puzzle.h"
#include "engine/records/solved_puzzles.h"
#include "engine/rules/rules.h"
#include "engine/tables/endgame_table.h"
#include "table_move_value.h"
#include "temp_folder.h"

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

// The Release build's folder, where its tool and its full endgame tables are; empty without.
std::string ReleaseFolder() {
    const char* release = std::getenv("GRUBIX_RELEASE_DIR");
    if (release == nullptr) return "";
    const std::string folder = release;
    if (access((folder + "/grubix-engine").c_str(), X_OK) != 0 ||
        access((folder + "/" + kEndgameTableFileName).c_str(), R_OK) != 0)
        return "";
    return folder;
}

std::string ShippedSetPath() {
    const char* source = std::getenv("GRUBIX_SOURCE_DIR");
    return std::string(source != nullptr ? source : ".") + "/data/" + kPuzzleSetFileName;
}

constexpr int32_t kNone = -1000;
const std::string kLine = "R 20 0 0 3 1 0 2 1 1 0 0 0 4 40 4 -16 4 3";

TEST(Puzzle, ALineReadsAndWritesBackUnchanged) {
    Puzzle puzzle;
    ASSERT_EQ(ParsePuzzleLine(kLine, puzzle), std::nullopt);
    EXPECT_EQ(puzzle.Position.MoverOffset, 0);
    EXPECT_EQ(puzzle.Position.Board[kBlueStore], 40);
    EXPECT_EQ(puzzle.BestPit, 4);
    EXPECT_EQ(puzzle.Value, -16);
    EXPECT_EQ(puzzle.Margin, 4);
    EXPECT_EQ(puzzle.Difficulty, 3);
    EXPECT_EQ(PuzzleLine(puzzle), kLine);
    Puzzle spaced;
    ASSERT_EQ(ParsePuzzleLine("\t" + kLine + "  \r", spaced), std::nullopt);
    EXPECT_EQ(spaced, puzzle);
    const std::string blue = "B 30 1 0 0 0 0 0 0 0 2 0 3 0 36 11 8 2 12";
    ASSERT_EQ(ParsePuzzleLine(blue, puzzle), std::nullopt);
    EXPECT_EQ(PuzzleLine(puzzle), blue);
}

TEST(Puzzle, ADamagedLineIsRefusedWithItsReason) {
    struct Case {
        std::string line, reason;
    };
    const std::vector<Case> cases = {
        {"R 20 0 0 3 1 0 2 1 1 0 0 0 4 40 4 -16 4", "19 Angaben"},
        {kLine + " 7", "19 Angaben"},
        {"G 20 0 0 3 1 0 2 1 1 0 0 0 4 40 4 -16 4 3", "R oder B"},
        {"R 20 0 0 3 1 0 2 1 1 0 0 0 4 41 4 -16 4 3", "73 Bohnen"},
        {"R 20 0 0 3 1 0 2 1 1 0 0 0 4 40 0 -16 4 3", "Die Mulde „0“"},
        {"R 20 0 0 3 1 0 2 1 1 0 0 0 4 40 13 -16 4 3", "Die Mulde „13“"},
        {"R 20 0 0 3 1 0 2 1 1 0 0 0 4 40 x -16 4 3", "Die Mulde „x“"},
        {"R 20 0 0 3 1 0 2 1 1 0 0 0 4 40 7 -16 4 3", "Mulde 7 gehört BLAU"},
        {"R 20 0 0 3 1 0 2 1 1 0 0 0 4 40 1 -16 4 3", "Mulde 1 ist leer"},
        {"R 20 0 0 3 1 0 2 1 1 0 0 0 4 40 4 73 4 3", "Der Wert „73“"},
        {"R 20 0 0 3 1 0 2 1 1 0 0 0 4 40 4 +5 4 3", "Der Wert „+5“"},
        {"R 20 0 0 3 1 0 2 1 1 0 0 0 4 40 4 -16 1 3", "Der Vorsprung „1“"},
        {"R 20 0 0 3 1 0 2 1 1 0 0 0 4 40 4 -16 4 0", "Die Schwierigkeit „0“"},
        {"R 20 0 0 3 1 0 2 1 1 0 0 0 4 40 4 -16 4 100", "Die Schwierigkeit „100“"},
    };
    for (const Case& c : cases) {
        Puzzle puzzle;
        puzzle.Difficulty = 42;
        const std::optional<std::string> reason = ParsePuzzleLine(c.line, puzzle);
        ASSERT_TRUE(reason) << c.line;
        EXPECT_NE(reason->find(c.reason), std::string::npos) << c.line << ": " << *reason;
        EXPECT_EQ(puzzle.Difficulty, 42) << "refused, yet changed: " << c.line;
    }
}

TEST(Puzzle, ASetSkipsCommentsAndNamesTheLineOfAFault) {
    const std::string set = "# made by hand\n\n" + kLine + "\n   # indented comment\n" + kLine;
    std::vector<Puzzle> puzzles;
    ASSERT_EQ(ParsePuzzleSet(set, puzzles), std::nullopt);
    ASSERT_EQ(puzzles.size(), 2u);
    EXPECT_EQ(PuzzleSetText(puzzles, {"two"}), "# two\n" + kLine + "\n" + kLine + "\n");

    const std::optional<PuzzleSetError> damaged =
        ParsePuzzleSet(kLine + "\n\n" + kLine.substr(0, 30) + "\n" + kLine, puzzles);
    ASSERT_TRUE(damaged);
    EXPECT_EQ(damaged->Line, 3);
    EXPECT_EQ(PuzzleErrorText(*damaged).rfind("Zeile 3: ", 0), 0u) << PuzzleErrorText(*damaged);
    EXPECT_EQ(puzzles.size(), 2u) << "a damaged set leaves the puzzles read before";
    const std::optional<PuzzleSetError> empty = ParsePuzzleSet("# nothing\n\n", puzzles);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Line, 0);
}

TEST(Puzzle, AFileThatCannotBeASetIsRefused) {
    const TempFolder folder;
    std::vector<Puzzle> puzzles;
    EXPECT_TRUE(LoadPuzzleSet(folder / "missing.txt", puzzles));
    EXPECT_TRUE(LoadPuzzleSet(folder.Path(), puzzles));
    {
        std::ofstream big(folder / "big.txt", std::ios::binary);
        for (std::uintmax_t written = 0; written <= kPuzzleSetMaxBytes; written += kLine.size() + 1)
            big << kLine << '\n';
    }
    const std::optional<PuzzleSetError> big = LoadPuzzleSet(folder / "big.txt", puzzles);
    ASSERT_TRUE(big);
    EXPECT_NE(big->Reason.find("4 MiB"), std::string::npos) << big->Reason;
    std::ofstream(folder / "good.txt", std::ios::binary) << kLine << '\n';
    EXPECT_EQ(LoadPuzzleSet(folder / "good.txt", puzzles), std::nullopt);
    EXPECT_EQ(puzzles.size(), 1u);
}

int32_t BeansInPits(const Puzzle& puzzle) {
    int32_t sum = 0;
    for (int32_t pit = 1; pit <= kPitCount; ++pit)
        sum += puzzle.Position.Board[pit];
    return sum;
}

// The list of solved puzzles keeps each readable line once, also those of another edition of
// the set, drops what is damaged, and makes its folder when it is first written.
TEST(SolvedPuzzles, KeepEachReadableLineOnceAndMakeTheirFolder) {
    const TempFolder folder;
    const std::string path = folder / "a/b/solved-puzzles.txt";
    Puzzle first;
    Puzzle second;
    ASSERT_FALSE(ParsePuzzleLine("R 40 1 1 1 1 1 0 0 0 1 1 0 1 24 1 20 4 1", first));
    ASSERT_FALSE(ParsePuzzleLine("B 28 0 0 0 0 0 1 0 0 1 3 0 1 38 9 16 4 2", second));
    SolvedPuzzles solved;
    solved.Load(path); // missing: nothing solved
    EXPECT_EQ(solved.Count(), 0);
    solved.Remember(first);
    ASSERT_TRUE(solved.Save(path));

    // The same position from another edition (other difficulty) counts as the same puzzle.
    std::ofstream(path, std::ios::app) << "Zeile kaputt\n"
                                       << PuzzleLine(second)
                                       << "\nR 40 1 1 1 1 1 0 0 0 1 1 0 1 "
                                          "24 1 20 4 7\n";
    SolvedPuzzles again;
    again.Load(path);
    EXPECT_EQ(again.Count(), 2);
    EXPECT_TRUE(again.Contains(first.Position));
    EXPECT_TRUE(again.Contains(second.Position));
    EXPECT_FALSE(again.Contains(StandardStart()));
    ASSERT_TRUE(again.Save(path));
    std::ifstream written(path);
    std::stringstream text;
    text << written.rdbuf();
    EXPECT_EQ(text.str(), PuzzleLine(first) + "\n" + PuzzleLine(second) + "\n");

    // A file where the folder should be: nothing can be written.
    std::ofstream(folder / "file") << "x";
    EXPECT_FALSE(again.Save(folder / "file/solved-puzzles.txt"));
}

TEST(ShippedPuzzles, AtLeastAThousandDistinctPuzzlesEasyToHard) {
    std::vector<Puzzle> puzzles;
    const std::optional<PuzzleSetError> error = LoadPuzzleSet(ShippedSetPath(), puzzles);
    ASSERT_EQ(error, std::nullopt) << PuzzleErrorText(*error);
    EXPECT_GE(puzzles.size(), 1000u);
    std::set<StartPosition, bool (*)(const StartPosition&, const StartPosition&)> positions(
        [](const StartPosition& a, const StartPosition& b) {
            return std::tie(a.MoverOffset, a.Board) < std::tie(b.MoverOffset, b.Board);
        });
    for (size_t i = 0; i < puzzles.size(); ++i) {
        EXPECT_TRUE(positions.insert(puzzles[i].Position).second) << "twice: " << i + 1;
        if (i > 0) {
            EXPECT_GE(puzzles[i].Difficulty, puzzles[i - 1].Difficulty) << i + 1;
        }
    }
    EXPECT_GT(puzzles.back().Difficulty, puzzles.front().Difficulty);
    // The easiest are the commonest in played games; the set keeps them to a quarter.
    std::map<int32_t, size_t> perDifficulty;
    for (const Puzzle& puzzle : puzzles)
        ++perDifficulty[puzzle.Difficulty];
    for (const auto& [difficulty, count] : perDifficulty)
        EXPECT_LE(count, (puzzles.size() + 3) / 4) << "difficulty " << difficulty;
}

// Inside the tables every move is played here and looked up, without the tool.
TEST(ShippedPuzzles, EachPuzzleInsideTheTablesHasOneBestMoveByTwoBeans) {
    const std::string release = ReleaseFolder();
    if (release.empty())
        GTEST_SKIP() << "needs the Release build with its endgame tables in $GRUBIX_RELEASE_DIR "
                        "(make test sets it to build/)";
    std::string problem;
    const std::optional<EndgameTable> table =
        EndgameTable::Load(release + "/" + kEndgameTableFileName, &problem);
    ASSERT_TRUE(table) << problem;
    std::vector<Puzzle> puzzles;
    ASSERT_EQ(LoadPuzzleSet(ShippedSetPath(), puzzles), std::nullopt);
    int32_t checked = 0;
    for (const Puzzle& puzzle : puzzles) {
        if (BeansInPits(puzzle) > table->MaxBeans()) continue;
        ++checked;
        const std::string line = PuzzleLine(puzzle);
        int32_t best = kNone, second = kNone, bestPit = 0;
        for (int32_t pit = puzzle.Position.MoverOffset + 1;
             pit <= puzzle.Position.MoverOffset + kRowLength; ++pit) {
            if (puzzle.Position.Board[pit] == 0) continue;
            const std::optional<int32_t> value = TableValueOfMove(puzzle, pit, *table);
            ASSERT_TRUE(value) << line;
            if (*value > best) {
                second = best;
                best = *value;
                bestPit = pit;
            } else if (*value > second) {
                second = *value;
            }
        }
        EXPECT_EQ(bestPit, puzzle.BestPit) << line;
        EXPECT_EQ(best, puzzle.Value) << line;
        EXPECT_EQ(best - second, puzzle.Margin) << line;
        EXPECT_GE(best - second, kMinPuzzleMargin) << line;
    }
    EXPECT_GE(checked, 300) << "most puzzles should be proven by the tables";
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

    // The same puzzles with one answer moved to another legal pit, and one value off by one.
    puzzles[3].BestPit = [&] {
        for (int32_t pit = puzzles[3].Position.MoverOffset + 1;; ++pit)
            if (pit != puzzles[3].BestPit && puzzles[3].Position.Board[pit] != 0) return pit;
    }();
    puzzles[7].Value += 1;
    std::ofstream(folder / "forged.txt", std::ios::binary) << PuzzleSetText(puzzles);
    const ProgramRun forged =
        RunProgram(tool, "check-puzzles '" + folder / "forged.txt" + "'", folder);
    EXPECT_EQ(forged.status, 1);
    EXPECT_NE(forged.output.find("puzzle 4 "), std::string::npos) << forged.output;
    EXPECT_NE(forged.output.find("puzzle 8 "), std::string::npos) << forged.output;
    EXPECT_NE(forged.output.find(": 2 faults"), std::string::npos) << forged.output;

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
