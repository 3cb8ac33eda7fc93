#pragma once
// The replay of a saved game: the engine's verdict on every position and on the move played.

#include <cstdint>
#include <iosfwd>
#include <string>

#include "engine/records/saved_game.h"

namespace grubix::tools {

constexpr int32_t kDefaultReplayDepth = 10;
// Marks a move played that rated below the best move of its position.
constexpr std::string_view kWeakerMark = "?";

// One line per position of `game`: the move number, R or B for the side to move, the six
// ratings of its pits at `depth`, the pit played and its rating ("- -" where no move
// follows), and kWeakerMark where the move played rated below the best one.
void WriteReplay(const SavedGame& game, int32_t depth, std::ostream& output);

// Loads the file and writes its replay; a bad file gives "error: " and the reason on
// `errors` and 1, else 0.
int RunReplay(const std::string& path, int32_t depth, std::ostream& output, std::ostream& errors);

} // namespace grubix::tools
