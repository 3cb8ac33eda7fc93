#pragma once
// Whole games between two players, for measuring strength: a level (the game's own search to
// a depth with its own choice among equal ratings) or the master. Every opening of two random
// plies is played twice, the colours swapped. A game ends, as in the window, when a side
// cannot move or when a position occurs for the third time; the stores as they stand then
// score it, the beans left on the board counting for nobody, the way the master values
// endless play. A game that reaches kEndlessPlies plies all the same is endless and scored
// the same way.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace grubix::tools {

constexpr int32_t kEndlessPlies = 500;
constexpr int32_t kMaxMatchLevel = 16;

struct Player {
    int32_t level = 0;   // 1..16, or 0 for the master
    int32_t threads = 1; // the master's
};

// "level1" .. "level16" or "meister"; false for anything else. Leaves the threads as they are.
bool ParsePlayer(std::string_view name, Player& player);
std::string PlayerName(const Player& player);

struct MatchOptions {
    Player red;
    Player blue;
    int32_t games = 2;
    uint64_t seed = 1;
    int32_t budgetMilliseconds = 1000; // the master's time per move
    int32_t jobs = 1;                  // games played at the same time
    bool verbose = false;              // one line per game
    std::string saveFolder;            // when set: game-N.grubix there for every game N
};

struct MatchScore {
    int32_t wins = 0; // of the player named first (--red) over all games, both colours
    int32_t draws = 0;
    int32_t losses = 0;
    int32_t endless = 0;
    int32_t repeated = 0; // games ended on a position's third occurrence
};

// Elo difference for a score fraction, and its 95 % interval from the games' spread.
struct EloEstimate {
    double elo = 0;
    double low = 0;
    double high = 0;
};
EloEstimate EstimateElo(const MatchScore& score);

// Plays the match and prints its result; returns 0.
int RunMatch(const MatchOptions& options, std::ostream& output);

} // namespace grubix::tools
