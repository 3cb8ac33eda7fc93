#include "engine/search/move_choice.h"

#include <chrono>

#include "engine/rules/rules.h"

namespace grubix {

TimeSeededRandom::TimeSeededRandom()
    : generator_(
          static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count())) {}

double TimeSeededRandom::NextUniform() {
    // 53 random bits give every double in [0, 1) on a grid of 2^-53.
    return static_cast<double>(generator_() >> 11) * 0x1.0p-53;
}

void ChooseMove(GameState& game, RandomSource& random) {
    int32_t best = kNoRating;
    game.StartPit = game.MoverOffset + 1;
    for (int32_t i = 1; i <= kRowLength; ++i) {
        const int32_t rating = game.RootScore[i];
        if (rating == kNoRating || rating < best) continue;
        if (rating > best || random.NextUniform() < 0.5) game.StartPit = game.MoverOffset + i;
        best = rating;
    }
}

} // namespace grubix
