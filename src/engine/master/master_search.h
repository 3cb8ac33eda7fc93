#pragma once
// The master's search: the strongest move the engine can find within a budget.
//
// What is searched: the game itself, not the levels' rating. The value of a position is the
// final difference between the two stores under best play from both sides, seen from the side
// to move: its store minus the other store, plus the beans it will still capture minus the
// beans the other side will still capture. A sure win therefore rates above every draw and
// loss, and among wins the larger margin rates higher. Inside the search a node's value
// counts only what is still to be captured from that node on; the stores as they stand are
// added at the root, so a position is worth the same whatever the stores hold.
//
// Where the value is exact: a side that cannot move gives every bean left to the other side
// (minus all the beans in the pits); a position the endgame tables hold (at most MaxBeans()
// beans in the pits, or an even count up to 24 where the deeper layers are attached) is read
// from them. Endless play captures nothing more: a position that repeats
// (the same pits, the same side to move, with no capture in between, in the searched line or
// in the game before it) is worth 0 from there on, that is the store difference as it
// stands. So the side that is ahead in the stores walks into a cycle only where nothing
// better is to be had, and the side that is behind holds one where every way out costs more.
// Where a cycle and a line that ends the game are worth the same, the search takes the end:
// inside, values count in half beans and a repetition is worth half a bean less to the side
// searched for; the value given out is in whole beans and the same as without it.
// Elsewhere, where the depth runs out, a position is rated by the stores as they stand once
// the captures in reach are played out (each side in turn may take a capture or stop); such
// a value is an estimate, not exact.
//
// How: iterative deepening, one ply more each round, with a principal variation search
// (alpha-beta where every move after the first is tried with a null window first, and
// searched again with the full window only when it beats the first) on a transposition
// table keyed by the pits and the side to move (and, for a value that rests on a repetition
// of a position above its node, by the line since the last capture). Moves are tried in this order:
// the table's best move, then the captures by their size, then the rest from the pit furthest from
// the other row. The search stops when the budget is spent, when only one move is legal (at once),
// or when a round found the value exact (every line of it ended in a finished game, the tables or a
// repetition); a round cut short keeps the best move of the last full round unless a move already
// searched in full beat it.
//
// Budgets: in milliseconds for play, or in positions for tests and comparisons (with one
// thread the same node budget gives the same move and value every time: the table is cleared
// at the start). The hook is called about every slice of time, on the calling thread only:
// the window processes its messages there, and a false answer ends the search at once with
// the best move found so far.
//
// On several cores (lazy SMP): helper threads deepen on the same root beside the calling
// thread, every other one starting a ply deeper, all through one shared transposition table,
// so that each finds much of its tree already searched by another. A helper never starts a
// round the calling thread is in (it takes the next one), and the calling thread passes over
// the rounds before the deepest a helper finished, taking that one up with the helper's
// entries of the same round: two threads in one round would mostly repeat each other. The answer is
// the calling thread's, unless a helper proved the value or finished a deeper round. A budget in
// positions counts those of every thread; the clock, the hook or a proven value stops them all; the
// helpers are joined before the search returns. Which thread gets where first varies from run to
// run, so with several threads the same budget may give another (equally sound) answer.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/rules/game_state.h"
#include "engine/rules/rules.h"
#include "engine/rules/side_pits.h"

namespace grubix {

class EndgameTable;

// A position: the 14 slots and the side to move (0 Red, 6 Blue).
struct MasterPosition {
    BoardSlots board{};
    int32_t moverOffset = 0;
};

// Returns false to end the search at once.
using MasterHook = std::function<bool()>;

constexpr int32_t kMaxMasterThreads = 256;

struct MasterOptions {
    int32_t milliseconds = 1000;           // time per move; 0: no time limit
    int64_t nodes = 0;                     // positions per move; 0: no limit
    int32_t maxDepth = 64;                 // plies
    const EndgameTable* table = nullptr;   // null: no tables
    MasterHook hook;                       // may be empty
    int32_t sliceMilliseconds = 10;        // time between two hook calls
    bool allMoveValues = false;            // rate every root move exactly, not only the best
    std::vector<MasterPosition> history{}; // earlier positions of the game, oldest first
    int32_t threads = 1;                   // searching together, the calling one included
};

constexpr int32_t kNoMoveValue = -10000; // an empty pit, or a move not rated exactly

struct MasterResult {
    int32_t pit = 0;         // 1..12; 0 when the side to move cannot move
    int32_t value = 0;       // final store difference expected, side to move
    bool exact = false;      // the value is proven, not the depth's estimate
    std::vector<int32_t> pv; // pits of the expected line, starting with `pit`
    std::array<int32_t, kRowLength>
        moveValues;        // per pit of the side to move; kNoMoveValue if unknown
    int32_t depth = 0;     // plies of the last full round
    int64_t positions = 0; // positions searched, by every thread
    bool stopped = false;  // the hook ended the search
};

MasterResult MasterSearch(const MasterPosition& position, const MasterOptions& options);

// Which thread's answer a search on several threads gives, as an index into `found` (0: the
// calling thread's): the calling thread's, unless a helper proved the value or finished a
// deeper round while the calling thread did not prove it.
size_t ChosenThreadResult(const std::vector<MasterResult>& found);

// The position on a game's board.
MasterPosition MasterPositionOf(const GameState& game);

// A side to move and slots that a game can hold: no negative count, at most every bean.
bool ValidPosition(const MasterPosition& position);

// The pits as the side to move sees them.
SidePits PitsOf(const MasterPosition& position);

} // namespace grubix
