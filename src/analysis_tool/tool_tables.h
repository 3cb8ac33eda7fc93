#pragma once
// The endgame tables of the analysis tool: the file named by GRUBIX_ENDGAME_TABLE, else the
// one next to the tool's program file; with the even layers from the file named by
// GRUBIX_ENDGAME_TABLE_24 (empty: none), else from grubix-endgame-24.tbl and the deeper
// grubix-endgame-N.tbl next to the program or in the application data folder. Read once, at
// the first request that needs it.

#include <iosfwd>
#include <string>

#include "engine/tables/endgame_table.h"

namespace grubix::tools {

// The path of the table file the tool reads.
std::string ToolTablePath();

// Null when there is no usable table file; the master then searches without tables. Each
// file is read through only when it has not passed that check before, or when
// CheckToolTablesWhole() was called first.
const EndgameTable* ToolEndgameTable();

// Makes the first ToolEndgameTable() check every file whole (check-tables).
void CheckToolTablesWhole();

// Checks the file of even layers just built at `path` whole and records that it passed;
// false after saying why not on `errors`.
bool CheckBuiltTables(const std::string& path, std::ostream& output, std::ostream& errors);

} // namespace grubix::tools
