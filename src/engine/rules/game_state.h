#pragma once
// The game state: every field that describes the position, the side to move, the running
// search, the move in progress, the settings and the history cursor. The main window owns
// exactly one instance; every engine operation reads and changes it in place.

#include <array>
#include <cstdint>

namespace grubix {

constexpr int32_t kSlotCount = 14;
constexpr int32_t kTotalBeans = 72;
constexpr int32_t kRedStore = 0;
constexpr int32_t kBlueStore = 13;
constexpr int32_t kNoRating = -10000; // "no rating yet" at odd depth; an empty pit in RootScore

using BoardSlots = std::array<int32_t, kSlotCount>;

struct GameState {
    std::array<int32_t, 7> RootScore{}; // indexed 1..6 by pit - MoverOffset; [0] unused
    BoardSlots Board{};
    BoardSlots SavedBoard{};
    int32_t NodeValue = 0;
    int32_t MaxDepth = 0;
    int32_t Depth = 0;
    int32_t MoverOffset = 0; // 0: Red to move, 6: Blue to move
    int32_t MoverStore = 0;  // 0: Red, 13: Blue
    int32_t RootStore = 0;
    int32_t RootOpponentStore = 0;
    int32_t BeansInHand = 0;
    int32_t CurrentPit = 0;
    int32_t StartPit = 0;
    int32_t Level = 0;
    int32_t NumberThreshold = 0;
    int32_t HistoryIndex = 0;
    int32_t StartCount = 0;
    int32_t HoverPit = 0;
    int32_t MoveDelay = 0;
    bool AutoAnswer = false;
    bool HintsOn = false;
    bool Busy = false;
    bool Carrying = false;
    bool SoundOn = false;
};

// The settings' start values; HintsOn stays off.
void SetDefaultSettings(GameState& game);

// Pits 1..12 with 6 beans, both stores empty, Red to move.
void SetStartingPosition(GameState& game);

} // namespace grubix
