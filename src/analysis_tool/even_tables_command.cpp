#include "analysis_tool/even_tables_command.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>

#include "analysis_tool/option_reader.h"
#include "analysis_tool/tool_tables.h"
#include "engine/tables/endgame_table.h"
#include "engine/tables/even_layer_builder.h"
#include "engine/tables/even_layer_table.h"
#include "engine/tables/pit_ranks.h"

namespace grubix::tools {
namespace {

std::string Duration(double seconds) {
    const int64_t whole = static_cast<int64_t>(seconds + 0.5);
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(whole / 60),
                  static_cast<long long>(whole % 60));
    return text;
}

double PeakMemoryMiB() {
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

} // namespace

int RunEvenTablesCommand(int32_t maxBeans, const std::string& path, int32_t threads, bool terminal,
                         std::ostream& output, std::ostream& errors) {
    EvenBuildOptions options;
    options.threads = threads;
    std::string problem;
    const std::optional<EndgameTable> table = EndgameTable::Load(ToolTablePath(), &problem);
    if (!table) {
        errors << "error: the endgame tables are needed (" << ToolTablePath() << ": " << problem
               << ")\n";
        return kUsageStatus;
    }
    const int32_t first = FirstEvenLayerAbove(*table);
    // The tables decide where the even layers begin: a command line's N below that is refused
    // as any number out of its range.
    if (maxBeans < first)
        return RefuseCommandLine(NumberProblem("N", first, EvenLayerTable::kMaxSupportedBeans, true,
                                               std::to_string(maxBeans)),
                                 errors);

    const auto started = std::chrono::steady_clock::now();
    auto lastLine = started;
    bool announced = false;
    options.progress = [&](const EvenBuildProgress& progress) {
        const auto now = std::chrono::steady_clock::now();
        const double elapsed = std::chrono::duration<double>(now - started).count();
        if (!announced) {
            announced = true;
            output << "even layers " << first << " to " << maxBeans << ": " << progress.positions
                   << " positions";
            if (progress.resumedAfter >= 0)
                output << ", going on after layer " << progress.resumedAfter;
            output << "\n" << std::flush;
        }
        if (progress.layerFinished) {
            if (terminal) output << "\r\033[K";
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%.1f", progress.layerSeconds);
            output << "layer " << progress.beans << ": " << LayerSize(progress.beans)
                   << " positions in " << seconds << " s, peak memory "
                   << static_cast<int64_t>(PeakMemoryMiB()) << " MiB\n"
                   << std::flush;
            lastLine = now;
            return true;
        }
        const bool plainLineDue = now - lastLine >= std::chrono::seconds(10);
        if (!terminal && !plainLineDue) return true;
        std::string left = "time left unknown";
        if (progress.runFraction > 0.001)
            left = Duration(elapsed * (1 - progress.runFraction) / progress.runFraction) + " left";
        output << (terminal ? "\r\033[K" : "") << progress.beans << " beans, "
               << progress.positionsDone << " of " << progress.positions << " positions, " << left;
        output << (terminal ? "" : "\n") << std::flush;
        lastLine = now;
        return true;
    };
    switch (BuildEvenLayers(*table, maxBeans, path, options, &problem)) {
    case EvenBuildOutcome::kBuilt:
        output << "even layers " << first << " to " << maxBeans << " written to " << path << " in "
               << Duration(std::chrono::duration<double>(std::chrono::steady_clock::now() - started)
                               .count())
               << "\n";
        return CheckBuiltTables(path, output, errors) ? 0 : 1;
    case EvenBuildOutcome::kStopped:
        errors << "error: the build stopped; run the command again to go on\n";
        return 1;
    case EvenBuildOutcome::kFailed:
        break;
    }
    errors << "error: " << problem << "\n";
    return 1;
}

} // namespace grubix::tools
