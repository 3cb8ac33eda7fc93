#pragma once
// A position's value worked out again from its moves: the best, over its moves, of the beans
// a move captures minus the value of the position it leads to (as the tables hold it), or
// every bean on the board lost when the side to move has no move. The values of the tables
// must all be such a best (a fixpoint of the game), so a value that is not shows a wrong
// value there or in one of the positions after it. A check of the tables that needs no
// search.

#include <cstdint>
#include <optional>

#include "engine/rules/side_pits.h"

namespace grubix {

class EndgameTable;

// Empty when the tables do not hold a position after one of the moves.
std::optional<int32_t> ValueFromMoves(const EndgameTable& table, const SidePits& pits,
                                      int32_t beans);

} // namespace grubix
