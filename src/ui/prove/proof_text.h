#pragma once
// A proof told in a player's words. The solver's values are final store differences under
// best play, seen from the side to move: the stores as they stand are part of them, so a
// value v means the side to move ends v beans ahead (behind, when v is negative), and the
// final score is (72 + v) / 2 to the other side's (72 - v) / 2.

#include <QString>
#include <cstdint>

#include "engine/master/master_search.h"
#include "engine/master/solver.h"

namespace grubix {

// "Bewiesen: ROT gewinnt mit 4 Bohnen Vorsprung (Endstand ROT 38 - BLAU 34), bester Zug
// Mulde 3"; a draw as such; a side that cannot move without a move.
QString ProvenText(const MasterPosition& position, const SolverResult& result);
// The bounds proven so far, "Bisher bewiesen: ROT gewinnt mit 2 bis 8 Bohnen Vorsprung".
QString BoundsText(const MasterPosition& position, int32_t lower, int32_t upper);
// The result: proven, or the bounds proven until it was stopped.
QString ResultText(const MasterPosition& position, const SolverResult& result);
// "ROT am Zug, 34 Bohnen in den Mulden, Stand ROT 20 - BLAU 18".
QString ProofPositionText(const MasterPosition& position);
// "1.234.567 Stellungen in 12 s, 14 Züge tief".
QString ProofWorkText(int64_t positions, double seconds, int32_t depth);
// The bounds known before any search: the stores as they stand, give or take every bean left
// in the pits.
SolverResult TrivialBounds(const MasterPosition& position);

} // namespace grubix
