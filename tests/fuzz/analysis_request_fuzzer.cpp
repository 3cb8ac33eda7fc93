// Feeds any bytes, line by line, to the analysis tool's request parser as grubix-engine
// analyse does, and answers what it accepts (searches only when shallow, so that every input
// stays fast): no fault, and every request is either refused with a reason or answered.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "analysis_tool/analyse.h"
#include "analysis_tool/request_parser.h"

namespace {

// Plays the move choice's dice without the time of day, so that a run repeats.
class FixedDice : public grubix::RandomSource {
  public:
    double NextUniform() override { return 0.5; }
};

constexpr int32_t kDeepestSearch = 3;
// The master's answers are searched for this many milliseconds at most.
constexpr int32_t kLongestBest = 5;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using grubix::tools::RequestKind;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    FixedDice dice;
    while (!input.empty()) {
        const size_t end = std::min(input.find('\n'), input.size());
        const std::string_view line = input.substr(0, end);
        input.remove_prefix(std::min(end + 1, input.size()));
        // Longer lines never reach the parser.
        if (line.size() > grubix::tools::kMaxLineLength) continue;
        const grubix::tools::ParseResult parsed = grubix::tools::ParseRequest(line);
        if (!parsed.error.empty() || parsed.request.kind == RequestKind::kSkip) continue;
        if (parsed.request.kind == RequestKind::kSearch && parsed.request.depth > kDeepestSearch)
            continue;
        if (parsed.request.kind == RequestKind::kBest && parsed.request.milliseconds > kLongestBest)
            continue;
        if (grubix::tools::Answer(parsed.request, dice).empty()) std::abort();
    }
    return 0;
}
