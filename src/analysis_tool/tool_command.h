#pragma once
// One row of grubix-engine's command table (ToolCommands): a command with its operands, its
// options with their ranges and defaults, its paragraph of --help and the function that runs
// it. The helpers below make each option one readable line; CommandArguments hands the values
// read from the command line to the run function.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace grubix::tools {

struct ToolOption {
    enum class Kind {
        kFlag,    // stands alone: "--verbose"
        kNumber,  // a whole number from `low` to `high`
        kThreads, // up to `most` thread counts joined by commas, each 1 to kMaxMasterThreads
        kText,    // any word that `accepts`, or any word at all without it
    };
    Kind kind = Kind::kFlag;
    // "--depth"; an operand's name as the usage shows it ("N", "FILE").
    std::string_view name = {};
    // The value as the usage shows it ("D"); empty for flags and operands.
    std::string_view shown = {};
    int64_t low = 0;
    int64_t high = 0;
    bool even = false;
    // The value when the option is not given: a number, or the one thread count.
    int64_t fallback = 0;
    size_t most = 1;
    bool required = false;
    // The flag this option only goes with ("--solver"); the usage shows it inside its brackets.
    std::string_view needs = {};
    // A text's values, for the error: "level1 to level16 or meister".
    std::string_view what = {};
    bool (*accepts)(std::string_view text) = nullptr;
};

// The values of one command line, each option at its default where not given.
class CommandArguments {
  public:
    struct Value {
        bool given = false;
        int64_t number = 0;
        std::string text;
        std::vector<int32_t> counts; // kThreads
    };

    void Set(std::string_view name, Value value) { values_[name] = std::move(value); }
    bool Given(std::string_view name) const { return values_.at(name).given; }
    int64_t Number(std::string_view name) const { return values_.at(name).number; }
    // A number whose range fits 32 bits.
    int32_t Count(std::string_view name) const { return static_cast<int32_t>(Number(name)); }
    const std::string& Text(std::string_view name) const { return values_.at(name).text; }
    const std::vector<int32_t>& Threads() const { return values_.at("--threads").counts; }

  private:
    // The names are the table's own literals, which live as long as the program.
    std::map<std::string_view, Value> values_;
};

struct ToolCommand {
    // The words that choose it: "bench", or "tables --even" before the plain "tables".
    std::string_view name = {};
    std::vector<std::string_view> aliases = {};
    // The words right after the name, in this order.
    std::vector<ToolOption> operands = {};
    // "--name value" or a flag, in any order after the operands.
    std::vector<ToolOption> options = {};
    // The command's paragraph of --help after its name, lines after the first indented as
    // they are printed; empty: none.
    std::string_view help = {};
    std::function<int(const CommandArguments&)> run = {};
};

inline ToolOption NumberOption(std::string_view name, std::string_view shown, int64_t low,
                               int64_t high, int64_t fallback) {
    return {.kind = ToolOption::Kind::kNumber,
            .name = name,
            .shown = shown,
            .low = low,
            .high = high,
            .fallback = fallback};
}

inline ToolOption Flag(std::string_view name) {
    return {.kind = ToolOption::Kind::kFlag, .name = name};
}

// --threads: `most` counts joined by commas, by default one count, `fallback`.
inline ToolOption ThreadsOption(std::string_view shown, size_t most, int32_t fallback) {
    return {.kind = ToolOption::Kind::kThreads,
            .name = "--threads",
            .shown = shown,
            .fallback = fallback,
            .most = most};
}

inline ToolOption TextOption(std::string_view name, std::string_view shown, std::string_view what,
                             bool (*accepts)(std::string_view), bool required = false) {
    return {.kind = ToolOption::Kind::kText,
            .name = name,
            .shown = shown,
            .required = required,
            .what = what,
            .accepts = accepts};
}

// An option that is refused without the flag `needs`.
inline ToolOption GoesWith(ToolOption option, std::string_view needs) {
    option.needs = needs;
    return option;
}

inline ToolOption NumberOperand(std::string_view name, int64_t low, int64_t high,
                                bool even = false) {
    return {.kind = ToolOption::Kind::kNumber,
            .name = name,
            .low = low,
            .high = high,
            .even = even,
            .required = true};
}

inline ToolOption FileOperand(std::string_view name = "FILE") {
    return {.kind = ToolOption::Kind::kText, .name = name, .required = true};
}

} // namespace grubix::tools
