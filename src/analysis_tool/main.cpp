// grubix-engine: the engine of Grubix on the command line, for analysing positions and for
// measuring the search.

#include <unistd.h>

#include <charconv>
#include <cstring>
#include <functional>
#include <iostream>
#include <string_view>
#include <vector>

#include "analysis_tool/analyse.h"
#include "analysis_tool/bench.h"
#include "analysis_tool/even_tables_command.h"
#include "analysis_tool/game_analysis_command.h"
#include "analysis_tool/master_bench.h"
#include "analysis_tool/match.h"
#include "analysis_tool/puzzle_check.h"
#include "analysis_tool/puzzle_generator.h"
#include "analysis_tool/replay.h"
#include "analysis_tool/solve_game.h"
#include "analysis_tool/table_check.h"
#include "analysis_tool/tables_command.h"
#include "analysis_tool/tool_tables.h"
#include "analysis_tool/tool_threads.h"
#include "engine/search/move_choice.h"
#include "engine/tables/endgame_table.h"

namespace {

constexpr const char* kHelp =
    R"(Usage: grubix-engine analyse [--threads T]
       grubix-engine bench [--depth D] [--positions N] [--seed S]
       grubix-engine replay FILE [--depth D]
       grubix-engine analyse-game FILE [--nodes N]
       grubix-engine match --red P --blue Q --games N [--seed S] [--budget MS] [--jobs J]
                           [--threads T | --threads TP,TQ] [--verbose] [--save DIR]
       grubix-engine tables N FILE
       grubix-engine tables --even N FILE [--threads T]
       grubix-engine check-tables [--positions N] [--seed S] [--nodes K] [--threads T]
                                  [--solver [--seconds S] | --moves]
       grubix-engine puzzles N FILE [--seed S] [--most-per-difficulty K]
       grubix-engine check-puzzles FILE
       grubix-engine bench-master [--milliseconds MS] [--positions N] [--seed S]
                                  [--threads T1,T2,...]
       grubix-engine solve-game FILE [--seconds S] [--threads N] [--misses K]
       grubix-engine --help

analyse   reads requests from standard input, one per line, and writes one answer line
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

          The master searches on T threads (default: one a core).

          The master reads its endgame tables from the file named by GRUBIX_ENDGAME_TABLE,
          else from grubix-endgame.tbl next to this program; without them it searches on.
          The even layers up to 24 beans come from grubix-endgame-24.tbl next to this
          program or in the application data folder (see tables --even).

          A request that cannot be answered gets "error: " and the reason. The exit status
          is 1 if any request failed, else 0.

bench     runs the fast search and the plain minimax on N reproducible random mid-game
          positions (default: depth 10, 20 positions, seed 1), prints the times, positions
          per second and the median speed ratio, then the time from start to last answer and
          the peak memory of "grubix-engine analyse" given the same searches, and exits
          with 1 if any rating differs.

replay    reads a game saved by Grubix (.grubix; version 1 from the starting position,
          version 2 from the position of its "Start M b0 ... b13" line) and writes one
          line per position:
          the move number, R or B for the side to move, the six ratings of its pits after
          a search to depth D (default 10, 1 to 16; -10000 marks an empty pit), the pit
          played and its rating ("- -" after the last move), and "?" where the move played
          rated below the best one. A bad file gives "error: " and the reason, as the game
          reports it, on standard error and exit status 1.

match     plays N games between P and Q: level1 ... level16 (the game's search to that depth
          and its choice among equal ratings) or meister (the master, MS milliseconds a move,
          default 1000). Openings of two random plies (seed S, default 1), each played twice
          with the colours swapped. A game whose position occurs for the third time ends
          there; it counts by the stores as they stand, the beans left on the board for
          nobody, and so does a game of 500 plies, which is endless. Prints wins, draws and
          losses of P, the endless games and those ended by repetition, P's score and the
          Elo difference with its 95 % interval. J games run at the same time (default 1);
          --verbose prints every game; --save writes game N as DIR/game-N.grubix, a saved
          game as Grubix writes it. The master searches on T threads (default: one a
          core); TP,TQ give P and Q their own counts, so that the master on two threads
          can meet the master on one at the same time a move (--threads 2,1).

analyse-game  rates every position of a saved game as the window's "Partie analysieren"
          does (the master with N positions each, default 1000000, the endgame tables,
          repetitions of the game) and prints per position its index, R or B to move, its
          value seen from Red, "exact" or "estimate D" (the plies searched), the pit played
          to reach it and its mark (?, ?? or .); last each side's moves, mistakes and
          blunders.

bench-master  searches N reproducible random mid-game positions (default 20, seed 1) with
          the master for MS milliseconds each (default 1000) and prints the depth reached,
          the positions searched per second and the longest time between two calls of the
          hook in which the window processes its messages. With several thread counts
          (--threads 1,2; default: one a core) it measures each in turn and compares the
          positions per second and the median depth of each with those of the first.

solve-game  proves the value of the positions of a saved game (as for replay) from the
          last one back, each within S seconds (default 60) on N threads (default: every
          core), and prints per position the ply (0 the game's first position), the side to
          move, the 14 slots and "value V pit P" or "bounds L U" with the seconds taken. It
          stops after K positions in a row not proved (default 2; 0: never) and ends with the
          earliest ply proved. The value of a position counts its own future only: a
          repetition of the game before it does not end play there.

tables    builds the endgame tables for at most N beans (0 to 24) in the pits into FILE,
          printing the progress on standard error.
          With --even: builds the even layers above the endgame tables (18, 20, ... N for
          the shipped 17 beans; N even, at most 30) into FILE on T threads (default: one per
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
          (grubix-tables.checked).

check-tables  reads every file of even layers through, then checks the layers against the
          master: N random
          positions of those layers (default 10000, seed S, default 1) are searched by the
          master with the shipped tables only, at most K positions each (default 200000),
          on T threads (default: one per core); each value it proves must be the even
          layers' value. With --solver the solver proves the values instead, one position
          a thread, at most S seconds each (default 1). With --moves each value is checked
          against its moves instead, with no search: it must be the best of the beans a move
          captures minus the value after it; a summary per layer. Prints every disagreement
          and a summary (proven, not proven, disagreeing); exit status 1 if any disagrees.

puzzles   writes N puzzles (1 to 100000) into FILE, easy to hard, one a line:
          M b0 ... b13 P V G D: the side to move and the 14 slots, the one best pit P,
          its value V (the final store difference under best play, seen from the side to
          move), its margin G over the next best move (at least 2) and the difficulty D
          (the depth from which on the master without tables finds the move). The
          positions come from games between levels (seed S, default 1; the same seed
          writes the same file); each is rated exactly, by the endgame tables or by a
          master search that ended exact. At most K puzzles (default a quarter of N,
          rounded up) have the same difficulty, so that the easiest do not crowd out the
          rest. Needs the endgame tables.

check-puzzles  plays every move of every puzzle in FILE and rates the position after it
          exactly (tables, or a master search of its own that has to end exact); prints
          each puzzle whose pit is not the one best move, or whose value or margin differ,
          and a summary. Exit status 1 if any puzzle is wrong.
)";

bool ParseNumber(std::string_view text, int64_t low, int64_t high, int64_t& value) {
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    return status == std::errc() && end == text.data() + text.size() && value >= low &&
           value <= high;
}

int Usage(std::string_view problem) {
    std::cerr << "grubix-engine: " << problem << "\n(grubix-engine --help shows the usage)\n";
    return 2;
}

// Reads the options "--name value" from argv[first] on; `take` parses one and says whether it
// was good, `flag` says whether an option stands alone. --threads is read into `threads`
// (at most `most` counts) where given. Returns 0, or the usage error's status.
int ReadOptions(int argc, char** argv, int first,
                const std::function<bool(std::string_view, std::string_view)>& take,
                const std::function<bool(std::string_view)>& flag = {},
                std::vector<int32_t>* threads = nullptr, size_t most = 1) {
    for (int i = first; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (flag && flag(option)) continue;
        if (i + 1 >= argc) return Usage(std::string(option) + " needs a value");
        const std::string_view text = argv[++i];
        if (threads != nullptr && option == "--threads") {
            std::string problem;
            *threads = grubix::tools::ParseThreadCounts(text, most, problem);
            if (threads->empty()) return Usage("error: " + problem);
            continue;
        }
        if (!take(option, text))
            return Usage("bad option or value: " + std::string(option) + " " + std::string(text));
    }
    return 0;
}

int Analyse(int argc, char** argv) {
    std::vector<int32_t> threads{grubix::tools::DefaultThreads()};
    const int status = ReadOptions(
        argc, argv, 2, [](std::string_view, std::string_view) { return false; }, {}, &threads);
    if (status != 0) return status;
    std::ios::sync_with_stdio(false);
    grubix::TimeSeededRandom random;
    return grubix::tools::RunAnalyse(std::cin, std::cout, random, threads.front());
}

int Bench(int argc, char** argv) {
    grubix::tools::BenchOptions options;
    const int status =
        ReadOptions(argc, argv, 2, [&](std::string_view option, std::string_view text) {
            int64_t value = 0;
            if (option == "--depth" && ParseNumber(text, 1, grubix::tools::kMaxToolDepth, value))
                options.depth = static_cast<int32_t>(value);
            else if (option == "--positions" && ParseNumber(text, 1, 100000, value))
                options.positions = static_cast<int32_t>(value);
            else if (option == "--seed" && ParseNumber(text, 0, INT64_MAX, value))
                options.seed = static_cast<uint64_t>(value);
            else
                return false;
            return true;
        });
    return status != 0 ? status : grubix::tools::RunBench(options, std::cout);
}

int AnalyseGame(int argc, char** argv) {
    if (argc < 3) return Usage("analyse-game needs a file");
    int64_t nodes = grubix::RatingBudget{}.nodes;
    const int status =
        ReadOptions(argc, argv, 3, [&](std::string_view option, std::string_view text) {
            return option == "--nodes" && ParseNumber(text, 1, 1'000'000'000, nodes);
        });
    if (status != 0) return status;
    return grubix::tools::RunGameAnalysis(argv[2], nodes, grubix::tools::ToolEndgameTable(),
                                          std::cout, std::cerr);
}

int Replay(int argc, char** argv) {
    if (argc < 3) return Usage("replay needs a file");
    int32_t depth = grubix::tools::kDefaultReplayDepth;
    const int status =
        ReadOptions(argc, argv, 3, [&](std::string_view option, std::string_view text) {
            int64_t value = 0;
            if (option != "--depth" || !ParseNumber(text, 1, grubix::tools::kMaxToolDepth, value))
                return false;
            depth = static_cast<int32_t>(value);
            return true;
        });
    if (status != 0) return status;
    return grubix::tools::RunReplay(argv[2], depth, std::cout, std::cerr);
}

int MasterBench(int argc, char** argv) {
    grubix::tools::MasterBenchOptions options;
    options.threads = {grubix::tools::DefaultThreads()};
    const int status = ReadOptions(
        argc, argv, 2,
        [&](std::string_view option, std::string_view text) {
            int64_t value = 0;
            if (option == "--milliseconds" && ParseNumber(text, 1, 600000, value))
                options.milliseconds = static_cast<int32_t>(value);
            else if (option == "--positions" && ParseNumber(text, 1, 100000, value))
                options.positions = static_cast<int32_t>(value);
            else if (option == "--seed" && ParseNumber(text, 0, INT64_MAX, value))
                options.seed = static_cast<uint64_t>(value);
            else
                return false;
            return true;
        },
        {}, &options.threads, grubix::tools::kMaxBenchThreadCounts);
    return status != 0 ? status : grubix::tools::RunMasterBench(options, std::cout);
}

int Puzzles(int argc, char** argv) {
    int64_t count = 0;
    if (argc < 4 || !ParseNumber(argv[2], 1, 100000, count))
        return Usage("puzzles needs N (1 to 100000) and FILE");
    grubix::tools::PuzzleOptions options;
    options.count = static_cast<int32_t>(count);
    const int status =
        ReadOptions(argc, argv, 4, [&](std::string_view option, std::string_view text) {
            int64_t value = 0;
            if (option == "--seed" && ParseNumber(text, 0, INT64_MAX, value))
                options.seed = static_cast<uint64_t>(value);
            else if (option == "--most-per-difficulty" && ParseNumber(text, 1, 100000, value))
                options.mostPerDifficulty = static_cast<int32_t>(value);
            else
                return false;
            return true;
        });
    if (status != 0) return status;
    return grubix::tools::RunPuzzlesCommand(options, argv[3], grubix::tools::ToolEndgameTable(),
                                            std::cerr);
}

int CheckTables(int argc, char** argv) {
    grubix::tools::TableCheckOptions options;
    int32_t seconds = 0;
    const int status = ReadOptions(
        argc, argv, 2,
        [&](std::string_view option, std::string_view text) {
            int64_t value = 0;
            if (option == "--positions" && ParseNumber(text, 1, 10000000, value))
                options.positions = static_cast<int32_t>(value);
            else if (option == "--seed" && ParseNumber(text, 0, INT64_MAX, value))
                options.seed = static_cast<uint64_t>(value);
            else if (option == "--nodes" && ParseNumber(text, 1, INT64_MAX, value))
                options.nodes = value;
            else if (option == "--threads" && ParseNumber(text, 1, 256, value))
                options.threads = static_cast<int32_t>(value);
            else if (option == "--seconds" && ParseNumber(text, 1, 86400, value))
                seconds = static_cast<int32_t>(value);
            else
                return false;
            return true;
        },
        [&](std::string_view option) {
            if (option == "--moves") return options.moves = true;
            return option == "--solver" && (options.solver = true);
        });
    if (status != 0) return status;
    if (seconds > 0 && !options.solver) return Usage("--seconds goes with --solver");
    if (seconds > 0) options.seconds = seconds;
    return grubix::tools::RunTableCheck(options, std::cout);
}

int Match(int argc, char** argv) {
    grubix::tools::MatchOptions options;
    bool red = false, blue = false;
    std::vector<int32_t> threads{grubix::tools::DefaultThreads()};
    const int status = ReadOptions(
        argc, argv, 2,
        [&](std::string_view option, std::string_view text) {
            int64_t value = 0;
            if (option == "--red" && grubix::tools::ParsePlayer(text, options.red))
                red = true;
            else if (option == "--blue" && grubix::tools::ParsePlayer(text, options.blue))
                blue = true;
            else if (option == "--games" && ParseNumber(text, 1, 100000, value))
                options.games = static_cast<int32_t>(value);
            else if (option == "--seed" && ParseNumber(text, 0, INT64_MAX, value))
                options.seed = static_cast<uint64_t>(value);
            else if (option == "--budget" && ParseNumber(text, 1, 600000, value))
                options.budgetMilliseconds = static_cast<int32_t>(value);
            else if (option == "--jobs" && ParseNumber(text, 1, 64, value))
                options.jobs = static_cast<int32_t>(value);
            else if (option == "--save" && !text.empty())
                options.saveFolder = text;
            else
                return false;
            return true;
        },
        [&](std::string_view option) {
            if (option != "--verbose") return false;
            options.verbose = true;
            return true;
        },
        &threads, 2);
    if (status != 0) return status;
    if (!red || !blue) return Usage("match needs --red and --blue");
    options.red.threads = threads.front();
    options.blue.threads = threads.back();
    return grubix::tools::RunMatch(options, std::cout);
}

int SolveGame(int argc, char** argv) {
    if (argc < 3) return Usage("solve-game needs a file");
    grubix::tools::SolveGameOptions options;
    const int status =
        ReadOptions(argc, argv, 3, [&](std::string_view option, std::string_view text) {
            int64_t value = 0;
            if (option == "--seconds" &&
                ParseNumber(text, 1, grubix::tools::kMaxSolveSeconds, value))
                options.seconds = static_cast<int32_t>(value);
            else if (option == "--threads" && ParseNumber(text, 1, 256, value))
                options.threads = static_cast<int32_t>(value);
            else if (option == "--misses" && ParseNumber(text, 0, 10000, value))
                options.misses = static_cast<int32_t>(value);
            else
                return false;
            return true;
        });
    if (status != 0) return status;
    return grubix::tools::RunSolveGame(argv[2], options, grubix::tools::ToolEndgameTable(),
                                       std::cout, std::cerr);
}

} // namespace

int main(int argc, char** argv) {
    const std::string_view command = argc > 1 ? argv[1] : "";
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << kHelp;
        return 0;
    }
    if (command == "analyse") return Analyse(argc, argv);
    if (command == "bench") return Bench(argc, argv);
    if (command == "replay") return Replay(argc, argv);
    if (command == "analyse-game") return AnalyseGame(argc, argv);
    if (command == "match") return Match(argc, argv);
    if (command == "puzzles") return Puzzles(argc, argv);
    if (command == "check-puzzles") {
        if (argc != 3) return Usage("check-puzzles needs FILE");
        return grubix::tools::RunPuzzleCheck(argv[2], grubix::tools::ToolEndgameTable(), std::cout);
    }
    if (command == "bench-master") return MasterBench(argc, argv);
    if (command == "solve-game") return SolveGame(argc, argv);
    if (command == "check-tables") return CheckTables(argc, argv);
    if (command == "tables" && argc >= 3 && std::string_view(argv[2]) == "--even")
        return grubix::tools::RunEvenTablesCommand(argc - 3, argv + 3, ::isatty(STDOUT_FILENO) != 0,
                                                   std::cout, std::cerr);
    if (command == "tables") {
        int64_t beans = 0;
        if (argc != 4 || !ParseNumber(argv[2], 0, grubix::EndgameTable::kMaxSupportedBeans, beans))
            return Usage("tables needs N (0 to 24) and FILE");
        return grubix::tools::RunTablesCommand(static_cast<int32_t>(beans), argv[3], std::cerr);
    }
    return Usage(command.empty() ? "no command given" : "unknown command");
}
