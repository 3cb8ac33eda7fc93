#include "analysis_tool/even_tables_command.h"

#include <sys/resource.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>

#include "analysis_tool/tool_tables.h"
#include "engine/tables/endgame_table.h"
#include "engine/tables/even_layer_builder.h"
#include "engine/tables/even_layer_table.h"
#include "engine/tables/pit_ranks.h"

namespace grubix::tools {
namespace {

bool ParseCount(std::string_view text, int32_t low, int32_t high, int32_t& value) {
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    return status == std::errc() && end == text.data() + text.size() && value >= low &&
           value <= high;
}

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

int RunEvenTablesCommand(int argc, const char* const* args, bool terminal, std::ostream& output,
                         std::ostream& errors) {
    const auto refuse = [&](const std::string& reason) {
        errors << "error: " << reason << "\n";
        return 2;
    };
    constexpr int32_t kMax = EvenLayerTable::kMaxSupportedBeans;
    int32_t maxBeans = 0;
    const std::string upTo = "an even count up to " + std::to_string(kMax);
    if (argc < 2) return refuse("tables --even needs N (" + upTo + ") and FILE");
    if (!ParseCount(args[0], 0, kMax, maxBeans) || maxBeans % 2 != 0)
        return refuse("N must be " + upTo + ", not " + std::string(args[0]));
    const std::string path = args[1];
    EvenBuildOptions options;
    for (int i = 2; i < argc; i += 2) {
        const std::string_view option = args[i];
        if (option != "--threads") return refuse("unknown option " + std::string(option));
        if (i + 1 >= argc || !ParseCount(args[i + 1], 1, 256, options.threads))
            return refuse("--threads needs a number from 1 to 256");
    }
    std::string problem;
    const std::optional<EndgameTable> table = EndgameTable::Load(ToolTablePath(), &problem);
    if (!table)
        return refuse("the endgame tables are needed (" + ToolTablePath() + ": " + problem + ")");
    const int32_t first = FirstEvenLayerAbove(*table);
    if (maxBeans < first)
        return refuse("N must be at least " + std::to_string(first) +
                      ", the first even count above the endgame tables");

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
