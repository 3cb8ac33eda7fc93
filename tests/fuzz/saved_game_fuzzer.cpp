// Feeds any bytes to the saved-game reader, as the game and the analysis tool do with a file's
// text: it must refuse or accept without a fault, and an accepted game must write back as a
// text that reads as the same game.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/records/saved_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    grubix::SavedGame game;
    if (grubix::ParseSavedGame(text, game)) return 0;
    if (game.Positions.empty() || game.Shown < 0 ||
        static_cast<size_t>(game.Shown) >= game.Positions.size())
        std::abort();
    grubix::SavedGame again;
    if (grubix::ParseSavedGame(grubix::SavedGameText(game.Positions, game.Shown), again) ||
        again.Positions != game.Positions || again.Shown != game.Shown)
        std::abort();
    return 0;
}
