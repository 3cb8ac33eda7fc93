#pragma once
// The endgame tables of the analysis tool: the file named by GRUBIX_ENDGAME_TABLE, else the
// one next to the tool's program file; with the even layers up to 24 beans from the file
// named by GRUBIX_ENDGAME_TABLE_24 (empty: none), else from grubix-endgame-24.tbl next to the
// program or in the application data folder. Read once, at the first request that needs it.

#include <string>

#include "engine/tables/endgame_table.h"

namespace grubix::tools {

// The path of the table file the tool reads.
std::string ToolTablePath();

// Null when there is no usable table file; the master then searches without tables.
const EndgameTable* ToolEndgameTable();

} // namespace grubix::tools
