#pragma once
// The one folder where the game keeps what the player asked it to keep (solved puzzles, the
// larger endgame tables): $XDG_DATA_HOME/grubix, or ~/.local/share/grubix where that is unset
// or not an absolute path, as the XDG base directories say. The name is fixed, not the
// window's translated title, so that every language and the analysis tool find the same files.
// Nothing here makes the folder: whoever writes there first creates it.

#include <filesystem>
#include <optional>

namespace grubix {

constexpr const char* kApplicationDataName = "grubix";

// Empty when neither XDG_DATA_HOME nor HOME names an absolute folder.
std::optional<std::filesystem::path> ApplicationDataFolder();

} // namespace grubix
