#pragma once
// The search depths the main window chooses itself; the computer's own moves search to the
// playing level.

#include <cstdint>

namespace grubix {

// A hint rates every move by a search of this depth, whatever the level.
constexpr int32_t kHintDepth = 6;
// The computer-move command while the computer thinks: the remaining root moves are searched
// to this depth, deeper or shallower than the level.
constexpr int32_t kComputerMoveRepeatedDepth = 6;
// Quitting or closing while the computer thinks: the remaining root moves are rated at this
// depth, so the search ends almost at once.
constexpr int32_t kCutShortDepth = 1;

} // namespace grubix
