/*
 * Finds the highest and lowest rating in one pass, then compares the hovered move's with both.
 */
#include "ui/widgets/hint_face.h"

#include "engine/rules/game_state.h"

namespace grubix {

HintFace RateHint(const std::array<int32_t, 7>& RootScore, int32_t index) {
    int32_t best = kNoRating;
    int32_t worst = -kNoRating;
    for (int32_t k = 1; k <= 6; ++k) {
        if (RootScore[k] > best) best = RootScore[k];
        if (RootScore[k] < worst) worst = RootScore[k];
    }
    const int32_t rating = RootScore[index];
    // Tested before the worst: with all six at 3, best equals worst and the face beams.
    if (rating == best) return HintFace::Beaming;
    if (rating == worst) return HintFace::Angry;
    return HintFace::Neutral;
}

} // namespace grubix
