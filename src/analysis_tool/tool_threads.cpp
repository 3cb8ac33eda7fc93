#include "analysis_tool/tool_threads.h"

#include <algorithm>
#include <charconv>
#include <thread>

#include "engine/master/master_search.h"

namespace grubix::tools {

int32_t DefaultThreads() {
    return std::clamp(static_cast<int32_t>(std::thread::hardware_concurrency()), 1,
                      kMaxMasterThreads);
}

std::vector<int32_t> ParseThreadCounts(std::string_view text, size_t most, std::string& problem) {
    std::vector<std::string_view> parts;
    for (size_t comma; (comma = text.find(',')) != std::string_view::npos;
         text.remove_prefix(comma + 1))
        parts.push_back(text.substr(0, comma));
    parts.push_back(text);
    if (parts.size() > most) {
        problem = most == 1 ? "--threads takes one number of threads here"
                            : "--threads takes at most " + std::to_string(most) +
                                  " numbers of threads, joined by commas";
        return {};
    }
    std::vector<int32_t> counts;
    for (const std::string_view part : parts) {
        int32_t count = 0;
        const auto [end, status] = std::from_chars(part.data(), part.data() + part.size(), count);
        if (part.empty() || status != std::errc() || end != part.data() + part.size() ||
            count < 1 || count > kMaxMasterThreads) {
            problem = "--threads takes a number of threads from 1 to " +
                      std::to_string(kMaxMasterThreads) + ", not \"" + std::string(part) + "\"";
            return {};
        }
        counts.push_back(count);
    }
    return counts;
}

} // namespace grubix::tools
