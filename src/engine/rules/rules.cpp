#include "engine/rules/rules.h"

namespace grubix {

int32_t NextPit(int32_t pit) {
    return pit == kPitCount ? 1 : pit + 1;
}

int32_t PreviousPit(int32_t pit) {
    return pit == 1 ? kPitCount : pit - 1;
}

int32_t TargetPit(int32_t pit, int32_t beans) {
    if (beans <= 0) return pit;
    return (pit - 1 + beans % kPitCount) % kPitCount + 1;
}

bool IsCaptureCount(int32_t beans) {
    return beans == 2 || beans == 4 || beans == 6;
}

bool InMoverRow(const GameState& game, int32_t pit) {
    return pit > game.MoverOffset && pit <= game.MoverOffset + kRowLength;
}

void SwitchSides(GameState& game) {
    game.MoverOffset = kRowLength - game.MoverOffset;
    game.MoverStore = kBlueStore - game.MoverStore;
}

void SetSideToMove(GameState& game, int32_t moverOffset) {
    game.MoverOffset = moverOffset;
    game.MoverStore = moverOffset == 0 ? kRedStore : kBlueStore;
}

int32_t MoverOffsetOfPosition(int32_t index, int32_t startMover) {
    return index % 2 == 0 ? startMover : kRowLength - startMover;
}

int32_t SowForSearch(GameState& game, int32_t pit) {
    int32_t beans = game.Board[pit];
    game.Board[pit] = 0;
    int32_t endPit = pit;
    for (int32_t i = 0; i < beans; ++i) {
        endPit = NextPit(endPit);
        ++game.Board[endPit];
    }
    // Every captured pit becomes 0, so the chain ends at the latest where it began.
    int32_t stopPit = endPit;
    while (IsCaptureCount(game.Board[stopPit])) {
        game.Board[game.MoverStore] += game.Board[stopPit];
        game.Board[stopPit] = 0;
        stopPit = PreviousPit(stopPit);
    }
    if (stopPit == endPit || !InMoverRow(game, stopPit)) return 0;
    return game.Depth % 2 == 0 ? -1 : 1;
}

} // namespace grubix
