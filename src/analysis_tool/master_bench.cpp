#include "analysis_tool/master_bench.h"

#include <algorithm>
#include <chrono>
#include <iomanip>
#include <ostream>
#include <vector>

#include "analysis_tool/random_positions.h"
#include "analysis_tool/tool_tables.h"
#include "engine/master/master_search.h"

namespace grubix::tools {

int RunMasterBench(const MasterBenchOptions& options, std::ostream& output) {
    using Clock = std::chrono::steady_clock;
    const std::vector<GameState> games = RandomMidGamePositions(options.positions, options.seed);
    const EndgameTable* table = ToolEndgameTable();
    output << "master, " << options.milliseconds << " ms a position, endgame tables "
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
    output << "median depth " << (depths.empty() ? 0 : depths[depths.size() / 2]) << " (from "
           << (depths.empty() ? 0 : depths.front()) << " to "
           << (depths.empty() ? 0 : depths.back()) << "), "
           << static_cast<int64_t>(allPositions / std::max(allSeconds, 1e-9))
           << " positions/s, longest gap between two hook calls " << std::fixed
           << std::setprecision(1) << longestGap << " ms\n";
    return 0;
}

} // namespace grubix::tools
