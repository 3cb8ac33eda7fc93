/*
 * Builds the endgame tables in memory, reports the progress and puts the finished file in place by
 * a rename.
 */
#include "analysis_tool/tables_command.h"

#include <chrono>
#include <cstdio>
#include <ostream>

#include "engine/tables/endgame_table.h"

namespace grubix::tools {

int RunTablesCommand(int32_t beans, const std::string& path, std::ostream& progress) {
    const auto started = std::chrono::steady_clock::now();
    const auto seconds = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };
    std::optional<EndgameTable> table =
        EndgameTable::Build(beans, [&](int32_t done, int32_t layers) {
            progress << "endgame tables: " << done << "/" << layers << " layers, "
                     << static_cast<int64_t>(seconds()) << " s\n"
                     << std::flush;
            return true;
        });
    // Written beside the target and renamed, so that a build cut short leaves no half file.
    const std::string partial = path + ".part";
    // The tests run from left to right: a failed build is not saved and a failed save is not
    // renamed, so a file already at `path` is kept until the new one is complete.
    if (!table || !table->Save(partial) || std::rename(partial.c_str(), path.c_str()) != 0) {
        // Clears away what a failed save or rename left. There may be no such file, so the result
        // is ignored.
        std::remove(partial.c_str());
        progress << "endgame tables: cannot write " << path << "\n";
        return 1;
    }
    progress << "endgame tables: " << table->Size() << " positions up to " << beans
             << " beans, built in " << static_cast<int64_t>(seconds()) << " s\n";
    return 0;
}

} // namespace grubix::tools
