// Guards grubix-engine's solve-game command: it proves every position of a saved game from
// the last back with the values of larger tables, and refuses a damaged game or bad options.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "engine/master/master_search.h"
#include "engine/records/history_record.h"
#include "engine/records/saved_game.h"
#include "engine/rules/game_end.h"
#include "engine/rules/rules.h"
#include "engine/text/text_fields.h"
#include "support/engine/solver_reference.h"
#include "support/engine/temp_folder.h"

namespace grubix {
namespace {

// A status of -1 means the command did not end by a normal exit, so it can't be mistaken for the
// exit codes 0, 1 and 2 the test expects.
struct ToolRun {
    int status = -1;
    std::vector<std::string> lines;
    std::string errors;
};

// Runs the tool through the shell and reads back what it wrote to files in the folder, which a
// later run overwrites. The arguments are pasted in unquoted, so callers put their own quotes
// around paths.
ToolRun RunTool(const TempFolder& folder, const std::string& arguments) {
    const std::string command = "GRUBIX_ENDGAME_TABLE='" + folder / "tables.tbl" + "' '" +
                                GRUBIX_ENGINE_TOOL + "' " + arguments + " > '" + folder / "out" +
                                "' 2> '" + folder / "err" + "'";
    ToolRun run;
    const int raw = std::system(command.c_str());
    // std::system returns a wait status rather than an exit code, and WEXITSTATUS has meaning only
    // when WIFEXITED holds.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream output(folder / "out");
    for (std::string line; std::getline(output, line);)
        run.lines.push_back(line);
    std::stringstream errors;
    errors << std::ifstream(folder / "err").rdbuf();
    run.errors = errors.str();
    return run;
}

// A game set up with ten beans in the pits, played on with the first pit that holds beans,
// proved position by position with six-bean tables.
TEST(SolveGameTool, ProvesEveryPositionFromTheLastBack) {
    const TempFolder folder;
    // Writes the tables to the same path that RunTool puts in the environment variable, so this
    // must come before solve-game.
    ASSERT_EQ(RunTool(folder, "tables " + std::to_string(kSolverTableBeans) + " '" +
                                  folder / "tables.tbl" + "'")
                  .status,
              0);
    GameState game;
    game.Board = {30, 2, 0, 1, 0, 3, 0, 0, 1, 0, 2, 0, 1, 32};
    SetSideToMove(game, 0);
    std::vector<HistoryRecord> records{HistoryRecord{game.Board}};
    // The empty-row check also guards the scan below, which has no upper bound and relies on a
    // filled pit in the mover's row.
    for (int32_t ply = 0; ply < 6 && !MoverRowEmpty(game); ++ply) {
        int32_t pit = game.MoverOffset + 1;
        while (game.Board[pit] == 0)
            ++pit;
        records.push_back(PlayMove(game, pit));
        game.Board = records.back().Board;
        SwitchSides(game);
    }
    // The start position is record 0, so six moves give seven records and a last ply of 6.
    const int32_t last = static_cast<int32_t>(records.size()) - 1;
    std::ofstream(folder / "game.grubix") << SavedGameText(records, last, 0);

    const ToolRun run =
        RunTool(folder, "solve-game '" + folder / "game.grubix" + "' --seconds 30 --threads 2");
    EXPECT_EQ(run.status, 0) << run.errors;
    // One line for each position, then the summary.
    ASSERT_EQ(run.lines.size(), records.size() + 1);
    for (int32_t ply = last; ply >= 0; --ply) {
        const MasterPosition position{records[ply].Board, ply % 2 == 0 ? 0 : kRowLength};
        const std::string& line = run.lines[last - ply];
        const std::string head = std::to_string(ply) + (ply % 2 == 0 ? " R " : " B ") +
                                 Joined(position.board) + "  value ";
        ASSERT_EQ(line.rfind(head, 0), 0u) << line;
        int value = 0;
        ASSERT_EQ(std::sscanf(line.c_str() + head.size(), "%d", &value), 1) << line;
        EXPECT_EQ(value, TrueValue(position)) << line;
    }
    EXPECT_EQ(run.lines.back(), "earliest ply proved: 0 of " + std::to_string(last));

    std::ofstream(folder / "bad.grubix") << "Grubix-Partie 1\n13\n";
    const ToolRun bad = RunTool(folder, "solve-game '" + folder / "bad.grubix" + "'");
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.errors.rfind("error: ", 0), 0u) << bad.errors;
    // The game file here is the good one, so status 2 comes from the options and stays distinct
    // from status 1 for a damaged game.
    for (const char* options : {"--seconds 0", "--threads x", "--misses", "--depth 3"})
        EXPECT_EQ(RunTool(folder, "solve-game '" + folder / "game.grubix" + "' " + options).status,
                  2)
            << options;
}

} // namespace
} // namespace grubix
