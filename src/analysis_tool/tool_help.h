#pragma once
// grubix-engine --help, written from the command table: the usage of every command with all
// its options, then each command's paragraph.

#include <iosfwd>
#include <vector>

#include "analysis_tool/tool_command.h"

namespace grubix::tools {

void WriteHelp(const std::vector<ToolCommand>& table, std::ostream& output);

} // namespace grubix::tools
