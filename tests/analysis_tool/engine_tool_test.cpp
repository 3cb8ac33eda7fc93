// Guards the grubix-engine command line: the answers of the analyse protocol, its handling of
// bad and hostile input (one error line per request, the rest still answered, exit status 1)
// and the bench's verdict.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "engine/records/saved_game.h"
#include "support/engine/temp_folder.h"

namespace {

using namespace std::string_literals;

// What a run of the tool gives back: its exit status, or -1 if it did not exit normally, and its
// standard output cut into lines without their line feeds.
struct ToolRun {
    int status = -1;
    std::vector<std::string> lines;
};

// Runs the built tool (or `program`, after the shell commands `before`) with `input` on its
// standard input.
ToolRun RunTool(const std::string& arguments, const std::string& input,
                const std::string& program = GRUBIX_ENGINE_TOOL, const std::string& before = "") {
    // Input and output pass through files instead of pipes, so a large input cannot block against
    // output that nobody reads yet.
    const grubix::TempFolder folder;
    const std::string base = folder / "request";
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // the shell opens it.
    std::ofstream(base + ".in", std::ios::binary) << input;
    // `before` stands directly in front of the quoted program, so it can be a variable setting for
    // that one command or a command of its own ending in "&& ". Standard error is thrown away: the
    // "error: " lines the tests look for come from standard output.
    const std::string command = before + "'" + program + "' " + arguments + " < '" + base +
                                ".in' > '" + base + ".out' 2>/dev/null";
    ToolRun run;
    const int raw = std::system(command.c_str());
    // std::system returns a wait status, not the exit code itself. The -1 equals no status a test
    // expects, so an abnormal end fails the comparison.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    {
        // The inner block closes the file before it is removed below. Binary mode keeps a carriage
        // return in the line, where a comparison would notice it.
        std::ifstream output(base + ".out", std::ios::binary);
        for (std::string line; std::getline(output, line);)
            run.lines.push_back(line);
    }
    // Nothing of a run stays behind in the temporary folder.
    std::remove((base + ".in").c_str());
    std::remove((base + ".out").c_str());
    return run;
}

// The opening position as the tool reads it: Red's store, Red's pits 1 to 6, Blue's pits 7 to 12,
// Blue's store, together 12 * 6 = 72 beans. The leading blank lets it follow the mover's letter
// directly, as in "search 4 R" + kStart.
const std::string kStart = " 0 6 6 6 6 6 6 6 6 6 6 6 6 0";

TEST(EngineTool, AnswersEachRequestOnItsOwnLine) {
    struct Case {
        std::string request, answer;
    };
    // `search` answers one value for each pit of the mover's row, -10000 for an empty one. In the
    // first `sow`, Red's pit 6 drops its two beans into pits 7 and 8, making 4 and 2; both are
    // captured and Red's store goes from 0 to 6. `choose` names the pit with the highest value:
    // Blue's second value, 9, belongs to pit 8. In the first finished game Red's row is empty, so
    // the 22 beans in Blue's row join the 20 in the store, giving 42. The last request checks that
    // tabs, extra blanks and a carriage return do no harm.
    const std::vector<Case> cases = {
        {"search 4 R" + kStart, "0 0 -2 -2 -2 -4"},
        {"search 5 R" + kStart, "2 0 0 -1 -1 -2"},
        {"search 3 B 35 0 0 0 0 0 0 0 0 0 0 0 1 36", "-10000 -10000 -10000 -10000 -10000 -8997"},
        {"search 2 R 34 0 0 0 0 0 1 1 0 0 0 0 0 36", "-10000 -10000 -10000 -10000 -10000 8998"},
        {"sow R 1 6 0 6 6 6 6 6 2 3 1 6 6 6 6 12", "6 6 6 6 6 6 0 0 0 6 6 6 6 12 1"},
        {"sow R 2 6 0 6 6 6 6 6 2 3 1 6 6 6 6 12", "6 6 6 6 6 6 0 0 0 6 6 6 6 12 -1"},
        {"sow B 2 11 8 1 6 6 6 6 6 6 6 6 6 2 3 4", "8 0 6 6 6 6 6 6 6 6 6 0 0 10 -1"},
        {"choose R -10000 -10000 -10000 4 -10000 -10000", "4"},
        {"choose B 1 9 3 -10000 2 2", "8"},
        {"gameover R" + kStart, "no"},
        {"gameover R 30 0 0 0 0 0 0 5 0 3 8 0 6 20", "yes 30 0 0 0 0 0 0 0 0 0 0 0 0 42"},
        {"gameover B 44 0 0 0 0 0 0 0 0 0 0 0 0 28", "yes 44 0 0 0 0 0 0 0 0 0 0 0 0 28"},
        {"\tsearch  1   R" + kStart + "  \r", "0 0 0 0 0 0"},
    };
    // Comments and blank lines must produce no output at all, otherwise the line count below would
    // exceed the number of cases.
    std::string input = "# a comment\n\n   \n";
    for (const Case& c : cases)
        input += c.request + "\n";
    const ToolRun run = RunTool("analyse", input);
    EXPECT_EQ(run.status, 0);
    // Fatal on purpose: the loop below indexes both lists with the same number.
    ASSERT_EQ(run.lines.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(run.lines[i], cases[i].answer) << cases[i].request;
}

// With the address space cut to about 49 MiB the tool still answers every search, deep ones
// too. The sanitizers' shadow memory cannot live under such a limit, so this runs the Release
// tool.
TEST(EngineTool, AnswersWithLittleMemory) {
    const char* release = std::getenv("GRUBIX_RELEASE_DIR");
    const std::string tool = release != nullptr ? std::string(release) + "/grubix-engine" : "";
    // An unset variable and a path that cannot be executed both skip the test instead of failing
    // it.
    if (tool.empty() || access(tool.c_str(), X_OK) != 0)
        GTEST_SKIP() << "needs the Release grubix-engine in $GRUBIX_RELEASE_DIR (make test sets "
                        "it to build/)";
    // The positions are a mix of full and nearly empty boards, searched to depths from 5 to 16.
    const std::string input = "search 6 R" + kStart +
                              "\nsearch 5 B 35 0 0 0 0 0 0 0 0 0 0 0 1 36\n" + "search 10 R" +
                              kStart + "\nsearch 12 B 3 5 2 7 1 4 6 3 8 2 5 4 6 16\n" +
                              "search 16 R 30 1 0 2 0 1 0 0 1 0 3 0 1 33\n";
    // The run without a limit supplies the reference for the deep searches, whose answers are not
    // written down here.
    const ToolRun free = RunTool("analyse", input, tool);
    // The limit holds for the shell started for this run and the tool it launches, not for the
    // test itself. With "&&" the tool does not start if the limit cannot be set, and the status
    // check then fails.
    const ToolRun limited = RunTool("analyse", input, tool, "ulimit -v 50000 && ");
    EXPECT_EQ(limited.status, 0);
    ASSERT_EQ(limited.lines.size(), 5u);
    EXPECT_EQ(limited.lines[0], "0 0 -2 -2 -2 -4");
    EXPECT_EQ(limited.lines[1], "-10000 -10000 -10000 -10000 -10000 -8997");
    EXPECT_EQ(limited.lines, free.lines);
}

TEST(EngineTool, BadRequestsGetAnErrorLineAndTheRestIsStillAnswered) {
    // Many of these are wrong in one point only. The row ending in "7 0" holds 73 beans; the one
    // with -6 and 12 still adds up to 72, so only the sign gives it away. 4294967296 is 2^32 and
    // would turn into a valid 0 if cut to 32 bits. Pit 7 is not Red's, pit 3 is not Blue's, and in
    // the last `sow` pit 1 is empty. Six times -10000 leaves `choose` no pit to pick. The `s`
    // suffix keeps the text behind the zero byte, which a plain literal would lose.
    const std::vector<std::string> bad = {
        "frobnicate 1 2 3",
        "search 6 R 0 6 6",
        "search 6 R" + kStart + " 0",
        "search x R" + kStart,
        "search 0 R" + kStart,
        "search 99 R" + kStart,
        "search 6 G" + kStart,
        "search 6 R 0 6 6 6 6 6 6 6 6 6 6 6 7 0",
        "search 6 R -6 12 6 6 6 6 6 6 6 6 6 6 6 0",
        "search 6 R 0 6 6 6 6 6 6 6 6 6 6 6 6 99999999999999999999999",
        "search 6 R 0 6 6 6 6 6 6 6 6 6 6 6 6 4294967296",
        "search 6 R 0 6 6 6 6 6 6 6 6 6 6 6 6 0x0",
        "search 6 R 0 6 6 6 6 6 6 6 6 6 6 6 6 +-0",
        "sow R 1 7" + kStart,
        "sow B 1 3" + kStart,
        "sow R 1 1 6 0 6 6 6 6 6 6 6 6 6 6 6 0",
        "choose R 1 2 3",
        "choose R -10000 -10000 -10000 -10000 -10000 -10000",
        "choose R 1 2 3 4 5 six",
        "gameover R 0 6 6 6 6 6 6 6 6 6 6 6 6",
        "search 6 R\0 0 6 6 6 6 6 6 6 6 6 6 6 6 0"s,
        "\x01\xff\xfe garbage \x7f\x80",
        std::string(100000, '9'),
        "search" + std::string(20000, ' ') + "6",
    };
    std::string input;
    for (const std::string& line : bad)
        input += line + "\nsearch 1 R" + kStart + "\n";
    const ToolRun run = RunTool("analyse", input);
    EXPECT_EQ(run.status, 1);
    ASSERT_EQ(run.lines.size(), 2 * bad.size());
    for (size_t i = 0; i < bad.size(); ++i) {
        // rfind with position 0 can only match at the very start, so this asks whether the line
        // begins with "error: ".
        EXPECT_EQ(run.lines[2 * i].rfind("error: ", 0), 0u) << "request " << i;
        // The bound matters for the requests of 20000 and more characters: their error line must
        // not repeat them in full.
        EXPECT_LT(run.lines[2 * i].size(), 200u) << "request " << i;
        EXPECT_EQ(run.lines[2 * i + 1], "0 0 0 0 0 0") << "after request " << i;
    }
}

// The bytes can contain line feeds by chance, so the number of answers is left open; the test asks
// only that whatever is answered is an error and that the tool exits with status 1.
TEST(EngineTool, GarbageWithoutLineEndsNeverHangsOrCrashes) {
    std::string garbage;
    uint32_t state = 12345;
    for (int i = 0; i < 200000; ++i) {
        // A fixed start value gives the same bytes in every run, so a failure can be repeated. The
        // unsigned arithmetic wraps around as intended.
        state = state * 1103515245u + 12345u;
        // The low bits of such a generator repeat after short cycles, so the byte is taken from
        // bit 16 upwards.
        garbage += static_cast<char>(state >> 16);
    }
    const ToolRun run = RunTool("analyse", garbage);
    EXPECT_EQ(run.status, 1);
    for (const std::string& line : run.lines)
        EXPECT_EQ(line.rfind("error: ", 0), 0u);
}

TEST(EngineTool, HelpAndUsage) {
    const ToolRun help = RunTool("--help", "");
    EXPECT_EQ(help.status, 0);
    std::string text;
    for (const std::string& line : help.lines)
        text += line + "\n";
    // Each entry is looked for anywhere in the joined text, so the help may be reordered and
    // rewrapped as long as these pieces stay unbroken.
    for (const char* word : {"analyse",
                             "search D M",
                             "sow M D P",
                             "choose M",
                             "gameover M",
                             "bench",
                             "best T M",
                             "endgame M",
                             "match",
                             "tables",
                             "puzzles N FILE",
                             "check-puzzles FILE",
                             "analyse-game FILE",
                             "solve S M",
                             "solve-game FILE",
                             "solve M b0 b1",
                             "analyse [--threads T] [--keep FILE [--memory MIB]]",
                             "check-solver",
                             "tables --even N FILE [--threads T]",
                             "[--solver [--seconds S]]",
                             "bench-master",
                             "[--threads T1,T2,...]",
                             "[--verbose]"})
        EXPECT_NE(text.find(word), std::string::npos) << word;
    // No command, a number below its range and an option without its value must each end in
    // failure.
    EXPECT_NE(RunTool("", "").status, 0);
    EXPECT_NE(RunTool("bench --depth 0", "").status, 0);
    EXPECT_NE(RunTool("bench --positions", "").status, 0);
}

TEST(EngineTool, BenchComparesBothSearches) {
    const ToolRun run = RunTool("bench --depth 4 --positions 3 --seed 7", "");
    EXPECT_EQ(run.status, 0);
    ASSERT_FALSE(run.lines.empty());
    // The verdict has to be the last line, after the rows for the positions.
    EXPECT_EQ(run.lines.back(), "all ratings agree");
    int rows = 0;
    // Counts the table rows: two blanks and then a digit. The prefix test comes first, so line[2]
    // is at worst the string's closing zero character. The cast is needed because isdigit is
    // undefined for negative values.
    for (const std::string& line : run.lines)
        rows += line.rfind("  ", 0) == 0 && std::isdigit(static_cast<unsigned char>(line[2]));
    EXPECT_EQ(rows, 3);
}

// The master's requests, with small tables built by the tool itself into a folder of the
// test's own.
class EngineToolMaster : public testing::Test {
  protected:
    // The process number in the folder's name keeps test processes running side by side out of
    // each other's tables. Only the path of the table file is set here; a test that wants the file
    // has to write it.
    void SetUp() override {
        folder_ = std::filesystem::path(testing::TempDir()) /
                  ("grubix_master_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        table_ = (folder_ / "tables.tbl").string();
    }
    // Runs after a failed ASSERT as well, since that only leaves the test's body.
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // The assignment in front of the program puts the table's path into the environment of this
    // one command; the test process keeps its own environment.
    ToolRun Analyse(const std::string& input) {
        return RunTool("analyse", input, GRUBIX_ENGINE_TOOL,
                       "GRUBIX_ENDGAME_TABLE='" + table_ + "' ");
    }

    std::filesystem::path folder_;
    std::string table_;
};

TEST_F(EngineToolMaster, BestAndEndgameAnswerWithTheTables) {
    // Without the tables the `endgame` requests would answer "unknown", so a failed build ends the
    // test here.
    ASSERT_EQ(RunTool("tables 6 '" + table_ + "'", "").status, 0);
    struct Case {
        std::string request, answer;
    };
    // `endgame` gives what the mover still gains over the other side, while `best` gives the pit
    // and the final difference with the stores included. In the third case Red's bean from pit 6
    // makes two in pit 7 and Red captures them: 2. With stores of 30 and 40 `best` therefore says
    // 30 - 40 + 2 = -8, and with 34 and 36 it says 0. The last case counts from Blue's side: 30 -
    // 40 + 2 = -8. The opening position has far too many beans for these tables.
    const std::vector<Case> cases = {
        // Two lone beans: Red's walks into Blue's row and Blue then collects both.
        {"endgame R 30 1 0 0 0 0 0 1 0 0 0 0 0 40", "-2"},
        {"endgame B 30 1 0 0 0 0 0 1 0 0 0 0 0 40", "-2"},
        {"endgame R 30 0 0 0 0 0 1 1 0 0 0 0 0 40", "2"},
        {"endgame R" + kStart, "unknown"},
        {"best 50 R 34 0 0 0 0 0 1 1 0 0 0 0 0 36", "6 0"},
        {"best 50 R 30 0 0 0 0 0 1 1 0 0 0 0 0 40", "6 -8"},
        {"best 50 B 40 0 0 0 0 0 1 1 0 0 0 0 0 30", "7 -8"},
    };
    std::string input;
    for (const Case& c : cases)
        input += c.request + "\n";
    const ToolRun run = Analyse(input);
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(run.lines[i], cases[i].answer) << cases[i].request;
}

TEST_F(EngineToolMaster, WithoutUsableTablesTheMasterStillAnswers) {
    // The file exists but holds no table. That must not count as a bad request: `endgame` has
    // nothing to look up and says "unknown", while `best` finds by searching the same "6 0" as
    // with tables.
    std::ofstream(table_, std::ios::binary) << "GRUBIXEG but not a table";
    const ToolRun run = Analyse("endgame R 30 1 0 0 0 0 0 1 0 0 0 0 0 40\n"
                                "best 20 R 34 0 0 0 0 0 1 1 0 0 0 0 0 36\n");
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), 2u);
    EXPECT_EQ(run.lines[0], "unknown");
    EXPECT_EQ(run.lines[1], "6 0");
}

TEST_F(EngineToolMaster, BadMasterRequestsGetAnErrorLine) {
    // Among the positions, the one with a lone 2 has the right total but nothing in Red's row to
    // play. The one ending in 39 holds 71 beans. The one starting with -1 adds up to 72, so the
    // total alone would not reveal it.
    const std::vector<std::string> bad = {
        "best 0 R" + kStart,
        "best 600001 R" + kStart,
        "best x R" + kStart,
        "best 10 R 30 0 0 0 0 0 0 2 0 0 0 0 0 40",
        "best 10 G" + kStart,
        "best 10 R" + kStart + " 1",
        "endgame R 30 1 0 0 0 0 0 1 0 0 0 0 0 39",
        "endgame X" + kStart,
        "endgame R -1 2 0 0 0 0 0 1 0 0 0 0 0 70",
    };
    std::string input;
    for (const std::string& line : bad)
        input += line + "\n";
    const ToolRun run = Analyse(input);
    EXPECT_EQ(run.status, 1);
    ASSERT_EQ(run.lines.size(), bad.size());
    for (size_t i = 0; i < bad.size(); ++i)
        EXPECT_EQ(run.lines[i].rfind("error: ", 0), 0u) << bad[i];
}

TEST_F(EngineToolMaster, SolveProvesAValueOrGivesBoundsAndRefusesBadRequests) {
    ASSERT_EQ(RunTool("tables 6 '" + table_ + "'", "").status, 0);
    // Besides wrong times, movers and lengths, there is a position where Red has no bean to play
    // and one that holds only 71 beans. The time is in seconds, and 86401 is one more than a day
    // has.
    const std::vector<std::string> bad = {
        "solve 0 R" + kStart,
        "solve 86401 R" + kStart,
        "solve x R" + kStart,
        "solve 5 R 30 0 0 0 0 0 0 2 0 0 0 0 0 40",
        "solve 5 G" + kStart,
        "solve 5 R" + kStart + " 1",
        "solve 5 R 30 1 0 0 0 0 0 1 0 0 0 0 0 39",
    };
    std::string input = "solve 5 R 30 0 0 0 0 0 1 1 0 0 0 0 0 40\n"
                        "solve 1 R" +
                        kStart + "\n";
    for (const std::string& line : bad)
        input += line + "\n";
    const ToolRun run = Analyse(input);
    EXPECT_EQ(run.status, 1);
    ASSERT_EQ(run.lines.size(), 2 + bad.size());
    // Red's lone bean walks into Blue's row, and Blue then takes both: the same as `best`.
    int value = 0, pit = 0;
    long long positions = -1;
    double seconds = -1;
    // The order differs from `best`: here the value comes before the pit. All four fields must be
    // read, otherwise the checks below would look at the starting values.
    ASSERT_EQ(
        std::sscanf(run.lines[0].c_str(), "%d %d %lld %lf", &value, &pit, &positions, &seconds), 4)
        << run.lines[0];
    // The two beans go to Red, whose store rises from 30 to 32 against Blue's 40: 32 - 40 = -8.
    EXPECT_EQ(value, -8);
    EXPECT_EQ(pit, 6);
    EXPECT_GE(positions, 0);
    EXPECT_GE(seconds, 0);
    // The start is far beyond a second's proof: bounds within the beans in play.
    int lower = 0, upper = 0;
    ASSERT_EQ(std::sscanf(run.lines[1].c_str(), "unsolved %d %d %lld %lf", &lower, &upper,
                          &positions, &seconds),
              4)
        << run.lines[1];
    EXPECT_LE(-72, lower);
    // Strictly below, because equal bounds would amount to a proven value and not to "unsolved".
    EXPECT_LT(lower, upper);
    EXPECT_LE(upper, 72);
    for (size_t i = 0; i < bad.size(); ++i)
        EXPECT_EQ(run.lines[2 + i].rfind("error: ", 0), 0u) << bad[i];
}

TEST(EngineTool, MatchSavesItsGamesForTheGame) {
    const grubix::TempFolder folder;
    const ToolRun run = RunTool(
        "match --red level2 --blue level1 --games 2 --seed 3 --save '" + folder.Path() + "'", "");
    EXPECT_EQ(run.status, 0);
    for (const char* name : {"game-1.grubix", "game-2.grubix"}) {
        grubix::SavedGame game;
        // LoadSavedGame returns a value when loading fails, so an empty result is the success.
        EXPECT_FALSE(grubix::LoadSavedGame(folder / name, game).has_value()) << name;
        // A file that loads could still hold next to nothing; more than ten positions show that
        // the moves were recorded.
        EXPECT_GT(game.Positions.size(), 10u) << name;
    }
}

TEST(EngineTool, MatchPlaysWholeGamesAndScoresThem) {
    const ToolRun run = RunTool("match --red level3 --blue level1 --games 4 --seed 3", "");
    EXPECT_EQ(run.status, 0);
    std::string text;
    for (const std::string& line : run.lines)
        text += line + "\n";
    // Starting at -1 keeps a count that was never read from passing as a real zero.
    int wins = -1, draws = -1, losses = -1;
    const size_t at = text.find("W/D/L ");
    ASSERT_NE(at, std::string::npos) << text;
    ASSERT_EQ(std::sscanf(text.c_str() + at, "W/D/L %d/%d/%d", &wins, &draws, &losses), 3);
    // Each of the four games has to land in exactly one of the three counts.
    EXPECT_EQ(wins + draws + losses, 4);
    EXPECT_NE(text.find("Elo "), std::string::npos);
    // The complete output is compared, so it may hold nothing that changes between runs, such as a
    // measured time.
    EXPECT_EQ(RunTool("match --red level3 --blue level1 --games 4 --seed 3", "").lines, run.lines)
        << "the same seed plays the same games";
    // Levels 0 and 17 lie just outside 1 to 16, and "match --red meister" lacks the second player.
    // Status 2 marks a refused command line, unlike the 1 for bad requests in the input.
    for (const char* bad : {"match --red level0 --blue level1", "match --red meister",
                            "match --red level17 --blue level1", "match --red x --blue level1",
                            "match --red level1 --blue level1 --games 0"})
        EXPECT_EQ(RunTool(bad, "").status, 2) << bad;
}

TEST(EngineTool, MatchEndsAGameOnItsThirdRepetitionWithTheStoresAsTheyStand) {
    // Game 11 of these goes round in circles with two beans left on the board.
    const ToolRun run =
        RunTool("match --red level1 --blue level1 --games 12 --seed 3 --verbose", "");
    EXPECT_EQ(run.status, 0);
    std::string text;
    for (const std::string& line : run.lines)
        text += line + "\n";
    // 30 and 40 leave 72 - 70 = 2 beans unassigned: a game ended by repetition does not hand the
    // beans on the board to either side.
    EXPECT_NE(text.find("game 11: level1 (ROT) - level1 (BLAU) 30:40 after 57 plies, repetition\n"),
              std::string::npos)
        << text;
    // 3 + 3 + 6 = 12, so the repeated game is scored among the wins, draws and losses and
    // mentioned a second time at the end.
    EXPECT_NE(text.find("W/D/L 3/3/6, endless 0, ended by repetition 1\n"), std::string::npos)
        << text;
}

// The standard error of a run of the tool with `arguments` and no input.
std::string ErrorsOf(const std::string& arguments) {
    // The exit status is checked in here, so callers compare only the text. The check is not
    // fatal, and the text is returned even when the status is wrong.
    const grubix::TempFolder folder;
    const std::string errors = folder / "errors";
    // Input comes from /dev/null, so a command that wrongly starts reading requests meets the end
    // of input at once instead of waiting.
    const std::string command = "'"s + GRUBIX_ENGINE_TOOL + "' " + arguments +
                                " < /dev/null > /dev/null 2> '" + errors + "'";
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 2) << arguments;
    std::stringstream text;
    text << std::ifstream(errors).rdbuf();
    std::remove(errors.c_str());
    return text.str();
}

// --threads: a count for analyse and bench-master, one count or one for each player in a
// match, several counts to compare in bench-master; anything else is refused with a reason.
TEST(EngineTool, ThreadCounts) {
    // A second thread must not change the answer. Comparing the whole list also checks that
    // exactly one line came back.
    const ToolRun two = RunTool("analyse --threads 2", "best 30 R 34 0 0 0 0 0 1 1 0 0 0 0 0 36\n");
    EXPECT_EQ(two.status, 0);
    EXPECT_EQ(two.lines, std::vector<std::string>{"6 0"});

    // In a match the first count belongs to Red and the second to Blue. The heading names the
    // threads of the master only, so level1 appears without a count.
    const ToolRun match =
        RunTool("match --red meister --blue level1 --games 2 --budget 5 --threads 2,1", "");
    EXPECT_EQ(match.status, 0);
    ASSERT_FALSE(match.lines.empty());
    EXPECT_EQ(match.lines[0], "meister (2 threads) against level1, 2 games, master budget 5 ms");

    const ToolRun bench = RunTool("bench-master --milliseconds 20 --positions 2 --threads 1,2", "");
    EXPECT_EQ(bench.status, 0);
    std::string text;
    for (const std::string& line : bench.lines)
        text += line + "\n";
    EXPECT_NE(text.find("master on 1 thread, 20 ms"), std::string::npos) << text;
    EXPECT_NE(text.find("master on 2 threads, 20 ms"), std::string::npos) << text;
    EXPECT_NE(text.find("2 threads against 1 thread: "), std::string::npos) << text;

    struct Bad {
        std::string arguments, reason;
    };
    // The reasons are fragments of the messages. "1,,2" is refused for its empty middle entry,
    // which is why the quoted value there is empty.
    const std::vector<Bad> bad = {
        {"analyse --threads 0", "from 1 to 256, not \"0\""},
        {"analyse --threads 257", "not \"257\""},
        {"analyse --threads two", "not \"two\""},
        {"analyse --threads 2,1", "one number of threads"},
        {"analyse --threads", "needs a value"},
        {"bench-master --threads 1,,2", "not \"\""},
        {"match --red meister --blue meister --threads 2,1,1", "at most 2"},
        {"match --red meister --blue meister --threads -1", "not \"-1\""},
    };
    for (const Bad& b : bad) {
        const std::string errors = ErrorsOf(b.arguments);
        if (b.reason != "needs a value") {
            EXPECT_NE(errors.find("grubix-engine: --threads"), std::string::npos)
                << b.arguments << errors;
        }
        EXPECT_NE(errors.find(b.reason), std::string::npos) << b.arguments << ": " << errors;
    }
}

// The refusal of a wrong command line, as every command gives it.
std::string Refusal(const std::string& reason) {
    // Tests compare this with the complete standard error, so an additional warning or a missing
    // hint about --help fails them.
    return "grubix-engine: " + reason + "\n(grubix-engine --help shows the usage)\n";
}

// Every command reads its command line alike: an unknown option, an option without its value,
// a number out of range or not a number at all and a stray word are refused in the same words
// by each, before any work starts.
TEST(EngineTool, OptionsAreRefusedAlikeByEveryCommand) {
    // One command with valid operands, to which the loop below appends one mistake at a time.
    struct Command {
        std::string line;    // the command with good operands
        std::string name;    // as the refusal names it
        std::string option;  // one of its number options; empty for none
        std::string range;   // that option's
        std::string outside; // a number outside that range
    };
    // The files named here are not created by the test, so a command that opened its file before
    // checking its options would give a different message. "tables --even" counts as a name of its
    // own. --misses accepts 0, hence -1 as its outside number.
    const std::vector<Command> commands = {
        {"analyse", "analyse", "--threads", "from 1 to 256", "257"},
        {"bench", "bench", "--depth", "from 1 to 16", "17"},
        {"replay game.grubix", "replay", "--depth", "from 1 to 16", "0"},
        {"analyse-game game.grubix", "analyse-game", "--nodes", "from 1 to 1000000000", "0"},
        {"match --red level1 --blue level2", "match", "--games", "from 1 to 100000", "0"},
        {"tables 5 t.tbl", "tables", "", "", ""},
        {"tables --even 8 t.tbl", "tables --even", "--threads", "from 1 to 256", "0"},
        {"check-tables", "check-tables", "--positions", "from 1 to 10000000", "0"},
        {"puzzles 3 set.txt", "puzzles", "--most-per-difficulty", "from 1 to 100000", "0"},
        {"check-puzzles set.txt", "check-puzzles", "", "", ""},
        {"bench-master", "bench-master", "--milliseconds", "from 1 to 600000", "600001"},
        {"solve-game game.grubix", "solve-game", "--misses", "from 0 to 10000", "-1"},
        {"solve R 0 6 6 6 6 6 6 6 6 6 6 6 6 0", "solve", "--memory", "from 1 to 16777216", "0"},
        {"check-solver", "check-solver", "--fewest", "from 1 to 72", "0"},
        {"--help", "--help", "", "", ""},
    };
    for (const Command& c : commands) {
        EXPECT_EQ(ErrorsOf(c.line + " --fast 1"), Refusal(c.name + " has no option --fast"));
        EXPECT_EQ(ErrorsOf(c.line + " stray"), Refusal(c.name + " does not take \"stray\""));
        // The remaining checks need a number option, which some commands in the list do not have.
        if (c.option.empty()) continue;
        EXPECT_EQ(ErrorsOf(c.line + " " + c.option), Refusal(c.option + " needs a value"));
        // The suffix makes "x" a std::string like c.outside; a braced list of two different types
        // would not compile here.
        for (const std::string& value : {c.outside, "x"s})
            EXPECT_EQ(ErrorsOf(c.line + " " + c.option + " " + value),
                      Refusal(c.option + " takes a number " + c.range + ", not \"" + value + "\""));
    }

    struct Bad {
        std::string arguments, reason;
    };
    // These refusals belong to single commands: missing operands, options that need a partner, and
    // operands with rules of their own. The quotes '' reach the tool as an empty argument.
    // --verbose takes no value, so the 1 after it is a stray word. "3x" shows that a number must
    // be read to its end. Blue's position with 36 in Red's store has the right 72 beans but an
    // empty row for the mover. 9223372036854775807 is 2^63 - 1, the largest signed 64-bit number.
    const std::vector<Bad> bad = {
        {"", "no command given"},
        {"frobnicate", "unknown command \"frobnicate\""},
        {"replay", "replay needs FILE"},
        {"analyse-game", "analyse-game needs FILE"},
        {"solve-game", "solve-game needs FILE"},
        {"check-puzzles", "check-puzzles needs FILE"},
        {"puzzles 3", "puzzles needs N and FILE"},
        {"tables", "tables needs N and FILE"},
        {"tables --even 8", "tables --even needs N and FILE"},
        {"puzzles 0 set.txt", "N takes a number from 1 to 100000, not \"0\""},
        {"tables x t.tbl", "N takes a number from 0 to 24, not \"x\""},
        {"tables 25 t.tbl", "N takes a number from 0 to 24, not \"25\""},
        {"tables --even 11 t.tbl", "N takes an even number from 0 to 30, not \"11\""},
        {"match --red level1", "match needs --red and --blue"},
        {"match --red level17 --blue level1",
         "--red takes level1 to level16 or meister, not \"level17\""},
        {"match --red level1 --blue level1 --save ''", "--save takes a folder, not \"\""},
        {"match --red level1 --blue level1 --verbose 1", "match does not take \"1\""},
        {"check-tables --seconds 5", "--seconds goes with --solver"},
        {"solve X 0 6 6 6 6 6 6 6 6 6 6 6 6 0", "M takes R or B, not \"X\""},
        {"solve R 0 6 6 6 6 6 6 6 6 6 6 6 6 1", "the slots hold 73 beans, not 72"},
        {"solve R 0 6 6 6 6 6 6 6 6 6 6 6 6 0 --keep ''", "--keep takes a file name, not \"\""},
        {"solve B 36 6 6 6 6 6 6 0 0 0 0 0 0 0", "the side to move has no bean in its row"},
        {"analyse --memory 8", "--memory goes with --keep"},
        {"check-solver --fewest 20 --most 18", "--most is below --fewest"},
        {"bench --depth 3x", "--depth takes a number from 1 to 16, not \"3x\""},
        {"bench-master --seed 99999999999999999999",
         "--seed takes a number from 0 to 9223372036854775807, not \"99999999999999999999\""},
        {"check-tables --seconds 5 --solver --seed -1",
         "--seed takes a number from 0 to 9223372036854775807, not \"-1\""},
    };
    for (const Bad& b : bad)
        EXPECT_EQ(ErrorsOf(b.arguments), Refusal(b.reason)) << b.arguments;
}

} // namespace
