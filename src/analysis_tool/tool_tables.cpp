/*
 * Finds the endgame table files through the environment or the program's folder, loads them once
 * for the life of the process, and checks freshly built ones. The flag for a whole check is read
 * inside the one-time load, so it has to be set before the first request for the table.
 */
#include "analysis_tool/tool_tables.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>

#include "engine/records/endgame_files.h"
#include "engine/tables/even_layer_table.h"
#include "engine/tables/table_file.h"

namespace grubix::tools {
namespace {

// An unreadable link gives an empty path; a file name joined to it is then relative to the current
// directory.
std::filesystem::path ProgramFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program.parent_path();
}

} // namespace

std::string ToolTablePath() {
    if (const char* path = std::getenv("GRUBIX_ENDGAME_TABLE")) return path;
    return (ProgramFolder() / kEndgameTableFileName).string();
}

namespace {

bool checkWhole = false;

std::vector<std::filesystem::path> EvenPlaces() {
    if (const char* path = std::getenv("GRUBIX_ENDGAME_TABLE_24"))
        return *path == '\0' ? std::vector<std::filesystem::path>{}
                             : std::vector<std::filesystem::path>{path};
    return EvenLayerFilePlaces(ProgramFolder());
}

} // namespace

const EndgameTable* ToolEndgameTable() {
    // A failed load is kept as well: later calls return null without another try or another
    // message.
    static const std::optional<EndgameTable> table = [] {
        const std::string path = ToolTablePath();
        std::string problem;
        std::optional<EndgameTable> loaded =
            LoadEndgameTables(path, EvenPlaces(), &problem, checkWhole);
        // A problem reported beside a loaded table concerns the even layers alone, so the table is
        // still returned.
        if (!loaded)
            std::cerr << "grubix-engine: no endgame tables (" << problem
                      << "); the master searches without them\n";
        else if (!problem.empty())
            std::cerr << "grubix-engine: the even layers are not used (" << problem << ")\n";
        return loaded;
    }();
    return table ? &*table : nullptr;
}

void CheckToolTablesWhole() {
    checkWhole = true;
}

bool CheckBuiltTables(const std::string& path, std::ostream& output, std::ostream& errors) {
    const std::optional<TableStamps> stamps = DataFolderStamps();
    TableCheck check;
    // The check holds a pointer into stamps, so stamps has to outlive the Load call; without
    // stamps it is null.
    check.stamps = stamps ? &*stamps : nullptr;
    check.whole = true;
    std::string problem;
    if (!EvenLayerTable::Load(path, &problem, check)) {
        errors << "error: " << path << ": " << problem << "\n";
        return false;
    }
    output << path << " checked\n";
    return true;
}

} // namespace grubix::tools
