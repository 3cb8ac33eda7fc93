#pragma once
// The solver: the exact value of a position, proven, not estimated.
//
// The value is the one the master gives: the final difference between the two stores under
// best play from both sides, seen from the side to move, where play that never ends captures
// nothing more (a position repeated since the last capture is worth the stores as they stand).
// The position is taken as it stands unless the positions of the game before it are given:
// then a line that repeats one of them since the last capture ends there too, as for the
// master.
// Every line of the search ends in a finished game, the endgame tables (a position is in
// them when EndgameTable::Lookup answers), a repetition, or a bound proven before; a position
// where the depth runs out is only known to lie within its stores plus or minus the beans in
// its pits.
//
// Method: MTD(f) on proven bounds. A test asks "is the value at least g?" and answers yes,
// no, or undecided (a line it would need ended at the depth limit). A node returns the
// bounds it proved, [lower, upper]; a yes or a no narrows the root's bounds [L, U], an
// undecided test sends the search one ply deeper (iterative deepening), and the next g is
// taken next to the bound just proven, as MTD(f) does. We chose it over proof-number search
// because the games here are long cycles of moves that capture nothing, where proof and
// disproof numbers of a position depend on the line that led to it; a depth-first test with
// a table of bounds needs memory only for the table, every proven bound (even of a test
// that did not decide the root) stays valid for every later test, and a best move and
// bounds come out when time is up.
//
// Repetitions: a line that reaches a position again since the last capture is worth 0 from
// there to the side to move in both, that is the stores as they stand. Such a line proves
// "at least g" where g <= 0 and "below g" where g > 0: the side whose proof it is can repeat
// its moves for ever. A bound that rests on a repetition of a position above its node holds
// only under that line and is not kept in the table.
//
// Threads: all share the table of bounds and work on the same test, the one MTD(f) runs next
// on one thread; the first to answer it ends it for the others, and the next test starts.
// At a node with 3 plies or more left, a thread takes the first move at once and passes over
// a later one that another thread is searching (a small shared table of positions being
// searched says which), coming back to it once the rest are done, when its bounds are
// mostly in the table already. The threads thus split each test's tree between them instead
// of searching it twice: on two threads a solve searches about as many positions as on one.
// Tests of other values of g beside the guess, tried before, were mostly in vain: a test
// next to the one that answers is rarely the one MTD(f) needs next.

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/master/master_search.h"

namespace grubix {

class EndgameTable;
class SolverTable;

struct SolverResult;

struct SolverOptions {
    double seconds = 0;                      // time limit; 0: none
    int32_t threads = 0;                     // 0: every core
    const EndgameTable* table = nullptr;     // null: no tables
    const std::atomic<bool>* stop = nullptr; // set to true to end the search at once
    int64_t tableMegabytes = 256;            // the table of proven bounds, when not given
    SolverTable* bounds = nullptr;           // proven bounds kept from solve to solve; may be null
    int32_t maxDepth = 100;                  // plies
    std::vector<MasterPosition> history{};   // earlier positions of the game, oldest first
    // Called whenever a test narrows the proven bounds, with them, the positions searched so
    // far, the seconds and the depth; on a solver thread, one call at a time. May be empty.
    std::function<void(const SolverResult&)> progress{};
};

struct SolverResult {
    bool solved = false;
    int32_t value = 0; // when solved: the final store difference, side to move
    int32_t pit = 0;   // when solved: a best pit (1..12); 0 when the side cannot move
    int32_t lower = 0; // the proven bounds of the value (equal when solved)
    int32_t upper = 0;
    int64_t positions = 0; // positions searched by all threads
    double seconds = 0;
    int32_t depth = 0; // the deepest test run
};

// A position that is not one (a negative count, more than 72 beans, no side to move) gives an
// empty result, not solved.
SolverResult Solve(const MasterPosition& position, const SolverOptions& options);

} // namespace grubix
