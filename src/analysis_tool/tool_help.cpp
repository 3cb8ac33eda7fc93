#include "analysis_tool/tool_help.h"

#include <algorithm>
#include <ostream>
#include <string>

namespace grubix::tools {
namespace {

constexpr size_t kWidth = 93;      // the longest line of the paragraphs
constexpr size_t kNameColumn = 10; // where a paragraph's text starts after a short name
constexpr std::string_view kProgram = "grubix-engine ";

std::string Shown(const ToolOption& option) {
    return std::string(option.name) + (option.shown.empty() ? "" : " ") + std::string(option.shown);
}

// The words of the command's usage after its name: the operands, then each option, in brackets
// unless required; an option that goes with a flag stands inside the flag's brackets.
std::vector<std::string> UsageWords(const ToolCommand& command) {
    std::vector<std::string> words;
    for (const ToolOption& operand : command.operands)
        words.emplace_back(operand.name);
    for (const ToolOption& option : command.options) {
        if (!option.needs.empty()) continue;
        if (option.required) {
            words.push_back(Shown(option));
            continue;
        }
        std::string word(1, '[');
        word += Shown(option);
        for (const ToolOption& companion : command.options)
            if (companion.needs == option.name) word.append(" [").append(Shown(companion)) += ']';
        words.push_back(word + "]");
    }
    return words;
}

void WriteUsage(const ToolCommand& command, bool first, std::ostream& output) {
    const std::string_view lead = first ? "Usage: " : "       ";
    std::string line = std::string(lead) + std::string(kProgram) + std::string(command.name);
    const size_t indent = line.size() + 1;
    for (const std::string& word : UsageWords(command)) {
        if (line.size() + 1 + word.size() > kWidth) {
            output << line << "\n";
            line = std::string(indent - 1, ' ');
        }
        line += " " + word;
    }
    output << line << "\n";
}

} // namespace

void WriteHelp(const std::vector<ToolCommand>& table, std::ostream& output) {
    for (const ToolCommand& command : table)
        WriteUsage(command, &command == &table.front(), output);
    for (const ToolCommand& command : table) {
        if (command.help.empty()) continue;
        std::string name(command.name);
        name.resize(std::max(name.size() + 2, kNameColumn), ' ');
        output << "\n" << name << command.help << "\n";
    }
}

} // namespace grubix::tools
