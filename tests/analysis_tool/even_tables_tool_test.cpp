// Guards "grubix-engine tables --even": it builds the even layers on the tool's tables, says
// per layer how long it took, the tool's requests then answer from them, and bad arguments
// are refused with "error: " and the reason.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "engine/tables/even_layer_table.h"
#include "engine/tables/pit_ranks.h"
#include "engine/tables/table_file.h"
#include "support/engine/temp_folder.h"

namespace grubix {
namespace {

// Runs the command-line tool as a child process through the shell and judges it by exit status and
// printed text alone. A test first has the tool write a base table of up to five beans, then names
// that file in the environment of later runs, which build even layers on it, answer from them or
// check them. Each run starts anew, so files in the test's temporary folder are all that passes
// from one run to the next, and the base has to be written before the even layers.
struct ToolRun {
    int status = -1;
    std::string output; // standard output and error
};

// Environment assignments stand in front of the command, so they hold for this one run only. The
// folder here holds just the input and output; files that must outlive the run belong in the
// caller's folder.
ToolRun Tool(const std::string& environment, const std::string& arguments,
             const std::string& input = "") {
    const TempFolder folder;
    // The unnamed stream closes at the end of this statement, so the input is on disk before the
    // shell opens it.
    std::ofstream(folder / "in") << input;
    const std::string command = environment + " '" GRUBIX_ENGINE_TOOL "' " + arguments + " < '" +
                                (folder / "in") + "' > '" + (folder / "out") + "' 2>&1";
    const int raw = std::system(command.c_str());
    std::stringstream text;
    text << std::ifstream(folder / "out").rdbuf();
    // A tool ended by a signal has no exit status and gives -1, which no expected status here
    // equals.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text.str()};
}

TEST(EvenTablesTool, BuildsTheLayersTheRequestsThenAnswerFrom) {
    TempFolder folder;
    const std::string base = folder / "base.tbl";
    const std::string even = folder / "even.tbl";
    const std::string whole = folder / "whole.tbl";
    ASSERT_EQ(Tool("", "tables 5 '" + base + "'").status, 0);
    // Built in one go without the even layers, this table gives independent values to compare
    // with.
    ASSERT_EQ(Tool("", "tables 8 '" + whole + "'").status, 0);
    const std::string withBase = "GRUBIX_ENDGAME_TABLE='" + base + "'";
    const ToolRun built = Tool(withBase, "tables --even 8 '" + even + "' --threads 2");
    ASSERT_EQ(built.status, 0) << built.output;
    // The layer sizes are the ways to spread n beans over 12 pits, C(n + 11, 11): C(17, 11) =
    // 12376 for six and C(19, 11) = 75582 for eight.
    for (const std::string& line :
         {std::string("even layers 6 to 8: "), std::string("layer 6: 12376 positions in "),
          std::string("layer 8: 75582 positions in "), std::string("peak memory "),
          even + " checked\n"})
        EXPECT_NE(built.output.find(line), std::string::npos) << line << "\n" << built.output;

    // Eight beans (even) from the new file, nine unknown; the values are the whole table's.
    const std::string requests = "endgame R 32 2 0 1 3 0 0 0 1 0 0 1 0 32\n"
                                 "endgame B 32 0 0 4 0 0 2 0 1 0 0 1 0 32\n"
                                 "endgame R 31 2 0 1 3 0 0 0 1 0 0 1 1 32\n";
    // Between them the two files hold 0 to 5, 6 and 8 beans, so the third request, with 31 + 9 +
    // 32 = 72 beans and nine of them in the pits, finds no layer.
    const ToolRun fromEven =
        Tool(withBase + " GRUBIX_ENDGAME_TABLE_24='" + even + "'", "analyse", requests);
    const ToolRun fromWhole = Tool(
        "GRUBIX_ENDGAME_TABLE='" + whole + "' GRUBIX_ENDGAME_TABLE_24=''", "analyse", requests);
    ASSERT_EQ(fromEven.status, 0) << fromEven.output;
    std::stringstream answers(fromEven.output);
    std::string first, second, third;
    std::getline(answers, first);
    std::getline(answers, second);
    std::getline(answers, third);
    // Without these two checks, the comparison at the end would also pass if both runs answered
    // "unknown".
    EXPECT_NE(first, "unknown");
    EXPECT_NE(second, "unknown");
    EXPECT_EQ(third, "unknown");
    // The master's own exact searches agree with the new layers; without them there is
    // nothing to check.
    const ToolRun checked = Tool(withBase + " GRUBIX_ENDGAME_TABLE_24='" + even + "'",
                                 "check-tables --positions 200 --nodes 20000 --threads 2");
    EXPECT_EQ(checked.status, 0) << checked.output;
    EXPECT_NE(checked.output.find("check-tables: 200 positions of 6 to 8 beans (seed 1), "),
              std::string::npos)
        << checked.output;
    std::smatch proven;
    // The count of proven positions may vary, so it is captured, while the count of disagreements
    // is fixed at 0 in the pattern.
    ASSERT_TRUE(std::regex_search(
        checked.output, proven,
        std::regex(
            R"(, (\d+) proven by the master within 20000 positions, \d+ not proven, 0 disagree)")))
        << checked.output;
    // At least half of the 200 positions must be proven; otherwise "0 disagree" would say little.
    EXPECT_GE(std::stoi(proven[1]), 100) << checked.output;
    // The solver, whose lines all end in the 5-bean tables, proves every one of them alike.
    const ToolRun solved = Tool(withBase + " GRUBIX_ENDGAME_TABLE_24='" + even + "'",
                                "check-tables --solver --seconds 5 --positions 200 --threads 2");
    EXPECT_EQ(solved.status, 0) << solved.output;
    EXPECT_NE(solved.output.find("check-tables: 200 positions of 6 to 8 beans (seed 1), 200 "
                                 "proven by the solver within 5 s, 0 not proven, 0 disagree, "),
              std::string::npos)
        << solved.output;
    const ToolRun nothing = Tool(withBase + " GRUBIX_ENDGAME_TABLE_24=''", "check-tables");
    EXPECT_EQ(nothing.status, 1);
    EXPECT_NE(nothing.output.find("check-tables: no even layers to check"), std::string::npos);

    // Only the first two answers are compared, in the order of the requests; the nine-bean one
    // lies beyond both files.
    std::stringstream expected(fromWhole.output);
    std::string line;
    std::getline(expected, line);
    EXPECT_EQ(first, line);
    std::getline(expected, line);
    EXPECT_EQ(second, line);
}

// check-tables --moves: each value against its moves, no search, counted by layer; a file
// whose layer 6 is one off everywhere (its checksum made to fit) disagrees at every position
// of that layer.
TEST(EvenTablesTool, ChecksEveryLayerAgainstItsMoves) {
    TempFolder folder;
    const std::string base = folder / "base.tbl";
    const std::string even = folder / "even.tbl";
    ASSERT_EQ(Tool("", "tables 5 '" + base + "'").status, 0);
    const std::string withBase = "GRUBIX_ENDGAME_TABLE='" + base + "'";
    ASSERT_EQ(Tool(withBase, "tables --even 8 '" + even + "'").status, 0);
    // Both runs below use the same arguments, so the changed file is the only difference between
    // them.
    const std::string arguments = "check-tables --moves --positions 3000";
    const ToolRun good = Tool(withBase + " GRUBIX_ENDGAME_TABLE_24='" + even + "'", arguments);
    EXPECT_EQ(good.status, 0) << good.output;
    for (const char* line : {"layer 6: ", "layer 8: ",
                             "check-tables: 3000 positions (seed 1) against their moves, 0 with "
                             "a move out of the tables, 0 disagree, "})
        EXPECT_NE(good.output.find(line), std::string::npos) << line << "\n" << good.output;

    std::stringstream bytes;
    bytes << std::ifstream(even, std::ios::binary).rdbuf();
    std::string file = bytes.str();
    // The header is copied out into a real object, changed there and copied back, rather than
    // edited through a cast pointer into the string.
    EvenLayerTable::Header header{};
    file.copy(reinterpret_cast<char*>(&header), sizeof header);
    // The values follow the header at one byte a position, layer 6 first, so this raises the first
    // 12376 of them and leaves layer 8 alone.
    for (uint64_t i = 0; i < LayerSize(6); ++i)
        ++file[sizeof header + i];
    // Taken after the values have changed, so that the comparison with the moves has to find the
    // error and not the checksum.
    header.checksum =
        TableChecksum(reinterpret_cast<const int8_t*>(file.data() + sizeof header), header.count);
    // The same number of bytes goes out and in, so the values behind the header keep their places.
    file.replace(0, sizeof header, reinterpret_cast<const char*>(&header), sizeof header);
    std::ofstream(even, std::ios::binary | std::ios::trunc) << file;
    const ToolRun bad = Tool(withBase + " GRUBIX_ENDGAME_TABLE_24='" + even + "'", arguments);
    EXPECT_EQ(bad.status, 1) << bad.output;
    std::smatch counts;
    ASSERT_TRUE(std::regex_search(bad.output, counts,
                                  std::regex(R"(layer 6: (\d+) positions, (\d+) disagree)")))
        << bad.output;
    // Rules out a match of 0 with 0 in the next check.
    EXPECT_GT(std::stoi(counts[1]), 0);
    EXPECT_EQ(counts[1], counts[2]);
    EXPECT_NE(bad.output.find("disagrees: pits "), std::string::npos);
}

TEST(EvenTablesTool, RefusesBadArgumentsWithAReason) {
    TempFolder folder;
    const std::string base = folder / "base.tbl";
    ASSERT_EQ(Tool("", "tables 5 '" + base + "'").status, 0);
    const std::string withBase = "GRUBIX_ENDGAME_TABLE='" + base + "'";
    const std::string file = "'" + (folder / "x.tbl") + "'";
    struct Case {
        std::string environment, arguments, error;
    };
    // 11 fails for being odd and 32 for being too large. 4 is even and within 0 to 30, but the
    // base already reaches five beans, so its message starts the range at 6.
    const Case cases[] = {
        {withBase, "tables --even", "grubix-engine: tables --even needs N and FILE\n"},
        {withBase, "tables --even 11 " + file,
         "grubix-engine: N takes an even number from 0 to 30, not \"11\"\n"},
        {withBase, "tables --even 32 " + file,
         "grubix-engine: N takes an even number from 0 to 30, not \"32\"\n"},
        {withBase, "tables --even 4 " + file,
         "grubix-engine: N takes an even number from 6 to 30, not \"4\"\n"},
        {withBase, "tables --even 8 " + file + " --threads 0",
         "grubix-engine: --threads takes a number from 1 to 256, not \"0\"\n"},
        {withBase, "tables --even 8 " + file + " --fast 1",
         "grubix-engine: tables --even has no option --fast\n"},
        {"GRUBIX_ENDGAME_TABLE='" + (folder / "none.tbl") + "'", "tables --even 8 " + file,
         "error: the endgame tables are needed ("},
    };
    for (const Case& c : cases) {
        const ToolRun run = Tool(c.environment, c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for a prefix; the last case gives just the beginning of its message.
        EXPECT_EQ(run.output.rfind(c.error, 0), 0u) << c.arguments << ": " << run.output;
    }
}

} // namespace
} // namespace grubix
