// THE COMMAND TABLE of grubix-engine. Every command is one row here, in the order --help
// shows them: its name, its operands, its options with their ranges and defaults (the defaults
// are those of the command's own options struct), its paragraph of --help and the function
// that runs it. A new command or option is one more row or one more line of a row; the
// option reader and the usage follow from it.

#include "analysis_tool/tool_commands.h"

#include <unistd.h>

#include <cstdint>
#include <iostream>

#include "analysis_tool/analyse.h"
#include "analysis_tool/bench.h"
#include "analysis_tool/bounds_keeper.h"
#include "analysis_tool/even_tables_command.h"
#include "analysis_tool/game_analysis_command.h"
#include "analysis_tool/master_bench.h"
#include "analysis_tool/match.h"
#include "analysis_tool/option_reader.h"
#include "analysis_tool/puzzle_check.h"
#include "analysis_tool/puzzle_generator.h"
#include "analysis_tool/replay.h"
#include "analysis_tool/request_parser.h"
#include "analysis_tool/solve_command.h"
#include "analysis_tool/solve_game.h"
#include "analysis_tool/solver_check.h"
#include "analysis_tool/table_check.h"
#include "analysis_tool/tables_command.h"
#include "analysis_tool/tool_help.h"
#include "analysis_tool/tool_tables.h"
#include "analysis_tool/tool_threads.h"
#include "engine/master/solver.h"
#include "engine/master/solver_table.h"
#include "engine/records/game_analysis.h"
#include "engine/rules/game_state.h"
#include "engine/search/move_choice.h"
#include "engine/tables/endgame_table.h"
#include "engine/tables/even_layer_table.h"

namespace grubix::tools {
namespace {

// Option values are held as int64_t and seeds are cast to uint64_t in the run functions, so this
// is the largest seed the command line can carry.
constexpr int64_t kAnySeed = INT64_MAX;
// Low enough for CommandArguments::Count, which narrows the number to 32 bits.
constexpr int64_t kMaxPositions = 100000; // bench, bench-master and puzzles
// Ten minutes, the limit for the time per move of a match and the time per position of
// bench-master.
constexpr int64_t kMaxMilliseconds = 600000;
// Comes to 31,622,400, which an int still holds, so the product cannot overflow before it is
// widened.
constexpr int64_t kMaxLongSolveSeconds = 366 * 86400; // solve: a year
// In bytes this is 2^24 times 2^20, or 2^44, so a conversion from megabytes stays well within
// int64_t.
constexpr int64_t kMaxMegabytes = int64_t{1} << 24;   // --memory: 16 TiB
// The operands of a position: the side to move and the 14 slots.
constexpr std::string_view kSlotNames[] = {"b0", "b1", "b2", "b3",  "b4",  "b5",  "b6",
                                           "b7", "b8", "b9", "b10", "b11", "b12", "b13"};

// The range starts at 0 because the run functions cast the number to uint64_t, where a negative
// one would turn into a huge seed.
ToolOption Seed(int64_t fallback) {
    return NumberOption("--seed", "S", 0, kAnySeed, fallback);
}

// Both bench and replay take their depth from here, so one upper limit holds for the two and only
// the default differs.
ToolOption Depth(int64_t fallback) {
    return NumberOption("--depth", "D", 1, kMaxToolDepth, fallback);
}

// One thread count, by default one a core.
ToolOption Threads() {
    // With `most` at 1 the list has a single entry, which the run functions fetch with front().
    // DefaultThreads() is asked once per row while the table is being built, not again for each
    // command line.
    return ThreadsOption("T", 1, DefaultThreads());
}

// Runs the parser that Match uses later and throws the Player away. A text that passes here
// therefore parses there too, and the option reader can refuse a bad one before any game starts.
bool IsPlayer(std::string_view text) {
    Player player;
    return ParsePlayer(text, player);
}

// Used for --keep and --save. As an empty word is refused, an empty text in a command's options
// can only mean that the option was not given.
bool IsNotEmpty(std::string_view text) {
    return !text.empty();
}

// The test is exact: a lower-case "r" or "b" is refused.
bool IsMover(std::string_view text) {
    return text == "R" || text == "B";
}

// Gives 15 operands, the side to move and then the slots from b0 to b13. Solve fetches them by
// these same names, so a name changed here has to be changed there as well.
std::vector<ToolOption> PositionOperands() {
    std::vector<ToolOption> operands{{.kind = ToolOption::Kind::kText,
                                      .name = "M",
                                      .required = true,
                                      .what = "R or B",
                                      .accepts = IsMover}};
    // The range holds for one slot at a time. A board with kTotalBeans in each slot would pass it,
    // so the board as a whole is left to ParseRequest, which Solve calls.
    for (const std::string_view slot : kSlotNames)
        operands.push_back(NumberOperand(slot, 0, kTotalBeans));
    return operands;
}

// Shared by analyse, solve and solve-game, which keeps the option's name and its refusal of an
// empty file name the same in all three.
ToolOption Keep() {
    return TextOption("--keep", "FILE", "a file name", IsNotEmpty);
}

// The fallback may lie outside the range that can be typed. The row of solve passes 0 while the
// range starts at 1, so there a 0 shows that the option was left out; analyse and solve-game pass
// the default of an options struct instead.
ToolOption Memory(int64_t fallback) {
    return NumberOption("--memory", "MIB", 1, kMaxMegabytes, fallback);
}

// Answers requests in one of two ways. Without --keep, RunAnalyse gets no keeper; with it, one
// table of bounds and its keeper are set up here and last for the whole run, so that later
// requests can use what earlier ones proved.
int Analyse(const CommandArguments& arguments) {
    // Has to come before the first input or output on the standard streams. From here on C stdio
    // and the C++ streams buffer apart, so output written through both could come out in the wrong
    // order.
    std::ios::sync_with_stdio(false);
    TimeSeededRandom random;
    const int32_t threads = arguments.Threads().front();
    // --memory is tied to --keep in the command's row, so it is not read on this path.
    if (!arguments.Given("--keep")) return RunAnalyse(std::cin, std::cout, random, threads);
    // Declared before the keeper that works on it: locals are destroyed in reverse order, so the
    // table is still there while the keeper is being destroyed.
    SolverTable bounds(arguments.Number("--memory"));
    BoundsKeeper keeper(bounds, arguments.Text("--keep"), std::cerr);
    // Reading comes before SaveFromTimeToTime, so a file that could not be read ends the command
    // before the regular saving begins and is not overwritten by a table that lacks its bounds.
    if (!keeper.Read()) return 1;
    keeper.SaveFromTimeToTime();
    // The same call as above with the keeper added; the two differ in nothing else.
    return RunAnalyse(std::cin, std::cout, random, threads, &keeper);
}

int Solve(const CommandArguments& arguments) {
    // The position is read as the solve request reads it, with the same checks.
    std::string request = "solve 1 " + arguments.Text("M");
    // Builds a line such as "solve 1 R 0 6 6 ...", with one space before each slot. The 1 only
    // fills the request's field for the seconds; the real limit is taken from --seconds below.
    for (const std::string_view slot : kSlotNames)
        request.append(1, ' ').append(std::to_string(arguments.Number(slot)));
    const ParseResult parsed = ParseRequest(request);
    // The option reader has seen the slots one by one. What the parser finds wrong with the
    // request is reported as a bad command line, and nothing has been solved or written by then.
    if (!parsed.error.empty()) return RefuseCommandLine(parsed.error, std::cerr);
    SolveCommandOptions options;
    // The side to move and the board are taken from the parsed request, not from the arguments, so
    // the parser alone decides how M and the slots are turned into them.
    options.moverOffset = parsed.request.moverOffset;
    options.board = parsed.request.board;
    // Is 0 when the option is not given, as the row's fallback is 0 and the range starts at 1.
    // According to the help the solve then runs until it is proved or stopped.
    options.seconds = arguments.Number("--seconds");
    options.threads = arguments.Threads().front();
    // Stays empty without --keep; IsNotEmpty sees to it that a file name typed by the user is not.
    options.keep = arguments.Text("--keep");
    // Here too 0 stands for an option not given, and the help promises a quarter of the machine's
    // memory for that case. The 64-bit Number is passed on without narrowing.
    options.megabytes = arguments.Number("--memory");
    // Standard output and standard error are handed over separately, so the answer can be piped on
    // without the notes about the table and the keep file.
    return RunSolveCommand(options, ToolEndgameTable(), std::cout, std::cerr);
}

int Bench(const CommandArguments& arguments) {
    BenchOptions options;
    // Count is allowed here because the ranges in the row of bench fit 32 bits. An option with a
    // wider range has to be read with Number, as the cast would cut it off silently.
    options.depth = arguments.Count("--depth");
    options.positions = arguments.Count("--positions");
    // No value changes in this cast, since Seed admits numbers from 0 to INT64_MAX.
    options.seed = static_cast<uint64_t>(arguments.Number("--seed"));
    return RunBench(options, std::cout);
}

int Replay(const CommandArguments& arguments) {
    // The game's lines and the error about a bad file go to different streams, so a script can
    // tell them apart.
    return RunReplay(arguments.Text("FILE"), arguments.Count("--depth"), std::cout, std::cerr);
}

int AnalyseGame(const CommandArguments& arguments) {
    // The tables are passed as a pointer, and RunTableCheck tests that same pointer for null, so
    // treat them as optional wherever they are handed on.
    return RunGameAnalysis(arguments.Text("FILE"), arguments.Number("--nodes"), ToolEndgameTable(),
                           std::cout, std::cerr);
}

int Match(const CommandArguments& arguments) {
    MatchOptions options;
    // The results are not looked at because IsPlayer has already run this parser over both texts,
    // and both options are required, so there is a text to parse. If a row ever takes a player
    // without IsPlayer, the result has to be tested here.
    ParsePlayer(arguments.Text("--red"), options.red);
    ParsePlayer(arguments.Text("--blue"), options.blue);
    options.games = arguments.Count("--games");
    options.seed = static_cast<uint64_t>(arguments.Number("--seed"));
    options.budgetMilliseconds = arguments.Count("--budget");
    options.jobs = arguments.Count("--jobs");
    // The thread counts are set after ParsePlayer, which writes to the same two players. front()
    // and back() cover both forms of the option: "--threads 2,1" gives Red 2 and Blue 1, while
    // "--threads 4" has one entry, which both calls return.
    options.red.threads = arguments.Threads().front();
    options.blue.threads = arguments.Threads().back();
    // A flag carries no value, so whether it was given is all there is to read.
    options.verbose = arguments.Given("--verbose");
    // An empty folder name means that --save was not given, since IsNotEmpty refuses one that is
    // typed.
    options.saveFolder = arguments.Text("--save");
    return RunMatch(options, std::cout);
}

int Tables(const CommandArguments& arguments) {
    // The progress goes to standard error; the tables themselves go to FILE. N cannot exceed
    // EndgameTable::kMaxSupportedBeans, which is the upper end of the operand's range.
    return RunTablesCommand(arguments.Count("N"), arguments.Text("FILE"), std::cerr);
}

int EvenTables(const CommandArguments& arguments) {
    // isatty returns an int, so the comparison makes the bool. It is false when standard output is
    // a pipe or a file, which lets the command tell a terminal from a log. The operand's row has
    // already refused an odd N.
    return RunEvenTablesCommand(arguments.Count("N"), arguments.Text("FILE"),
                                arguments.Threads().front(), ::isatty(STDOUT_FILENO) != 0,
                                std::cout, std::cerr);
}

int CheckTables(const CommandArguments& arguments) {
    TableCheckOptions options;
    options.positions = arguments.Count("--positions");
    options.seed = static_cast<uint64_t>(arguments.Number("--seed"));
    // Read with Number because the range of this option goes up to INT64_MAX, far beyond what
    // Count can return.
    options.nodes = arguments.Number("--nodes");
    options.threads = arguments.Threads().front();
    options.solver = arguments.Given("--solver");
    // Holds its default when --solver is missing, as the option is refused without that flag.
    // RunTableCheck uses it only when the solver proves the values.
    options.seconds = arguments.Count("--seconds");
    // Nothing here stops --moves and --solver from being given together. RunTableCheck looks at
    // `moves` before it starts any thread, so the check against the moves wins and the nodes,
    // seconds and threads go unused.
    options.moves = arguments.Given("--moves");
    return RunTableCheck(options, std::cout);
}

int Puzzles(const CommandArguments& arguments) {
    PuzzleOptions options;
    options.count = arguments.Count("N");
    options.seed = static_cast<uint64_t>(arguments.Number("--seed"));
    // Its default comes from PuzzleOptions, like that of the seed, so the row and the struct
    // cannot drift apart.
    options.mostPerDifficulty = arguments.Count("--most-per-difficulty");
    // The puzzles go into FILE and standard error is left for messages, so this command is given
    // no standard output.
    return RunPuzzlesCommand(options, arguments.Text("FILE"), ToolEndgameTable(), std::cerr);
}

int CheckPuzzles(const CommandArguments& arguments) {
    // Gets standard output alone, so problems with the file and the findings about the puzzles
    // share one stream.
    return RunPuzzleCheck(arguments.Text("FILE"), ToolEndgameTable(), std::cout);
}

int MasterBench(const CommandArguments& arguments) {
    MasterBenchOptions options;
    options.milliseconds = arguments.Count("--milliseconds");
    options.positions = arguments.Count("--positions");
    options.seed = static_cast<uint64_t>(arguments.Number("--seed"));
    // The whole list is passed on in the order typed. The order matters, since the first count is
    // the one the others are compared with: "1,2" and "2,1" measure the same counts against a
    // different base.
    options.threads = arguments.Threads();
    return RunMasterBench(options, std::cout);
}

int SolveGame(const CommandArguments& arguments) {
    SolveGameOptions options;
    // Fits 32 bits because this row stops at kMaxSolveSeconds; the year allowed by
    // kMaxLongSolveSeconds belongs to solve alone. The limit is for one position, not for the
    // game.
    options.seconds = arguments.Count("--seconds");
    options.threads = arguments.Threads().front();
    // The range includes 0, which by the help means that the command does not stop for positions
    // it could not prove.
    options.misses = arguments.Count("--misses");
    options.keep = arguments.Text("--keep");
    options.tableMegabytes = arguments.Number("--memory");
    return RunSolveGame(arguments.Text("FILE"), options, ToolEndgameTable(), std::cout, std::cerr);
}

int CheckSolver(const CommandArguments& arguments) {
    SolverCheckOptions options;
    options.positions = arguments.Count("--positions");
    options.seed = static_cast<uint64_t>(arguments.Number("--seed"));
    options.fewestBeans = arguments.Count("--fewest");
    options.mostBeans = arguments.Count("--most");
    options.seconds = arguments.Count("--seconds");
    options.threads = arguments.Threads().front();
    // The option reader tests each range by itself, so the pair has to be compared here. The
    // comparison uses the defaults too: with the help's defaults of 18 to 24, "--fewest 30" alone
    // is refused, as 24 is below 30. Equal numbers are accepted and leave a single count of beans.
    if (options.mostBeans < options.fewestBeans)
        return RefuseCommandLine("--most is below --fewest", std::cerr);
    return RunSolverCheck(options, std::cout);
}

int Help(const CommandArguments&) {
    // Fetches the table when the command is run, by which time its construction is over. Calling
    // ToolCommands() while the rows are still being built would enter the same static
    // initialisation again, which is undefined.
    WriteHelp(ToolCommands(), std::cout);
    return 0;
}

} // namespace

// Builds the table on the first call and returns that same object from then on; the language makes
// the initialisation of a local static happen once, even with several threads. The options structs
// below supply the defaults, so a default changed in a struct reaches the option by itself. The
// help texts spell their numbers out and have to be changed by hand.
const std::vector<ToolCommand>& ToolCommands() {
    // This and the structs after it are made on each call but matter only on the first. Their
    // numbers are copied into the rows, so nothing in the static table refers to them after the
    // return.
    const BenchOptions bench;
    const MatchOptions match;
    const TableCheckOptions check;
    const PuzzleOptions puzzles;
    const MasterBenchOptions master;
    const SolveGameOptions solve;
    // Supplies the defaults of check-solver; `check` above belongs to check-tables.
    const SolverCheckOptions trust;
    // The names in a row and those in its run function have to match to the letter:
    // CommandArguments looks them up with at(), which throws std::out_of_range for a name it was
    // not given. A run function that calls Threads() likewise needs an option "--threads" in its
    // row. The names are string_views, so they must be literals or other text that lives as long
    // as the table. A range wider than 32 bits calls for Number instead of Count on the other
    // side.
    static const std::vector<ToolCommand> table{
        {.name = "analyse",
         .options = {Threads(), Keep(), GoesWith(Memory(SolverOptions{}.tableMegabytes), "--keep")},
         .help = R"(reads requests from standard input, one per line, and writes one answer line
          per request (flushed at once). Blank lines and lines starting with # are skipped.
          M is R (Red to move) or B (Blue to move); b0 ... b13 are the 14 slots of the
          board (0 Red's store, 1-6 Red's pits, 7-12 Blue's pits, 13 Blue's store; 72 beans).

  search D M b0 ... b13     the six ratings of the pits of the side to move after a search
                            to depth D (1 to 16); -10000 marks an empty pit
  sow M D P b0 ... b13      the 14 slots after sowing pit P at search depth D, then the
                            capture-chain term (-1, 0 or 1)
  choose M r1 ... r6        the pit the computer picks for these six ratings (ties are
                            broken at random)
  gameover M b0 ... b13     no, or yes and the 14 slots after the remaining beans are awarded
  best T M b0 ... b13       the pit (1 to 12) the master plays after thinking T milliseconds
                            (1 to 600000), and its value: the final difference of the two
                            stores it expects under best play, seen from the side to move
  endgame M b0 ... b13      the endgame tables' exact value of the position: the beans the
                            side to move will still capture minus those the other side will
                            still capture; "unknown" when the tables do not hold it
  solve S M b0 ... b13       the value of the position proven by the solver within S seconds
                            (1 to 86400) on every core: "V P N T", the final store
                            difference under best play seen from the side to move, a best
                            pit (1 to 12), the positions searched and the seconds taken; or
                            "unsolved L U N T" with the bounds it proved for the value

          The master and the solver search on T threads (default: one a core). With
          --keep the solve requests share one table of proven bounds (MIB megabytes,
          default 256), read from FILE at the start and saved there after each solve
          request (see solve); Ctrl+C or SIGTERM during a solve stops it, answers, saves
          and ends.

          The master reads its endgame tables from the file named by GRUBIX_ENDGAME_TABLE,
          else from grubix-endgame.tbl next to this program; without them it searches on.
          The even layers above them come from grubix-endgame-24.tbl and grubix-endgame-N.tbl
          (up to 30 beans) next to this program or in the application data folder (see
          tables --even).

          A request that cannot be answered gets "error: " and the reason. The exit status
          is 1 if any request failed, else 0.)",
         .run = Analyse},
        {.name = "bench",
         .options = {Depth(bench.depth),
                     NumberOption("--positions", "N", 1, kMaxPositions, bench.positions),
                     Seed(static_cast<int64_t>(bench.seed))},
         .help = R"(runs the fast search and the plain minimax on N reproducible random mid-game
          positions (default: depth 10, 20 positions, seed 1), prints the times, positions
          per second and the median speed ratio, then the time from start to last answer and
          the peak memory of "grubix-engine analyse" given the same searches, and exits
          with 1 if any rating differs.)",
         .run = Bench},
        {.name = "replay",
         .operands = {FileOperand()},
         .options = {Depth(kDefaultReplayDepth)},
         .help = R"(reads a game saved by Grubix (.grubix; version 1 from the starting position,
          version 2 from the position of its "Start M b0 ... b13" line) and writes one
          line per position:
          the move number, R or B for the side to move, the six ratings of its pits after
          a search to depth D (default 10, 1 to 16; -10000 marks an empty pit), the pit
          played and its rating ("- -" after the last move), and "?" where the move played
          rated below the best one. A bad file gives "error: " and the reason, as the game
          reports it, on standard error and exit status 1.)",
         .run = Replay},
        {.name = "analyse-game",
         .operands = {FileOperand()},
         .options = {NumberOption("--nodes", "N", 1, 1'000'000'000, RatingBudget{}.nodes)},
         .help = R"(rates every position of a saved game as the window's "Partie analysieren"
          does (the master with N positions each, default 1000000, the endgame tables,
          repetitions of the game) and prints per position its index, R or B to move, its
          value seen from Red, "exact" or "estimate D" (the plies searched), the pit played
          to reach it and its mark (?, ?? or .); last each side's moves, mistakes and
          blunders.)",
         .run = AnalyseGame},
        {.name = "match",
         .options = {TextOption("--red", "P", "level1 to level16 or meister", IsPlayer, true),
                     TextOption("--blue", "Q", "level1 to level16 or meister", IsPlayer, true),
                     NumberOption("--games", "N", 1, 100000, match.games),
                     Seed(static_cast<int64_t>(match.seed)),
                     NumberOption("--budget", "MS", 1, kMaxMilliseconds, match.budgetMilliseconds),
                     NumberOption("--jobs", "J", 1, 64, match.jobs),
                     ThreadsOption("T|TP,TQ", 2, DefaultThreads()), Flag("--verbose"),
                     TextOption("--save", "DIR", "a folder", IsNotEmpty)},
         .help =
             R"(plays N games (default 2) between P and Q: level1 ... level16 (the game's search to
          that depth and its choice among equal ratings) or meister (the master, MS
          milliseconds a move, default 1000). Openings of two random plies (seed S,
          default 1), each played twice with the colours swapped. A game whose position
          occurs for the third time ends there; it counts by the stores as they stand, the
          beans left on the board for nobody, and so does a game of 500 plies, which is
          endless. Prints wins, draws and losses of P, the endless games and those ended by
          repetition, P's score and the Elo difference with its 95 % interval. J games run
          at the same time (default 1); --verbose prints every game; --save writes game N as
          DIR/game-N.grubix, a saved game as Grubix writes it. The master searches on T
          threads (default: one a core); TP,TQ give P and Q their own counts, so that the
          master on two threads can meet the master on one at the same time a move
          (--threads 2,1).)",
         .run = Match},
        {.name = "tables",
         .operands = {NumberOperand("N", 0, EndgameTable::kMaxSupportedBeans), FileOperand()},
         .help = R"(builds the endgame tables for at most N beans (0 to 24) in the pits into FILE,
          printing the progress on standard error.)",
         .run = Tables},
        {.name = "tables --even",
         .operands = {NumberOperand("N", 0, EvenLayerTable::kMaxSupportedBeans, true),
                      FileOperand()},
         .options = {Threads()},
         .help = R"(builds the even layers above the endgame tables (18, 20, ... N for the
          shipped 17 beans; N even, at most 30) into FILE on T threads (default: one per
          core), with a progress line (layer, positions done, time left) and each layer's
          time and the peak memory so far, then reads FILE through once to check it. Each
          finished layer is kept in FILE.part: run the same command again after an
          interruption to go on from there. The game and this tool use every layer of
          grubix-endgame-24.tbl and of grubix-endgame-N.tbl (the layers up to N, N = 18 to
          30) next to their program or in the application data folder ($XDG_DATA_HOME/grubix
          or ~/.local/share/grubix), each layer from the first file that holds it; a damaged
          file is left out alone. Here GRUBIX_ENDGAME_TABLE_24 names one file instead (empty:
          none). A file is read through only the first time it is used, and again after it
          was changed; the application data folder keeps a record of the files that passed
          (grubix-tables.checked).)",
         .run = EvenTables},
        {.name = "check-tables",
         .options = {NumberOption("--positions", "N", 1, 10'000'000, check.positions),
                     Seed(static_cast<int64_t>(check.seed)),
                     NumberOption("--nodes", "K", 1, INT64_MAX, check.nodes), Threads(),
                     Flag("--solver"),
                     GoesWith(NumberOption("--seconds", "S", 1, kMaxSolveSeconds, check.seconds),
                              "--solver"),
                     Flag("--moves")},
         .help = R"(reads every file of even layers through, then checks the layers against the
          master: N random positions of those layers (default 10000, seed S, default 1) are
          searched by the master with the shipped tables only, at most K positions each
          (default 200000), on T threads (default: one per core); each value it proves must
          be the even layers' value. With --solver the solver proves the values instead, one
          position a thread, at most S seconds each (default 1). With --moves each value is
          checked against its moves instead, with no search: it must be the best of the beans
          a move captures minus the value after it; a summary per layer. Prints every
          disagreement and a summary (proven, not proven, disagreeing); exit status 1 if any
          disagrees.)",
         .run = CheckTables},
        {.name = "puzzles",
         .operands = {NumberOperand("N", 1, kMaxPositions), FileOperand()},
         .options = {Seed(static_cast<int64_t>(puzzles.seed)),
                     NumberOption("--most-per-difficulty", "K", 1, kMaxPositions,
                                  puzzles.mostPerDifficulty)},
         .help = R"(writes N puzzles (1 to 100000) into FILE, easy to hard, one a line:
          M b0 ... b13 P V G D: the side to move and the 14 slots, the one best pit P,
          its value V (the final store difference under best play, seen from the side to
          move), its margin G over the next best move (at least 2) and the difficulty D
          (the depth from which on the master without tables finds the move). The
          positions come from games between levels (seed S, default 1; the same seed
          writes the same file); each is rated exactly, by the endgame tables or by a
          master search that ended exact. At most K puzzles (default a quarter of N,
          rounded up) have the same difficulty, so that the easiest do not crowd out the
          rest. Needs the endgame tables.)",
         .run = Puzzles},
        {.name = "check-puzzles",
         .operands = {FileOperand()},
         .help = R"(plays every move of every puzzle in FILE and rates the position after it
          exactly (tables, or a master search of its own that has to end exact); prints
          each puzzle whose pit is not the one best move, or whose value or margin differ,
          and a summary. Exit status 1 if any puzzle is wrong.)",
         .run = CheckPuzzles},
        {.name = "bench-master",
         .options = {NumberOption("--milliseconds", "MS", 1, kMaxMilliseconds, master.milliseconds),
                     NumberOption("--positions", "N", 1, kMaxPositions, master.positions),
                     Seed(static_cast<int64_t>(master.seed)),
                     ThreadsOption("T1,T2,...", kMaxBenchThreadCounts, DefaultThreads())},
         .help = R"(searches N reproducible random mid-game positions (default 20, seed 1) with
          the master for MS milliseconds each (default 1000) and prints the depth reached,
          the positions searched per second and the longest time between two calls of the
          hook in which the window processes its messages. With several thread counts
          (--threads 1,2; default: one a core) it measures each in turn and compares the
          positions per second and the median depth of each with those of the first.)",
         .run = MasterBench},
        {.name = "solve",
         .operands = PositionOperands(),
         .options = {NumberOption("--seconds", "S", 1, kMaxLongSolveSeconds, 0), Threads(), Keep(),
                     Memory(0)},
         .help = R"(proves the position (M and the 14 slots, as for the solve request) within S
          seconds (default: until it is proved or stopped) on T threads (default: every
          core). It prints a line "bounds L U depth D positions N seconds T" whenever the
          proven bounds of the value (final store difference, side to move) narrow, and
          last the answer of the solve request: "V P N T" or "unsolved L U N T". Its table
          of proven bounds takes MIB megabytes (default: a quarter of the machine's memory),
          rounded down to a power of two; the size used is written on standard error.
          With --keep the proven bounds are read from FILE at the start and saved to it
          every 5 minutes, at the end, and after Ctrl+C or SIGTERM, which stop the solve
          (a second one ends the program at once; FILE is written to FILE.tmp and renamed,
          so it stays whole). A second run with the same FILE goes on from there. A
          damaged, truncated or foreign FILE is refused with "error: " and the reason,
          exit status 1. Notes on the keep file go to standard error.)",
         .run = Solve},
        {.name = "solve-game",
         .operands = {FileOperand()},
         .options = {NumberOption("--seconds", "S", 1, kMaxSolveSeconds, solve.seconds), Threads(),
                     NumberOption("--misses", "K", 0, 10000, solve.misses), Keep(),
                     Memory(solve.tableMegabytes)},
         .help = R"(proves the value of the positions of a saved game (as for replay) from the
          last one back, each within S seconds (default 60) on T threads (default: every
          core), and prints per position the ply (0 the game's first position), the side to
          move, the 14 slots and "value V pit P" or "bounds L U" with the seconds taken. It
          stops after K positions in a row not proved (default 2; 0: never) and ends with the
          earliest ply proved. The value of a position counts its own future only: a
          repetition of the game before it does not end play there. --keep and --memory
          (default 256) as for solve; Ctrl+C or SIGTERM stops at the position under way.)",
         .run = SolveGame},
        {.name = "check-solver",
         .options = {NumberOption("--positions", "N", 1, 10'000'000, trust.positions),
                     Seed(static_cast<int64_t>(trust.seed)),
                     NumberOption("--fewest", "A", 1, kTotalBeans, trust.fewestBeans),
                     NumberOption("--most", "B", 1, kTotalBeans, trust.mostBeans),
                     NumberOption("--seconds", "S", 1, kMaxSolveSeconds, trust.seconds), Threads()},
         .help = R"(checks that every value the solver proves agrees with its moves: N random
          positions (default 200, seed S, default 1) of A to B beans in the pits (default
          18 to 24), above the shipped tables (the even layers are withheld), are proved,
          and so is the position after each of their moves, each solve within S seconds
          (default 5) on one thread, T positions at a time (default: one per core). The
          value of a position must be the best over its moves of minus the value of the
          position after the move (given the position as the game before it, so that a
          line back to it ends there as in its own solve), or of the final difference
          where the game ends after the move; the pit the solver names must give it.
          Prints each position that disagrees and a summary; exit status 1 if any does.)",
         .run = CheckSolver},
        {.name = "--help", .aliases = {"-h", "help"}, .run = Help},
    };
    // Returned by reference to a static object, so callers may hold on to the rows and the views
    // in them until the program ends.
    return table;
}

} // namespace grubix::tools
