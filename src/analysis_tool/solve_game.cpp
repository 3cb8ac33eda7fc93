#include "analysis_tool/solve_game.h"

#include <cstdio>
#include <optional>
#include <ostream>
#include <sstream>

#include "analysis_tool/bounds_keeper.h"
#include "analysis_tool/stop_signals.h"
#include "engine/master/solver_table.h"
#include "engine/records/game_positions.h"
#include "engine/records/saved_game.h"
#include "engine/rules/rules.h"
#include "engine/text/text_fields.h"

namespace grubix::tools {
namespace {

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", seconds);
    return text;
}

} // namespace

std::string SolveAnswer(const SolverResult& result) {
    std::ostringstream answer;
    if (result.solved)
        answer << result.value << ' ' << result.pit;
    else
        answer << "unsolved " << result.lower << ' ' << result.upper;
    answer << ' ' << result.positions << ' ' << Seconds(result.seconds);
    return answer.str();
}

int RunSolveGame(const std::string& path, const SolveGameOptions& options,
                 const EndgameTable* table, std::ostream& output, std::ostream& errors) {
    SavedGame game;
    if (const std::optional<SavedGameError> error = LoadSavedGame(path, game)) {
        errors << "error: " << ErrorText(*error) << '\n';
        return 1;
    }
    // Bounds proved for a later position of the game serve the earlier ones.
    SolverTable bounds(options.tableMegabytes);
    std::optional<BoundsKeeper> keeper;
    std::optional<StopSignals> signals;
    SolverOptions solver;
    if (!options.keep.empty()) {
        keeper.emplace(bounds, options.keep, errors);
        if (!keeper->Read()) return 1;
        signals.emplace();
        solver.stop = &StopSignals::Flag();
        keeper->SaveFromTimeToTime();
    }
    solver.seconds = options.seconds;
    solver.threads = options.threads;
    solver.table = table;
    solver.bounds = &bounds;
    const GamePositions positions(game.Positions, game.StartMover);
    const int32_t last = positions.Count() - 1;
    int32_t earliest = -1;
    int32_t misses = 0;
    for (int32_t ply = last; ply >= 0; --ply) {
        const MasterPosition position = positions.At(ply);
        const SolverResult result = Solve(position, solver);
        output << ply << ' ' << (position.moverOffset == 0 ? 'R' : 'B') << ' '
               << Joined(position.board) << "  ";
        if (result.solved)
            output << "value " << result.value << " pit "
                   << (result.pit > 0 ? std::to_string(result.pit) : "-");
        else
            output << "bounds " << result.lower << ' ' << result.upper;
        output << "  " << Seconds(result.seconds) << " s" << std::endl;
        misses = result.solved ? 0 : misses + 1;
        if (result.solved) earliest = ply;
        if (options.misses > 0 && misses >= options.misses) break;
        if (signals && StopSignals::Flag()) break;
    }
    const bool kept = !keeper || keeper->Save();
    output << "earliest ply proved: " << (earliest >= 0 ? std::to_string(earliest) : "none")
           << " of " << last << std::endl;
    return kept ? 0 : 1;
}

} // namespace grubix::tools
