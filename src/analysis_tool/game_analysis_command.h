#pragma once
// The analysis of a saved game as the window's "Partie analysieren" makes it, written out: the
// same ratings (master search with a budget in positions, the endgame tables, repetitions of
// the game before each position) and the same marks, so that what the window draws can be
// checked against the tool, and a game can be judged without a window.

#include <cstdint>
#include <iosfwd>
#include <string>

#include "engine/records/game_analysis.h"

namespace grubix {
class EndgameTable;
}

namespace grubix::tools {

// One line per position: its index (0 the first position), R or B for the side to move, its
// value from Red's side (the final store difference under best play), "exact" or "estimate
// D" (D plies deep), then the pit played to reach it and its mark ("-" for the first
// position, "?" or "??" after a mistake or a blunder, "." otherwise); last a line with each
// side's moves, mistakes and blunders.
void WriteGameAnalysis(const GameAnalysis& analysis, std::ostream& output);

// Loads the saved game, rates every position with `nodes` positions each and writes the
// analysis; a bad file gives "error: " and the reason on `errors` and 1, else 0.
int RunGameAnalysis(const std::string& path, int64_t nodes, const EndgameTable* table,
                    std::ostream& output, std::ostream& errors);

} // namespace grubix::tools
