#include "engine/search/search.h"

#include "engine/rules/rules.h"
#include "engine/search/fast_search.h"
#include "engine/search/search_memory.h"

namespace grubix {
namespace {

// The rating of a node at which the side to move has no bean; the other side collects.
int32_t GameEndRating(const GameState& game, int32_t best) {
    if (best == kNoRating) {
        const int32_t opponentTotal = kTotalBeans - game.Board[game.RootStore];
        return opponentTotal >= kHalfTheBeans ? game.Depth - kGameWon : kGameWon - game.Depth;
    }
    const int32_t ownTotal = kTotalBeans - game.Board[game.RootOpponentStore];
    return ownTotal >= kHalfTheBeans ? kGameWon - game.Depth : game.Depth - kGameWon;
}

bool Improves(const GameState& game, int32_t value, int32_t best) {
    return game.Depth % 2 != 0 ? value > best : value < best;
}

int32_t ReferenceNode(GameState& game, const RootStepHook& hook, int64_t& positions);

// One non-empty pit of a node, played out literally; leaves its rating in NodeValue.
void TryMoveLiterally(GameState& game, int32_t pit, const RootStepHook& hook, int64_t& positions) {
    const BoardSlots saved = game.Board;
    const int32_t term = SowForSearch(game, pit);
    ++positions;
    SwitchSides(game);
    if (game.Depth < game.MaxDepth)
        game.NodeValue = ReferenceNode(game, hook, positions);
    else
        game.NodeValue = game.Board[game.RootStore] - game.Board[game.RootOpponentStore] - term;
    SwitchSides(game);
    game.Board = saved;
}

int32_t ReferenceNode(GameState& game, const RootStepHook& hook, int64_t& positions) {
    ++game.Depth;
    int32_t best = game.Depth % 2 != 0 ? kNoRating : kNoRatingAbove;
    const int32_t first = game.MoverOffset + 1;
    for (int32_t k = 1; k <= kRowLength; ++k) {
        const int32_t pit = first + k - 1;
        if (game.Board[pit] != 0) {
            TryMoveLiterally(game, pit, hook, positions);
            if (Improves(game, game.NodeValue, best)) best = game.NodeValue;
        }
        if (game.Depth == 1) {
            game.RootScore[k] = game.NodeValue;
            game.NodeValue = kNoRating;
            hook(k);
        }
    }
    const int32_t rating =
        (best == kNoRating || best == kNoRatingAbove) ? GameEndRating(game, best) : best;
    --game.Depth;
    return rating;
}

// The set-up the fast search relies on; anything else goes to the reference.
bool PreparedForFastSearch(const GameState& game, int32_t depth) {
    const bool sidesMatch = (game.MoverOffset == 0 && game.MoverStore == kRedStore) ||
                            (game.MoverOffset == kRowLength && game.MoverStore == kBlueStore);
    return sidesMatch && game.Depth == depth && game.RootStore == game.MoverStore &&
           game.RootOpponentStore == kBlueStore - game.RootStore;
}

} // namespace

void SearchSetUp(GameState& game, int32_t SearchDepth) {
    game.NodeValue = kNoRating;
    game.Depth = 0;
    game.MaxDepth = SearchDepth;
    game.RootStore = game.MoverStore;
    game.RootOpponentStore = kBlueStore - game.MoverStore;
}

int32_t ReferenceSearch(GameState& game, const RootStepHook& hook, int64_t& positions) {
    positions = 0;
    return ReferenceNode(game, hook, positions);
}

int32_t ReferenceSearch(GameState& game, const RootStepHook& hook) {
    int64_t positions = 0;
    return ReferenceSearch(game, hook, positions);
}

// The root loop of the reference, with each root move rated by the alpha-beta search.
int32_t Search(GameState& game, const RootStepHook& hook, int64_t& positions) {
    if (!PreparedForFastSearch(game, 0)) return ReferenceSearch(game, hook, positions);
    positions = 0;
    ++game.Depth;
    int32_t best = kNoRating;
    const int32_t first = game.MoverOffset + 1;
    for (int32_t k = 1; k <= kRowLength; ++k) {
        const int32_t pit = first + k - 1;
        if (game.Board[pit] != 0) {
            // The hook may have changed the position; what the table cannot key is rated
            // literally.
            if (FastSearchCovers(game.Board) && PreparedForFastSearch(game, 1))
                game.NodeValue = FastRootMoveValue(game, pit, game.MaxDepth, positions);
            else
                TryMoveLiterally(game, pit, hook, positions);
            if (game.NodeValue > best) best = game.NodeValue;
        }
        game.RootScore[k] = game.NodeValue;
        game.NodeValue = kNoRating;
        hook(k);
    }
    const int32_t rating = best == kNoRating ? GameEndRating(game, best) : best;
    --game.Depth;
    return rating;
}

int32_t Search(GameState& game, const RootStepHook& hook) {
    int64_t positions = 0;
    return Search(game, hook, positions);
}

void ClearSearchMemory() {
    SearchMemory::Program().Clear();
}

} // namespace grubix
