// grubix-engine: the engine of Grubix on the command line, for analysing positions and for
// measuring the search. The commands are the rows of ToolCommands.

#include <iostream>
#include <string_view>
#include <vector>

#include "analysis_tool/option_reader.h"
#include "analysis_tool/tool_commands.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> words(argv + 1, argv + argc);
    return grubix::tools::RunToolCommand(grubix::tools::ToolCommands(), words, std::cerr);
}
