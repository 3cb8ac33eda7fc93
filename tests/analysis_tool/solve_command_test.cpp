// Runs `grubix-engine solve` as a player would: progress lines and last the answer of the
// solve request, a keep file that is damaged, cut short or foreign refused with a message and
// status 1 (also by analyse and solve-game), and Ctrl+C in the middle of a solve: the proven
// bounds are kept and the next run goes on from them.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/engine/temp_folder.h"

// Drives the solver's command line in two ways. Most runs go through the shell and are looked at
// once they have ended; the interrupted one is spawned directly with a pipe, so that the test can
// count progress lines and send the signal while the tool works. Progress lines and answers are
// parsed into bounds and compared between runs, and a keep file in the fixture's folder carries
// proven bounds from one run to the next. The declaration stands outside the namespace because it
// has to name the C library's own variable.
extern char** environ;

namespace grubix {
namespace {

// 20 beans in the pits above six-bean tables: seconds for the sanitized tool on one thread,
// with five progress lines on the way, the last after most of the work.
constexpr const char* kPosition = "B 26 2 3 3 1 2 1 1 2 1 1 2 1 26";
// Ctrl+C comes once this many progress lines are out: the first come from shallow tests,
// whose bounds a new run proves again at once.
constexpr size_t kLinesBeforeTheSignal = 4;
// One thread keeps the work repeatable, so that the position counts of two runs can be compared.
constexpr const char* kOneThread = " --threads 1 --memory 8";

struct Bounds {
    int lower = 0;
    int upper = 0;
    long long positions = 0;
};

// True only if all five numbers were read; depth and seconds are needed for the match and then
// dropped. After false, the bounds may be partly filled.
bool ReadBounds(const std::string& line, Bounds& bounds) {
    int depth = 0;
    double seconds = 0;
    return std::sscanf(line.c_str(), "bounds %d %d depth %d positions %lld seconds %lf",
                       &bounds.lower, &bounds.upper, &depth, &bounds.positions, &seconds) == 5;
}

// The answer "V P N T" or "unsolved L U N T".
struct Answer {
    bool solved = false;
    int value = 0;
    int lower = 0;
    int upper = 0;
    long long positions = 0;
};

// Tries the solved form first: "unsolved" fails at the first number, so the two forms cannot be
// confused.
Answer ReadAnswer(const std::string& line) {
    Answer answer;
    int pit = 0;
    answer.solved =
        std::sscanf(line.c_str(), "%d %d %lld", &answer.value, &pit, &answer.positions) == 3;
    if (answer.solved) {
        // A solved answer has both bounds at its value, so callers can read lower and upper in
        // either case.
        answer.lower = answer.upper = answer.value;
    } else {
        // A line of neither form fails the test here but does not stop it; the answer comes back
        // unsolved.
        EXPECT_EQ(std::sscanf(line.c_str(), "unsolved %d %d %lld", &answer.lower, &answer.upper,
                              &answer.positions),
                  3)
            << line;
    }
    return answer;
}

struct ToolRun {
    int status = -1;
    std::vector<std::string> lines;
    std::string errors;
};

// A missing file gives an empty string, so a search in it fails instead of the read.
std::string Text(const std::string& path) {
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

// GoogleTest makes a new fixture for each test, so every test has its own folder and tables and
// starts without a keep file.
class SolveCommandTest : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test body from running without tables.
    void SetUp() override { ASSERT_EQ(Run("tables 6 '" + Tables() + "'").status, 0); }

    std::string Tables() const { return folder_ / "tables.tbl"; }
    std::string Keep() const { return folder_ / "bounds.keep"; }

    // Blocks until the tool has ended. Output and errors go to separate files, so messages never
    // mix with the answer lines.
    ToolRun Run(const std::string& arguments, const std::string& input = "") const {
        std::ofstream(folder_ / "in") << input;
        // The slash binds tighter than the plus, so each path is complete before it is joined into
        // the command.
        const std::string command = "GRUBIX_ENDGAME_TABLE='" + Tables() +
                                    "' GRUBIX_ENDGAME_TABLE_24= '" + GRUBIX_ENGINE_TOOL + "' " +
                                    arguments + " < '" + folder_ / "in" + "' > '" +
                                    folder_ / "out" + "' 2> '" + folder_ / "err" + "'";
        ToolRun run;
        const int raw = std::system(command.c_str());
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::ifstream output(folder_ / "out");
        for (std::string line; std::getline(output, line);)
            run.lines.push_back(line);
        run.errors = Text(folder_ / "err");
        return run;
    }

    TempFolder folder_;
};

TEST_F(SolveCommandTest, BoundsNarrowLineByLineAndTheLastLineIsTheSolveRequestsAnswer) {
    const ToolRun run = Run(std::string("solve ") + kPosition + kOneThread);
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_GE(run.lines.size(), 3u);
    // The widest bounds possible: with 72 beans in the game no result lies outside -72 to 72.
    Bounds before{-72, 72, 0};
    // Stops before the last line, which is the answer and not a bounds line.
    for (size_t i = 0; i + 1 < run.lines.size(); ++i) {
        Bounds bounds;
        ASSERT_TRUE(ReadBounds(run.lines[i], bounds)) << run.lines[i];
        // Each line must lie within the one before and be tighter on at least one side: after -72
        // to 72, a line with -72 to 10 passes and a repeated one fails.
        EXPECT_TRUE(bounds.lower >= before.lower && bounds.upper <= before.upper &&
                    (bounds.lower > before.lower || bounds.upper < before.upper))
            << run.lines[i];
        before = bounds;
    }
    const Answer answer = ReadAnswer(run.lines.back());
    ASSERT_TRUE(answer.solved) << run.lines.back();
    // The last progress line must already have closed the gap, both of its ends being the value.
    EXPECT_EQ(before.lower, answer.value);
    EXPECT_EQ(before.upper, answer.value);
    EXPECT_NE(run.errors.find("table of bounds: 8 MiB (--memory 8"), std::string::npos)
        << run.errors;

    // The same position asked through standard input; only the value has to match, as this run
    // does not get the same memory option.
    const ToolRun request =
        Run("analyse --threads 1", std::string("solve 600 ") + kPosition + "\n");
    ASSERT_EQ(request.status, 0);
    ASSERT_EQ(request.lines.size(), 1u);
    EXPECT_EQ(ReadAnswer(request.lines[0]).value, answer.value);

    // By default a quarter of the machine's memory.
    const ToolRun small = Run("solve R 30 1 0 0 0 0 0 0 1 0 0 0 0 40");
    EXPECT_EQ(small.status, 0);
    EXPECT_NE(small.errors.find("a quarter of the machine's"), std::string::npos) << small.errors;
    ASSERT_FALSE(small.lines.empty());
    EXPECT_TRUE(ReadAnswer(small.lines.back()).solved) << small.lines.back();
}

// The tool started with its output in a pipe, read line by line while it runs.
class RunningTool {
  public:
    // Starts the tool without a shell, so arguments need no quotes and signals reach the tool
    // itself.
    RunningTool(const std::string& tables, const std::string& errors,
                const std::vector<std::string>& arguments) {
        int pipeEnds[2];
        EXPECT_EQ(::pipe(pipeEnds), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child carries these actions out in the order they were added: the pipe must become
        // its standard output before the original ends are closed.
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Inherited variables with this prefix are left out, so a setting of the caller's shell
        // cannot compete with the two given here.
        std::vector<std::string> environment{"GRUBIX_ENDGAME_TABLE=" + tables,
                                             "GRUBIX_ENDGAME_TABLE_24="};
        for (char** variable = environ; *variable != nullptr; ++variable)
            if (!std::string(*variable).starts_with("GRUBIX_ENDGAME_TABLE"))
                environment.emplace_back(*variable);
        std::vector<char*> environmentPointers,
            argumentPointers{const_cast<char*>(GRUBIX_ENGINE_TOOL)};
        // Pointers are taken only now that the vector is complete; growing it could move the
        // strings and leave them dangling.
        for (std::string& variable : environment)
            environmentPointers.push_back(variable.data());
        environmentPointers.push_back(nullptr);
        for (const std::string& argument : arguments)
            argumentPointers.push_back(const_cast<char*>(argument.c_str()));
        argumentPointers.push_back(nullptr);
        // Returns an error number instead of setting errno, so 0 is the only success.
        EXPECT_EQ(posix_spawn(&process_, GRUBIX_ENGINE_TOOL, &actions, nullptr,
                              argumentPointers.data(), environmentPointers.data()),
                  0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeEnds[1]);
        // The parent's write end is closed by now. Were it still open, reading would never reach
        // the end of the output, even after the tool has exited.
        output_ = ::fdopen(pipeEnds[0], "r");
    }
    // Covers a test that returns early at a failed assertion: the tool is killed and reaped. After
    // Wait there is no process left and only the stream is closed.
    ~RunningTool() {
        if (process_ > 0) {
            ::kill(process_, SIGKILL);
            Wait();
        }
        if (output_ != nullptr) std::fclose(output_);
    }

    // False at the end of the output.
    bool NextLine(std::string& line) {
        // A line longer than 511 characters would come back in pieces.
        char buffer[512];
        if (std::fgets(buffer, sizeof buffer, output_) == nullptr) return false;
        line = buffer;
        if (!line.empty() && line.back() == '\n') line.pop_back();
        return true;
    }
    // Call it only before Wait: afterwards the process number is -1, which kill takes as every
    // process it may signal.
    void Signal(int signal) const { ::kill(process_, signal); }
    // Read the output to its end first, since a tool blocked on a full pipe would never exit.
    int Wait() {
        int raw = 0;
        ::waitpid(process_, &raw, 0);
        // Once reaped, the number may be given to another process, so it is forgotten before the
        // destructor could kill it.
        process_ = -1;
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

  private:
    pid_t process_ = -1;
    std::FILE* output_ = nullptr;
};

TEST_F(SolveCommandTest, CtrlCKeepsTheProvenBoundsAndTheNextRunGoesOnFromThem) {
    const ToolRun fresh = Run(std::string("solve ") + kPosition + kOneThread);
    ASSERT_EQ(fresh.status, 0);
    const Answer freshAnswer = ReadAnswer(fresh.lines.back());
    ASSERT_TRUE(freshAnswer.solved);

    // Each field of the position becomes an argument of its own, as the shell would split it; the
    // options match those of the uninterrupted run.
    std::vector<std::string> arguments{"solve"};
    std::istringstream fields(kPosition);
    for (std::string field; fields >> field;)
        arguments.push_back(field);
    for (const char* option : {"--threads", "1", "--memory", "8", "--keep"})
        arguments.emplace_back(option);
    arguments.push_back(Keep());
    RunningTool tool(Tables(), folder_ / "interrupted.err", arguments);
    std::string line;
    Bounds last;
    for (size_t i = 0; i < kLinesBeforeTheSignal; ++i) {
        ASSERT_TRUE(tool.NextLine(line));
        ASSERT_TRUE(ReadBounds(line, last)) << line;
    }
    tool.Signal(SIGINT);
    std::vector<std::string> rest;
    // The tool may print more bounds before it reacts to the signal. Reading on to the end
    // collects them, with the answer last.
    while (tool.NextLine(line))
        rest.push_back(line);
    ASSERT_EQ(tool.Wait(), 0) << Text(folder_ / "interrupted.err");
    ASSERT_FALSE(rest.empty());
    for (size_t i = 0; i + 1 < rest.size(); ++i)
        ASSERT_TRUE(ReadBounds(rest[i], last)) << rest[i];
    const Answer stopped = ReadAnswer(rest.back());
    // If the solve had finished first, nothing would have been interrupted and the checks below
    // would prove nothing.
    ASSERT_FALSE(stopped.solved) << "solved before the signal came: " << rest.back();
    // The answer has to repeat the last bounds printed, including those that came after the
    // signal.
    EXPECT_EQ(stopped.lower, last.lower);
    EXPECT_EQ(stopped.upper, last.upper);
    EXPECT_TRUE(std::filesystem::exists(Keep()));
    EXPECT_FALSE(std::filesystem::exists(Keep() + ".tmp"));
    EXPECT_NE(Text(folder_ / "interrupted.err").find("proven bounds in " + Keep()),
              std::string::npos);

    const ToolRun resumed =
        Run(std::string("solve ") + kPosition + kOneThread + " --keep '" + Keep() + "'");
    ASSERT_EQ(resumed.status, 0) << resumed.errors;
    long long read = 0;
    const size_t at = resumed.errors.find("keep file " + Keep() + ": ");
    ASSERT_NE(at, std::string::npos) << resumed.errors;
    // Skips "keep file " (10 characters), the path and ": " (2) to reach the number of bounds
    // read.
    ASSERT_EQ(std::sscanf(resumed.errors.c_str() + at + Keep().size() + 12, "%lld", &read), 1);
    EXPECT_GT(read, 0);
    Bounds first;
    ASSERT_TRUE(ReadBounds(resumed.lines.front(), first)) << resumed.lines.front();
    // The first line of the new run must be at least as tight as the point where the old one
    // stopped.
    EXPECT_GE(first.lower, stopped.lower);
    EXPECT_LE(first.upper, stopped.upper);
    const Answer answer = ReadAnswer(resumed.lines.back());
    ASSERT_TRUE(answer.solved);
    EXPECT_EQ(answer.value, freshAnswer.value);
    // The same value from fewer positions than the run from scratch shows that the kept bounds
    // saved work.
    EXPECT_LT(answer.positions, freshAnswer.positions);
}

TEST_F(SolveCommandTest, AKeepFileThatIsDamagedCutShortOrForeignIsRefused) {
    // Ends in an open quote; each use adds a path and the closing quote.
    const std::string solve = std::string("solve ") + kPosition + kOneThread + " --keep '";
    ASSERT_EQ(Run(solve + Keep() + "'").status, 0);
    std::string good = Text(Keep());
    ASSERT_GT(good.size(), 1000u);
    std::string flipped = good;
    // Flips one bit in the middle and leaves the length alone, so the file is damaged without
    // being cut short.
    flipped[good.size() / 2] ^= 0x01;
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"damaged", flipped, "checksum does not match"},
        {"truncated", good.substr(0, good.size() - 16), "truncated"},
        {"foreign", Text(Tables()), "not a keep file of the solver"},
    };
    const std::string bad = folder_ / "bad.keep";
    std::ofstream(folder_ / "game.grubix") << "Grubix-Partie 1\n3\n";
    for (const Case& c : cases) {
        std::ofstream(bad, std::ios::binary | std::ios::trunc) << c.bytes;
        const std::string message = "error: keep file " + bad + " refused: " + c.reason;
        // All three commands must refuse the file before printing any answer. The request on
        // standard input is there for analyse.
        for (const std::string& command :
             {solve + bad + "'", "analyse --keep '" + bad + "'",
              "solve-game '" + folder_ / "game.grubix" + "' --keep '" + bad + "'"}) {
            const ToolRun run = Run(command, std::string("solve 5 ") + kPosition + "\n");
            EXPECT_EQ(run.status, 1) << c.name << ": " << command;
            EXPECT_TRUE(run.lines.empty()) << c.name << ": " << command;
            EXPECT_NE(run.errors.find(message), std::string::npos) << run.errors;
        }
        // Refused, it stays as it was for a look.
        EXPECT_EQ(Text(bad), c.bytes) << c.name;
    }
}

// analyse and solve-game keep their bounds the same way.
TEST_F(SolveCommandTest, AnalyseAndSolveGameReadAndSaveTheKeepFileToo) {
    const std::string request = std::string("solve 600 ") + kPosition + "\n";
    const std::string keep = " --keep '" + Keep() + "' --memory 8";
    const ToolRun first = Run("analyse --threads 1" + keep, request);
    ASSERT_EQ(first.status, 0) << first.errors;
    ASSERT_EQ(first.lines.size(), 1u);
    EXPECT_NE(first.errors.find("not there yet"), std::string::npos) << first.errors;
    const ToolRun second = Run("analyse --threads 1" + keep, request);
    ASSERT_EQ(second.lines.size(), 1u);
    EXPECT_NE(second.errors.find("proven bounds read"), std::string::npos) << second.errors;
    EXPECT_EQ(ReadAnswer(second.lines[0]).value, ReadAnswer(first.lines[0]).value);
    // More than half of the work must be saved: if the first run took 1000 positions, the second
    // has to stay below 500.
    EXPECT_LT(ReadAnswer(second.lines[0]).positions, ReadAnswer(first.lines[0]).positions / 2);

    // The game starts from the position solved above, so solve-game can use the bounds that
    // analyse saved.
    std::ofstream(folder_ / "game.grubix")
        << "Grubix-Partie 2\nStart B 26 2 3 3 1 2 1 1 2 1 1 2 1 26\n7\n";
    const ToolRun game = Run("solve-game '" + folder_ / "game.grubix" + "'" + keep);
    ASSERT_EQ(game.status, 0) << game.errors;
    EXPECT_NE(game.errors.find("proven bounds read"), std::string::npos) << game.errors;
    EXPECT_NE(game.errors.find("proven bounds in"), std::string::npos) << game.errors;
    // The game has one move, and the position before it, ply 0, is already proven.
    EXPECT_EQ(game.lines.back(), "earliest ply proved: 0 of 1");
}

} // namespace
} // namespace grubix
