#pragma once
// The endgame tables of the analysis tool: the file named by GRUBIX_ENDGAME_TABLE, else the
// one next to the tool's program file. Read once, at the first request that needs it.

#include "engine/master/endgame_table.h"

namespace grubix::tools {

// Null when there is no usable table file; the master then searches without tables.
const EndgameTable* ToolEndgameTable();

} // namespace grubix::tools
