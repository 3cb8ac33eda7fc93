#include "analysis_tool/tool_tables.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>

namespace grubix::tools {
namespace {

std::string TablePath() {
    if (const char* path = std::getenv("GRUBIX_ENDGAME_TABLE")) return path;
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return kEndgameTableFileName;
    return (program.parent_path() / kEndgameTableFileName).string();
}

} // namespace

const EndgameTable* ToolEndgameTable() {
    static const std::optional<EndgameTable> table = [] {
        const std::string path = TablePath();
        std::string problem;
        std::optional<EndgameTable> loaded = EndgameTable::Load(path, &problem);
        if (!loaded)
            std::cerr << "grubix-engine: no endgame tables (" << path << ": " << problem
                      << "); the master searches without them\n";
        return loaded;
    }();
    return table ? &*table : nullptr;
}

} // namespace grubix::tools
