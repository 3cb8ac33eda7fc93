#include "engine/rules/game_state.h"

namespace grubix {

void SetDefaultSettings(GameState& game) {
    game.NumberThreshold = 10;
    game.Level = 6;
    game.AutoAnswer = true;
    game.MoveDelay = 2;
    game.SoundOn = true;
}

void SetStartingPosition(GameState& game) {
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
        game.Board[slot] = (slot == kRedStore || slot == kBlueStore) ? 0 : 6;
    game.MoverOffset = 0;
    game.MoverStore = kRedStore;
}

} // namespace grubix
