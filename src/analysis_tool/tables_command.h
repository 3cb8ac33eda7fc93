#pragma once
// Building the endgame tables into a file, as the build does for the installed game.

#include <cstdint>
#include <iosfwd>
#include <string>

namespace grubix::tools {

// Builds the tables for at most `beans` beans and writes them to `path`, printing the
// progress and the time taken on `progress`. Returns 0, or 1 when the file cannot be written.
int RunTablesCommand(int32_t beans, const std::string& path, std::ostream& progress);

} // namespace grubix::tools
