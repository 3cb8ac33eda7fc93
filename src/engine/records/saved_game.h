#pragma once
// Saved games: a plain UTF-8 text that keeps the moves of a game and the position shown.
// Line 1 is exactly kSavedGameHeader, or kSetUpGameHeader for a game that starts from a
// position set up by hand; after it blank lines and lines starting with '#' are ignored. A
// game of the second kind names its start in a line "Start M b0 ... b13" (the side to move
// and the 14 slots) before the moves. The other lines hold the start pits of the moves,
// separated by spaces or line breaks, and an optional last line "Stand K" names the
// position shown (0 = the start; without it the last one). A game from the starting
// position is written in the first form, so that older programs still read it.
//
// Reading replays every move through the rules, so a file can only describe a game that can
// have been played. Everything that can be wrong with a file is reported with its line and a
// German reason, the same for the game and the analysis tool.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/records/history_record.h"

namespace grubix {

constexpr std::string_view kSavedGameHeader = "Grubix-Partie 1";
constexpr std::string_view kSetUpGameHeader = "Grubix-Partie 2";
constexpr std::uintmax_t kSavedGameMaxBytes = 1024 * 1024;

struct SavedGame {
    std::vector<HistoryRecord> Positions; // [0] the starting position, [k] after move k
    int32_t Shown = 0;                    // index of the position shown
    int32_t StartMover = 0;               // side to move at [0]: 0 Red, 6 Blue
};

struct SavedGameError {
    int32_t Line = 0; // 0: the file as a whole
    std::string Reason;
};

// "Zeile 3: <reason>", or the reason alone for the file as a whole.
std::string ErrorText(const SavedGameError& error);

// Reads the text of a saved game into `game`. On an error `game` is left as it was.
std::optional<SavedGameError> ParseSavedGame(std::string_view text, SavedGame& game);

// Reads the file at `path` (at most kSavedGameMaxBytes) and parses it.
std::optional<SavedGameError> LoadSavedGame(const std::filesystem::path& path, SavedGame& game);

// The text of a saved game: the header (and the start line of a set-up game), then per move
// a comment with its number, side and last-move text followed by its start pit, and last
// "Stand K". `startMover` is the side to move in positions[0].
std::string SavedGameText(const std::vector<HistoryRecord>& positions, int32_t shown,
                          int32_t startMover = 0);

} // namespace grubix
