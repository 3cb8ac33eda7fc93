#pragma once
// One line of the analysis protocol, split and checked. Every way a line can be wrong is
// reported as a message; nothing here throws or trusts the input.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/rules/game_state.h"

namespace grubix::tools {

constexpr int32_t kMaxToolDepth = 16;

enum class RequestKind { kSkip, kSearch, kSow, kChoose, kGameOver, kBest, kEndgame, kSolve };

constexpr int32_t kMaxBestMilliseconds = 600000;
constexpr int32_t kMaxSolveSeconds = 86400;

struct Request {
    RequestKind kind = RequestKind::kSkip;
    int32_t depth = 0;                // search: the depth limit; sow: Depth during the sowing
    int32_t moverOffset = 0;          // 0 Red, 6 Blue
    int32_t pit = 0;                  // sow
    int32_t milliseconds = 0;         // best: the master's time
    int32_t seconds = 0;              // solve: the solver's time
    BoardSlots board{};               // search, sow, gameover, best, endgame, solve
    std::array<int32_t, 7> ratings{}; // choose, indexed 1..6
};

struct ParseResult {
    Request request;
    std::string error; // empty when the request is sound
};

// Blank lines and lines starting with '#' give kSkip.
ParseResult ParseRequest(std::string_view line);

} // namespace grubix::tools
