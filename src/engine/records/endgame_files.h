#pragma once
// Where the endgame table files are found, and all of them loaded as one table: the shipped
// file next to the program, and the files of even layers (grubix-endgame-24.tbl for the layers
// up to 24 beans, grubix-endgame-N.tbl for those up to N) next to the program or, where the
// player had the game build them, in the application data folder. Each file is checked whole
// once; the record of that (TableStamps) lives in the application data folder too.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/tables/endgame_table.h"
#include "engine/tables/table_stamps.h"

namespace grubix {

// The places even-layer files are looked for, in order: next to the program, then in the
// application data folder, in each the file of the deepest layers first.
std::vector<std::filesystem::path> EvenLayerFilePlaces(const std::filesystem::path& programFolder);

// The record of the table files that passed their whole check; empty without an application
// data folder.
std::optional<TableStamps> DataFolderStamps();

// Loads the table file `path`, then attaches every layer the files of `evenPlaces` hold, each
// from the first usable file that has it. Empty when the table file cannot be used; a missing
// or damaged even-layer file is left out alone. `problem` receives the reasons for the files
// refused (empty when there were none). A file that passed its whole check before and has not
// changed is not read through again, unless `checkWhole`.
std::optional<EndgameTable> LoadEndgameTables(const std::string& path,
                                              const std::vector<std::filesystem::path>& evenPlaces,
                                              std::string* problem, bool checkWhole = false);

} // namespace grubix
