#pragma once
// Puzzles for the player, made from positions of played games: games between levels of the
// game's own search (levels and openings drawn from a seed), every position of them rated
// exactly, and those kept whose side to move has exactly one best move that wins at least
// kMinPuzzleMargin beans more than every other move.
//
// Exact values: a position with at most the tables' beans in its pits is rated move by move
// from the endgame tables; a larger one by the master with every root move rated, kept only
// where the search ended exact within its budget of positions (every line ended in a finished
// game, the tables or a repetition). Nothing is guessed.
//
// Difficulty: the depth at which the search finds the move. The master without the tables
// searches the position to depth 1, 2, ...; the difficulty is the first depth from which on
// every deeper search picks the best move (up to the depth where that search is exact, or
// kDifficultyDepths). A puzzle whose move even the deepest of these searches misses is left
// out: it cannot be graded. Easy positions are far more common than hard ones in played
// games, so a set takes at most a share of its puzzles from one difficulty.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/master/master_search.h"
#include "engine/records/puzzle.h"

namespace grubix {
class EndgameTable;
}

namespace grubix::tools {

constexpr int32_t kDifficultyDepths = 24;
constexpr int64_t kPuzzleSearchNodes = 2000000;

// Where a position's exact move values came from.
enum class PuzzleSource { kTables, kSearch };

struct MoveValues {
    std::array<int32_t, kRowLength> values; // per pit of the side to move; kNoMoveValue: empty
    PuzzleSource source = PuzzleSource::kTables;
};

// The exact value of every move, or nothing where the tables do not reach and the search did
// not end exact within `nodes` positions.
std::optional<MoveValues> ExactMoveValues(const MasterPosition& position, const EndgameTable& table,
                                          int64_t nodes);

// The puzzle of a position with exact move values (without its difficulty), or nothing when
// no move is best by kMinPuzzleMargin.
std::optional<Puzzle> PuzzleOf(const MasterPosition& position, const MoveValues& values);

// The difficulty of a puzzle, or nothing when no search up to kDifficultyDepths finds it.
std::optional<int32_t> PuzzleDifficulty(const Puzzle& puzzle);

struct PuzzleOptions {
    int32_t count = 1000;
    uint64_t seed = 1;
    int32_t mostPerDifficulty = 0; // 0: a quarter of count, rounded up
};

// The most puzzles of one difficulty a set of `options.count` takes.
int32_t MostPerDifficulty(const PuzzleOptions& options);

// Writes `count` puzzles, easy to hard, into `path` and reports on `report`; returns 0, or 1
// without tables or when the file cannot be written.
int RunPuzzlesCommand(const PuzzleOptions& options, const std::string& path,
                      const EndgameTable* table, std::ostream& report);

} // namespace grubix::tools
