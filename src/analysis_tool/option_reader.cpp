#include "analysis_tool/option_reader.h"

#include <algorithm>
#include <charconv>
#include <ostream>
#include <utility>

#include "engine/master/master_search.h"

namespace grubix::tools {
namespace {

using Kind = ToolOption::Kind;
using Value = CommandArguments::Value;

std::string Quoted(std::string_view text) {
    std::string quoted(1, '"');
    quoted.append(text);
    quoted.push_back('"');
    return quoted;
}

// "A", "A and B", "A, B and C".
std::string Listed(const std::vector<std::string_view>& names) {
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
        text += names[i];
    }
    return text;
}

// The parts of `text` between the `separator`s.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (size_t at; (at = text.find(separator)) != std::string_view::npos;
         text.remove_prefix(at + 1))
        parts.push_back(text.substr(0, at));
    parts.push_back(text);
    return parts;
}

bool ReadNumber(std::string_view text, int64_t low, int64_t high, bool even, int64_t& number) {
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), number);
    return status == std::errc() && end == text.data() + text.size() && number >= low &&
           number <= high && (!even || number % 2 == 0);
}

// The value of `option` in `text`, or the reason it is refused.
std::optional<std::string> ReadValue(const ToolOption& option, std::string_view text,
                                     Value& value) {
    value.given = true;
    switch (option.kind) {
    case Kind::kFlag:
        return std::nullopt;
    case Kind::kNumber:
        if (ReadNumber(text, option.low, option.high, option.even, value.number))
            return std::nullopt;
        return NumberProblem(option.name, option.low, option.high, option.even, text);
    case Kind::kThreads: {
        const std::vector<std::string_view> parts = Split(text, ',');
        if (parts.size() > option.most)
            return option.most == 1
                       ? std::string(option.name) + " takes one number of threads here"
                       : std::string(option.name) + " takes at most " +
                             std::to_string(option.most) + " numbers of threads, joined by commas";
        value.counts.clear();
        for (const std::string_view part : parts) {
            int64_t count = 0;
            if (!ReadNumber(part, 1, kMaxMasterThreads, false, count))
                return NumberProblem(option.name, 1, kMaxMasterThreads, false, part);
            value.counts.push_back(static_cast<int32_t>(count));
        }
        return std::nullopt;
    }
    case Kind::kText:
        if (option.accepts != nullptr && !option.accepts(text))
            return std::string(option.name) + " takes " + std::string(option.what) + ", not " +
                   Quoted(text);
        value.text = text;
        return std::nullopt;
    }
    return std::nullopt;
}

Value DefaultValue(const ToolOption& option) {
    Value value;
    value.number = option.fallback;
    if (option.kind == Kind::kThreads) value.counts = {static_cast<int32_t>(option.fallback)};
    return value;
}

const ToolOption* FindOption(const ToolCommand& command, std::string_view name) {
    const auto found = std::find_if(command.options.begin(), command.options.end(),
                                    [&](const ToolOption& option) { return option.name == name; });
    return found != command.options.end() ? &*found : nullptr;
}

// What the options say of each other once all are read: the required ones given, and each
// given one with the flag it goes with.
std::optional<std::string> CheckTogether(const ToolCommand& command,
                                         const CommandArguments& arguments) {
    std::vector<std::string_view> required;
    for (const ToolOption& option : command.options)
        if (option.required) required.push_back(option.name);
    for (const std::string_view name : required)
        if (!arguments.Given(name)) return std::string(command.name) + " needs " + Listed(required);
    for (const ToolOption& option : command.options)
        if (!option.needs.empty() && arguments.Given(option.name) && !arguments.Given(option.needs))
            return std::string(option.name) + " goes with " + std::string(option.needs);
    return std::nullopt;
}

// The row `words` choose and the number of words its name takes; null for none.
std::pair<const ToolCommand*, size_t> Chosen(const std::vector<ToolCommand>& table,
                                             const std::vector<std::string_view>& words) {
    // The number of leading words that spell `name`, 0 where they do not.
    const auto spelled = [&](std::string_view name) -> size_t {
        const std::vector<std::string_view> spelling = Split(name, ' ');
        const bool equal = spelling.size() <= words.size() &&
                           std::equal(spelling.begin(), spelling.end(), words.begin());
        return equal ? spelling.size() : 0;
    };
    std::pair<const ToolCommand*, size_t> chosen{nullptr, 0};
    for (const ToolCommand& command : table) {
        size_t length = spelled(command.name);
        for (const std::string_view alias : command.aliases)
            length = std::max(length, spelled(alias));
        if (length > chosen.second) chosen = {&command, length};
    }
    return chosen;
}

} // namespace

int RunToolCommand(const std::vector<ToolCommand>& table,
                   const std::vector<std::string_view>& words, std::ostream& errors) {
    const auto [command, named] = Chosen(table, words);
    if (command == nullptr)
        return RefuseCommandLine(words.empty() ? "no command given"
                                               : "unknown command " + Quoted(words.front()),
                                 errors);
    CommandArguments arguments;
    const std::vector<std::string_view> rest(words.begin() + static_cast<ptrdiff_t>(named),
                                             words.end());
    if (const std::optional<std::string> problem = ReadCommandLine(*command, rest, arguments))
        return RefuseCommandLine(*problem, errors);
    return command->run(arguments);
}

std::optional<std::string> ReadCommandLine(const ToolCommand& command,
                                           const std::vector<std::string_view>& words,
                                           CommandArguments& arguments) {
    for (const ToolOption& option : command.options)
        arguments.Set(option.name, DefaultValue(option));
    if (words.size() < command.operands.size()) {
        std::vector<std::string_view> names;
        for (const ToolOption& operand : command.operands)
            names.push_back(operand.name);
        return std::string(command.name) + " needs " + Listed(names);
    }
    size_t next = 0;
    for (const ToolOption& operand : command.operands) {
        Value value;
        if (auto problem = ReadValue(operand, words[next++], value)) return problem;
        arguments.Set(operand.name, std::move(value));
    }
    while (next < words.size()) {
        const std::string_view word = words[next++];
        const ToolOption* option = FindOption(command, word);
        if (option == nullptr)
            return std::string(command.name) + (word.starts_with("-")
                                                    ? " has no option " + std::string(word)
                                                    : " does not take " + Quoted(word));
        std::string_view text;
        if (option->kind != Kind::kFlag) {
            if (next == words.size()) return std::string(word) + " needs a value";
            text = words[next++];
        }
        Value value;
        if (auto problem = ReadValue(*option, text, value)) return problem;
        arguments.Set(option->name, std::move(value));
    }
    return CheckTogether(command, arguments);
}

std::string NumberProblem(std::string_view name, int64_t low, int64_t high, bool even,
                          std::string_view text) {
    return std::string(name) + " takes " + (even ? "an even" : "a") + " number from " +
           std::to_string(low) + " to " + std::to_string(high) + ", not " + Quoted(text);
}

int RefuseCommandLine(std::string_view problem, std::ostream& errors) {
    errors << "grubix-engine: " << problem << "\n(grubix-engine --help shows the usage)\n";
    return kUsageStatus;
}

} // namespace grubix::tools
