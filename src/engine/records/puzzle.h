#pragma once
// A puzzle: a position whose side to move has exactly one best move, and what that move is
// worth. One puzzle is one line "M b0 ... b13 P V G D": the position as position texts write
// it (M is R or B, then the 14 slots), the best pit P (1 to 12, in the row of the side to
// move), its value V (the final store difference under best play from both sides, seen from
// the side to move), its margin G over the next best move (at least kMinPuzzleMargin beans)
// and its difficulty D (1 the easiest). A set of puzzles is a text of such lines; blank lines
// and lines starting with '#' are skipped. Everything wrong with a line is reported with its
// number and a German reason, so a damaged set is refused as a whole, never half read.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/records/position_text.h"

namespace grubix {

constexpr int32_t kMinPuzzleMargin = 2;
constexpr int32_t kMaxPuzzleDifficulty = 99;
constexpr std::uintmax_t kPuzzleSetMaxBytes = 4 * 1024 * 1024;

struct Puzzle {
    StartPosition Position;
    int32_t BestPit = 0;    // 1..12
    int32_t Value = 0;      // final store difference, side to move
    int32_t Margin = 0;     // beans the best move wins over the next best
    int32_t Difficulty = 0; // 1..kMaxPuzzleDifficulty

    bool operator==(const Puzzle&) const = default;
};

struct PuzzleSetError {
    int32_t Line = 0; // 0: the file as a whole
    std::string Reason;
};

// "Zeile 3: <reason>", or the reason alone for the file as a whole.
std::string PuzzleErrorText(const PuzzleSetError& error);

// "R 0 6 6 6 6 6 6 6 6 6 6 6 6 0 3 2 2 1" (no line end).
std::string PuzzleLine(const Puzzle& puzzle);

// Reads one line into `puzzle`; returns the German reason on a refusal and leaves `puzzle`
// as it was.
std::optional<std::string> ParsePuzzleLine(std::string_view line, Puzzle& puzzle);

// Reads a whole set into `puzzles`; on an error `puzzles` is left as it was.
std::optional<PuzzleSetError> ParsePuzzleSet(std::string_view text, std::vector<Puzzle>& puzzles);

// Reads the file at `path` (at most kPuzzleSetMaxBytes) and parses it.
std::optional<PuzzleSetError> LoadPuzzleSet(const std::filesystem::path& path,
                                            std::vector<Puzzle>& puzzles);

// The text of a set: each line of `comments` after "# ", then one line per puzzle.
std::string PuzzleSetText(const std::vector<Puzzle>& puzzles,
                          const std::vector<std::string>& comments = {});

// The file name of the set that comes with the game, next to its program file.
constexpr const char* kPuzzleSetFileName = "grubix-puzzles.txt";

} // namespace grubix
