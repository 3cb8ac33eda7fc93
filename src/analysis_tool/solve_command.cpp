#include "analysis_tool/solve_command.h"

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <new>
#include <optional>
#include <ostream>

#include "analysis_tool/bounds_keeper.h"
#include "analysis_tool/solve_game.h"
#include "analysis_tool/stop_signals.h"
#include "engine/master/master_search.h"
#include "engine/master/solver.h"
#include "engine/master/solver_table.h"

namespace grubix::tools {
namespace {

// The share of the machine's memory the table of bounds takes unless told otherwise.
constexpr int64_t kMemoryShare = 4;

std::string ProgressLine(const SolverResult& progress) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", progress.seconds);
    return "bounds " + std::to_string(progress.lower) + " " + std::to_string(progress.upper) +
           " depth " + std::to_string(progress.depth) + " positions " +
           std::to_string(progress.positions) + " seconds " + seconds;
}

int64_t MachineMegabytes() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? (static_cast<int64_t>(pages) * pageSize) >> 20 : 0;
}

} // namespace

int64_t DefaultSolveMegabytes() {
    return std::max<int64_t>(1, MachineMegabytes() / kMemoryShare);
}

int RunSolveCommand(const SolveCommandOptions& options, const EndgameTable* table,
                    std::ostream& output, std::ostream& notes) {
    const int64_t asked = options.megabytes > 0 ? options.megabytes : DefaultSolveMegabytes();
    std::unique_ptr<SolverTable> bounds;
    try {
        bounds = std::make_unique<SolverTable>(asked);
    } catch (const std::bad_alloc&) {
        notes << "error: a table of bounds of " << asked << " MiB does not fit in memory"
              << std::endl;
        return 1;
    }
    notes << "table of bounds: " << (bounds->Bytes() >> 20) << " MiB ("
          << (options.megabytes > 0
                  ? "--memory " + std::to_string(asked)
                  : "a quarter of the machine's " + std::to_string(MachineMegabytes()) + " MiB")
          << ", rounded down to a power of two)" << std::endl;
    std::optional<BoundsKeeper> keeper;
    if (!options.keep.empty()) {
        keeper.emplace(*bounds, options.keep, notes);
        if (!keeper->Read()) return 1;
    }

    const StopSignals signals;
    SolverOptions solver;
    solver.seconds = static_cast<double>(options.seconds);
    solver.threads = options.threads;
    solver.table = table;
    solver.bounds = bounds.get();
    solver.stop = &StopSignals::Flag();
    solver.progress = [&output](const SolverResult& progress) {
        output << ProgressLine(progress) << std::endl;
    };
    if (keeper) keeper->SaveFromTimeToTime();
    const SolverResult result = Solve(MasterPosition{options.board, options.moverOffset}, solver);
    const bool kept = !keeper || keeper->Save();
    output << SolveAnswer(result) << std::endl;
    return kept ? 0 : 1;
}

} // namespace grubix::tools
