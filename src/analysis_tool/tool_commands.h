#pragma once
// grubix-engine's command table: every command of the tool is one row, which the dispatch,
// the option reader and --help all read.

#include <vector>

#include "analysis_tool/tool_command.h"

namespace grubix::tools {

const std::vector<ToolCommand>& ToolCommands();

} // namespace grubix::tools
