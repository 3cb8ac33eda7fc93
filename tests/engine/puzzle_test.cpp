// Guards the puzzles: their line format and its refusals, the list of solved ones, and the
// set that comes with the game, every puzzle of which inside the tables must have exactly one
// best move by at least two beans with the value and margin it names.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/records/puzzle.h"
#include "engine/records/solved_puzzles.h"
#include "engine/rules/rules.h"
#include "engine/tables/endgame_table.h"
#include "support/engine/release_build.h"
#include "support/engine/shipped_puzzles.h"
#include "support/engine/temp_folder.h"

namespace grubix {
namespace {

// Nineteen fields: the side to move, the fourteen slots (72 beans in all), then best pit 4, value
// -16, margin 4 and difficulty 3. The tests below build their sets and files from this line, and
// most damaged lines are this one with a single field changed, so it must stay valid itself.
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
    // A tab in front and blanks with a carriage return behind, as a file with Windows line ends
    // would leave them, must not change what is read.
    ASSERT_EQ(ParsePuzzleLine("\t" + kLine + "  \r", spaced), std::nullopt);
    EXPECT_EQ(spaced, puzzle);
    // A line for Blue, whose best pit 11 is numbered on the whole board and not from 1 to 6 within
    // Blue's own row.
    const std::string blue = "B 30 1 0 0 0 0 0 0 0 2 0 3 0 36 11 8 2 12";
    ASSERT_EQ(ParsePuzzleLine(blue, puzzle), std::nullopt);
    EXPECT_EQ(PuzzleLine(puzzle), blue);
}

TEST(Puzzle, ADamagedLineIsRefusedWithItsReason) {
    struct Case {
        std::string line, reason;
    };
    // One fault per line, so the reason can only come from that field. The first has 18 fields and
    // the second 20; a store of 41 instead of 40 makes 73 beans; pit 7 exists but is not Red's,
    // and pit 1 is Red's but empty. A margin of 1 is too small, and difficulties 0 and 100 lie
    // just outside what is accepted.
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
        // A mark that no case line has as its difficulty, so the check at the end of the loop
        // notices a refused line that was partly stored.
        puzzle.Difficulty = 42;
        const std::optional<std::string> reason = ParsePuzzleLine(c.line, puzzle);
        ASSERT_TRUE(reason) << c.line;
        // Only a fragment of the message is looked for, so the wording around it may change
        // without breaking the test.
        EXPECT_NE(reason->find(c.reason), std::string::npos) << c.line << ": " << *reason;
        EXPECT_EQ(puzzle.Difficulty, 42) << "refused, yet changed: " << c.line;
    }
}

TEST(Puzzle, ASetSkipsCommentsAndNamesTheLineOfAFault) {
    // The same puzzle stands in the set twice and both copies are kept: reading a set does not
    // remove duplicates.
    const std::string set = "# made by hand\n\n" + kLine + "\n   # indented comment\n" + kLine;
    std::vector<Puzzle> puzzles;
    ASSERT_EQ(ParsePuzzleSet(set, puzzles), std::nullopt);
    ASSERT_EQ(puzzles.size(), 2u);
    // Writing does not bring back the old comments or blank lines. Only the comments passed in are
    // written, each behind "# ", followed by one line for each puzzle.
    EXPECT_EQ(PuzzleSetText(puzzles, {"two"}), "# two\n" + kLine + "\n" + kLine + "\n");

    const std::optional<PuzzleSetError> damaged =
        ParsePuzzleSet(kLine + "\n\n" + kLine.substr(0, 30) + "\n" + kLine, puzzles);
    ASSERT_TRUE(damaged);
    EXPECT_EQ(damaged->Line, 3);
    // A match of rfind at position 0 means that the text starts with this prefix.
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
    // A folder can be found under its path but not read as a set, so it has to be refused like a
    // missing file.
    EXPECT_TRUE(LoadPuzzleSet(folder.Path(), puzzles));
    {
        // The inner block closes the stream, so the whole file is on disk before it is loaded.
        // Every line in it is valid, which leaves the size as the only reason to refuse it.
        std::ofstream big(folder / "big.txt", std::ios::binary);
        // Counts the bytes written, with one more per line for the line end, and stops as soon as
        // the file is larger than the limit.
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
    // Saving has to create both folders, a and b. The file ends with a line end, so the text
    // appended next starts on a line of its own.
    ASSERT_TRUE(solved.Save(path));

    // The same position from another edition (other difficulty) counts as the same puzzle.
    std::ofstream(path, std::ios::app) << "Zeile kaputt\n"
                                       << PuzzleLine(second)
                                       << "\nR 40 1 1 1 1 1 0 0 0 1 1 0 1 "
                                          "24 1 20 4 7\n";
    SolvedPuzzles again;
    again.Load(path);
    // The file now has four lines: the first puzzle, an unreadable one, the second puzzle, and the
    // first position again with difficulty 7. The unreadable line and the repeated position do not
    // count, which leaves 2.
    EXPECT_EQ(again.Count(), 2);
    EXPECT_TRUE(again.Contains(first.Position));
    EXPECT_TRUE(again.Contains(second.Position));
    EXPECT_FALSE(again.Contains(StandardStart()));
    ASSERT_TRUE(again.Save(path));
    std::ifstream written(path);
    std::stringstream text;
    text << written.rdbuf();
    // The order of the file is kept, and of two lines with the same position the earlier one
    // stays, here the one with difficulty 1.
    EXPECT_EQ(text.str(), PuzzleLine(first) + "\n" + PuzzleLine(second) + "\n");

    // A file where the folder should be: nothing can be written.
    std::ofstream(folder / "file") << "x";
    EXPECT_FALSE(again.Save(folder / "file/solved-puzzles.txt"));
}

TEST(ShippedPuzzles, AtLeastAThousandDistinctPuzzlesEasyToHard) {
    std::vector<Puzzle> puzzles;
    const std::optional<PuzzleSetError> error = LoadPuzzleSet(ShippedSetPath(), puzzles);
    // The message is only built when the comparison fails, and then there is an error to
    // dereference.
    ASSERT_EQ(error, std::nullopt) << PuzzleErrorText(*error);
    EXPECT_GE(puzzles.size(), 1000u);
    // The set needs an order, so positions are compared by side to move and then by slots. The
    // same board with the other side to move is therefore a different puzzle, while a different
    // difficulty does not make one.
    std::set<StartPosition, bool (*)(const StartPosition&, const StartPosition&)> positions(
        [](const StartPosition& a, const StartPosition& b) {
            return std::tie(a.MoverOffset, a.Board) < std::tie(b.MoverOffset, b.Board);
        });
    for (size_t i = 0; i < puzzles.size(); ++i) {
        // The insertion reports false when the position is already there; the message counts
        // puzzles from 1.
        EXPECT_TRUE(positions.insert(puzzles[i].Position).second) << "twice: " << i + 1;
        if (i > 0) {
            EXPECT_GE(puzzles[i].Difficulty, puzzles[i - 1].Difficulty) << i + 1;
        }
    }
    // The loop would also accept a set with one difficulty throughout; this asks for a real rise
    // from first to last.
    EXPECT_GT(puzzles.back().Difficulty, puzzles.front().Difficulty);
    // The easiest are the commonest in played games; the set keeps them to a quarter.
    std::map<int32_t, size_t> perDifficulty;
    for (const Puzzle& puzzle : puzzles)
        ++perDifficulty[puzzle.Difficulty];
    // The quarter is rounded up: of 1001 puzzles, 251 may share a difficulty.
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
    // The count that comes back must reach 300, so the test cannot pass with hardly any puzzle
    // looked up.
    EXPECT_GE(CheckByTheTables(puzzles, *table), 300)
        << "most puzzles should be proven by the tables";
}

} // namespace
} // namespace grubix
