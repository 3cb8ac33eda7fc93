#pragma once
// Where the endgame table files are found, and both loaded as one table: the shipped file
// next to the program, and the even layers up to 24 beans (kEvenLayerTableFileName) next to
// the program or, where the player had the game build them, in the application data folder.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/tables/endgame_table.h"

namespace grubix {

// The places the even-layer file is looked for, in order.
std::vector<std::filesystem::path> EvenLayerFilePlaces(const std::filesystem::path& programFolder);

// Loads the table file `path`, then attaches the even-layer file from the first of
// `evenPlaces` that has a usable one. Empty when the table file cannot be used; a missing or
// damaged even-layer file leaves the table without it. `problem` receives the reason for a
// file that was refused (empty when there was none).
std::optional<EndgameTable> LoadEndgameTables(const std::string& path,
                                              const std::vector<std::filesystem::path>& evenPlaces,
                                              std::string* problem);

} // namespace grubix
