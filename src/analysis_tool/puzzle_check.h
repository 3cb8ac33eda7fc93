#pragma once
// Checks a set of puzzles against the engine: every move of every puzzle is played on the
// board and the position after it rated exactly, by the endgame tables or by a master search
// of that position alone that has to end exact. A puzzle holds when its pit is the only best
// move, its value and margin are those found and the margin is at least kMinPuzzleMargin;
// the set holds when every puzzle does and the difficulties never fall.

#include <cstdint>
#include <iosfwd>
#include <string>

namespace grubix {
class EndgameTable;
}

namespace grubix::tools {

constexpr int64_t kPuzzleCheckNodes = 20000000;

// Prints one line per fault and a summary; returns 0 when the set holds, 1 otherwise (also
// without tables or for a file that cannot be read).
int RunPuzzleCheck(const std::string& path, const EndgameTable* table, std::ostream& output);

} // namespace grubix::tools
