/*
 * Counts beans and movable pits straight from the board slots, and plays one move through the
 * search's own sowing followed by a change of sides.
 */
#include "analysis_tool/tool_moves.h"

#include "engine/rules/rules.h"

namespace grubix::tools {

int32_t BeansInPits(const BoardSlots& board) {
    int32_t sum = 0;
    for (int32_t pit = 1; pit <= kPitCount; ++pit)
        sum += board[pit];
    return sum;
}

int32_t MovablePits(const BoardSlots& board, int32_t moverOffset) {
    int32_t movable = 0;
    for (int32_t pit = moverOffset + 1; pit <= moverOffset + kRowLength; ++pit)
        movable += board[pit] != 0 ? 1 : 0;
    return movable;
}

void PlayPit(GameState& game, int32_t pit) {
    // Depth is 1 just around the sowing and is left at 0, whatever it was before.
    game.Depth = 1;
    SowForSearch(game, pit);
    game.Depth = 0;
    SwitchSides(game);
}

} // namespace grubix::tools
