#pragma once
// The one reader of grubix-engine's command lines: the operands and options a row of the
// command table declares, each value checked against its range, and the same words of refusal
// for the same mistake in every command.

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis_tool/tool_command.h"

namespace grubix::tools {

// The status of a wrong command line.
constexpr int kUsageStatus = 2;

// Runs the row of `table` that `words` (the command line after the program) choose: the one
// whose name or alias spells the longest run of leading words, its operands and options read
// from the words after its name. A wrong command line is refused on `errors`.
int RunToolCommand(const std::vector<ToolCommand>& table,
                   const std::vector<std::string_view>& words, std::ostream& errors);

// Reads `words`, the command line after the command's name, into `arguments`; the reason for
// the first mistake, or nothing.
std::optional<std::string> ReadCommandLine(const ToolCommand& command,
                                           const std::vector<std::string_view>& words,
                                           CommandArguments& arguments);

// The refusal of a number `text` given to `name` that is not one from `low` to `high` (and
// even where `even`).
std::string NumberProblem(std::string_view name, int64_t low, int64_t high, bool even,
                          std::string_view text);

// Writes the refusal of a wrong command line with its reason on `errors`; returns
// kUsageStatus.
int RefuseCommandLine(std::string_view problem, std::ostream& errors);

} // namespace grubix::tools
