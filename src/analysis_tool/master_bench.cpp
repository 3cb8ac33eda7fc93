#include "analysis_tool/master_bench.h"

#include <algorithm>
#include <chrono>
#include <iomanip>
#include <ostream>
#include <string>
#include <vector>

#include "analysis_tool/random_positions.h"
#include "analysis_tool/tool_tables.h"
#include "engine/master/master_search.h"

namespace grubix::tools {
namespace {

struct Measured {
    int32_t threads = 1;
    int32_t medianDepth = 0;
    double positionsPerSecond = 0;
};

std::string ThreadsText(int32_t threads) {
    return std::to_string(threads) + (threads == 1 ? " thread" : " threads");
}

Measured Measure(const MasterBenchOptions& options, const std::vector<GameState>& games,
                 int32_t threads, std::ostream& output) {
    using Clock = std::chrono::steady_clock;
    const EndgameTable* table = ToolEndgameTable();
    output << "master on " << ThreadsText(threads) << ", " << options.milliseconds
           << " ms a position, endgame tables "
           << (table != nullptr ? "up to " + std::to_string(table->MaxBeans()) + " beans" : "none")
           << (table != nullptr && table->Reach() > table->MaxBeans()
                   ? ", even counts to " + std::to_string(table->Reach())
                   : "")
           << "\n  #  depth  positions  positions/s  longest gap (ms)\n";
    std::vector<int32_t> depths;
    int64_t allPositions = 0;
    double allSeconds = 0;
    double longestGap = 0;
    for (size_t i = 0; i < games.size(); ++i) {
        MasterOptions search;
        search.milliseconds = options.milliseconds;
        search.table = table;
        search.threads = threads;
        // The window's hook: it processes the window's messages, here it only measures.
        Clock::time_point last = Clock::now();
        double gap = 0;
        search.hook = [&] {
            const Clock::time_point now = Clock::now();
            gap = std::max(gap, std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
            return true;
        };
        const Clock::time_point started = Clock::now();
        const MasterResult result = MasterSearch(MasterPositionOf(games[i]), search);
        const Clock::time_point ended = Clock::now();
        gap = std::max(gap, std::chrono::duration<double, std::milli>(ended - last).count());
        const double seconds = std::chrono::duration<double>(ended - started).count();
        depths.push_back(result.depth);
        allPositions += result.positions;
        allSeconds += seconds;
        longestGap = std::max(longestGap, gap);
        output << std::setw(3) << i + 1 << std::setw(7) << result.depth << std::setw(11)
               << result.positions << std::setw(13)
               << static_cast<int64_t>(result.positions / std::max(seconds, 1e-9)) << std::setw(18)
               << std::fixed << std::setprecision(1) << gap << (result.exact ? "  exact" : "")
               << "\n";
    }
    std::sort(depths.begin(), depths.end());
    Measured measured;
    measured.threads = threads;
    measured.medianDepth = depths.empty() ? 0 : depths[depths.size() / 2];
    measured.positionsPerSecond = allPositions / std::max(allSeconds, 1e-9);
    output << "median depth " << measured.medianDepth << " (from "
           << (depths.empty() ? 0 : depths.front()) << " to "
           << (depths.empty() ? 0 : depths.back()) << "), "
           << static_cast<int64_t>(measured.positionsPerSecond)
           << " positions/s, longest gap between two hook calls " << std::fixed
           << std::setprecision(1) << longestGap << " ms\n";
    return measured;
}

} // namespace

int RunMasterBench(const MasterBenchOptions& options, std::ostream& output) {
    const std::vector<GameState> games = RandomMidGamePositions(options.positions, options.seed);
    std::vector<Measured> all;
    for (const int32_t threads : options.threads)
        all.push_back(Measure(options, games, threads, output));
    for (size_t i = 1; i < all.size(); ++i) {
        const Measured& base = all.front();
        const int32_t plies = all[i].medianDepth - base.medianDepth;
        output << ThreadsText(all[i].threads) << " against " << ThreadsText(base.threads) << ": "
               << std::fixed << std::setprecision(2)
               << all[i].positionsPerSecond / std::max(base.positionsPerSecond, 1e-9)
               << " times the positions/s, median depth " << (plies >= 0 ? "+" : "") << plies
               << " (" << base.medianDepth << " to " << all[i].medianDepth << ")\n";
    }
    return 0;
}

} // namespace grubix::tools
