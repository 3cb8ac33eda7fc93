#include "engine/fast_search.h"

#include <algorithm>

#include "engine/rules.h"
#include "engine/transposition_table.h"

namespace grubix {
namespace {

constexpr int32_t kInfinity = 32000;
constexpr int32_t kGameWon = 9000;
constexpr int32_t kHalfTheBeans = kTotalBeans / 2;

// The position after one move, still seen from the side that made it.
struct MoveResult {
    RelativePosition after;
    int32_t leafValue; // store difference less the term, for the side that moved
};

// Sows from `start` (0..5) and captures; the position stays seen from the mover.
int32_t PlayMove(const RelativePosition& position, int32_t start, RelativePosition& after) {
    after = position;
    const int32_t beans = after.Pits[start];
    after.Pits[start] = 0;
    const int32_t laps = beans / kPitCount;
    if (laps != 0)
        for (int32_t& pit : after.Pits)
            pit += laps;
    const int32_t rest = beans % kPitCount;
    for (int32_t step = 1; step <= rest; ++step)
        ++after.Pits[(start + step) % kPitCount];
    const int32_t end = (start + rest) % kPitCount;
    int32_t stop = end;
    int32_t captured = 0;
    while (IsCaptureCount(after.Pits[stop])) {
        captured += after.Pits[stop];
        after.Pits[stop] = 0;
        stop = (stop + kPitCount - 1) % kPitCount;
    }
    after.Own += captured;
    const int32_t term = (stop != end && stop < kRowLength) ? 1 : 0;
    return after.Own - after.Other - term;
}

// The same rating without building the position: the counts after sowing are computed where
// the capture chain looks.
int32_t LeafValue(const RelativePosition& position, int32_t start) {
    const int32_t beans = position.Pits[start];
    const int32_t end = (start + beans) % kPitCount;
    const auto countAfterSowing = [&](int32_t pit) {
        int32_t offset = (pit - start + kPitCount) % kPitCount;
        if (offset == 0) offset = kPitCount;
        const int32_t received = beans >= offset ? (beans - offset) / kPitCount + 1 : 0;
        return (pit == start ? 0 : position.Pits[pit]) + received;
    };
    int32_t stop = end;
    int32_t captured = 0;
    int32_t chain = 0;
    for (; chain < kPitCount; ++chain) {
        const int32_t count = countAfterSowing(stop);
        if (!IsCaptureCount(count)) break;
        captured += count;
        stop = (stop + kPitCount - 1) % kPitCount;
    }
    // A chain of all twelve pits stops at the emptied end pit: no term.
    const int32_t term = (chain != 0 && chain != kPitCount && stop < kRowLength) ? 1 : 0;
    return position.Own + captured - position.Other - term;
}

void TurnBoard(const RelativePosition& after, RelativePosition& child) {
    for (int32_t pit = 0; pit < kRowLength; ++pit) {
        child.Pits[pit] = after.Pits[pit + kRowLength];
        child.Pits[pit + kRowLength] = after.Pits[pit];
    }
    child.Own = after.Other;
    child.Other = after.Own;
}

bool RowEmpty(const RelativePosition& position) {
    for (int32_t pit = 0; pit < kRowLength; ++pit)
        if (position.Pits[pit] != 0) return false;
    return true;
}

// The side to move cannot move: the other side collects what is left, and the side with 36
// or fewer beans after that has lost.
int32_t GameEndValue(const RelativePosition& position, int32_t depth) {
    return kTotalBeans - position.Own >= kHalfTheBeans ? depth - kGameWon : kGameWon - depth;
}

class Searcher {
  public:
    explicit Searcher(int64_t& positions)
        : positions_(positions), table_(TranspositionTable::Instance()) {}

    // The exact rating of `position` (seen from its side to move) at depth `depth` with
    // `remaining` = MaxDepth - depth moves still to expand, fail-soft within (alpha, beta).
    int32_t Node(const RelativePosition& position, int32_t depth, int32_t remaining, int32_t alpha,
                 int32_t beta) {
        if (RowEmpty(position)) return GameEndValue(position, depth);
        if (remaining == 0) return BestLeaf(position, beta);

        const bool useTable = remaining <= TranspositionTable::kMaxRemaining;
        int32_t tableMove = -1;
        if (useTable) {
            const TableHit hit = table_.Probe(position, remaining);
            if (hit.bound != Bound::kNone) {
                const int32_t value = FromTableValue(hit.value, depth);
                if (hit.bound == Bound::kExact || (hit.bound == Bound::kLower && value >= beta) ||
                    (hit.bound == Bound::kUpper && value <= alpha))
                    return value;
                tableMove = hit.move;
            }
        }

        MoveResult moves[kRowLength];
        int32_t order[kRowLength];
        int32_t count = 0;
        for (int32_t start = 0; start < kRowLength; ++start) {
            if (position.Pits[start] == 0) continue;
            moves[start].leafValue = PlayMove(position, start, moves[start].after);
            order[count++] = start;
        }
        positions_ += count;
        // The table's best move first, then the largest immediate gain; insertion sort
        // suits six moves.
        const auto before = [&](int32_t a, int32_t b) {
            if ((a == tableMove) != (b == tableMove)) return a == tableMove;
            return moves[a].leafValue > moves[b].leafValue;
        };
        for (int32_t i = 1; i < count; ++i) {
            const int32_t move = order[i];
            int32_t j = i;
            for (; j > 0 && before(move, order[j - 1]); --j)
                order[j] = order[j - 1];
            order[j] = move;
        }

        const int32_t originalAlpha = alpha;
        int32_t best = -kInfinity;
        int32_t bestMove = -1;
        RelativePosition child;
        for (int32_t i = 0; i < count; ++i) {
            const int32_t start = order[i];
            TurnBoard(moves[start].after, child);
            const int32_t floor = std::max(alpha, best);
            int32_t value;
            if (i == 0) {
                value = -Node(child, depth + 1, remaining - 1, -beta, -floor);
            } else {
                value = -Node(child, depth + 1, remaining - 1, -floor - 1, -floor);
                if (value > floor && value < beta)
                    value = -Node(child, depth + 1, remaining - 1, -beta, -value);
            }
            if (value > best) {
                best = value;
                bestMove = start;
                if (best >= beta) break;
            }
        }

        if (useTable) {
            const Bound bound = best <= originalAlpha ? Bound::kUpper
                                : best >= beta        ? Bound::kLower
                                                      : Bound::kExact;
            table_.Store(position, remaining, bound, ToTableValue(best, depth), bestMove);
        }
        return best;
    }

  private:
    // A node whose moves are rated by the leaf formula at once.
    int32_t BestLeaf(const RelativePosition& position, int32_t beta) {
        int32_t best = -kInfinity;
        for (int32_t start = 0; start < kRowLength; ++start) {
            if (position.Pits[start] == 0) continue;
            ++positions_;
            best = std::max(best, LeafValue(position, start));
            if (best >= beta) break;
        }
        return best;
    }

    int64_t& positions_;
    TranspositionTable& table_;
};

RelativePosition FromBoard(const BoardSlots& board, int32_t moverOffset, int32_t moverStore) {
    RelativePosition position;
    for (int32_t i = 0; i < kPitCount; ++i)
        position.Pits[i] = board[(moverOffset + i) % kPitCount + 1];
    position.Own = board[moverStore];
    position.Other = board[kBlueStore - moverStore];
    return position;
}

} // namespace

bool FastSearchCovers(const BoardSlots& board) {
    int32_t sum = 0;
    for (const int32_t slot : board) {
        if (slot < 0 || slot > TranspositionTable::kMaxBeansPerSlot) return false;
        sum += slot;
    }
    return sum <= TranspositionTable::kMaxBeansPerSlot;
}

int32_t FastRootMoveValue(const GameState& game, int32_t pit, int32_t maxDepth,
                          int64_t& positions) {
    const RelativePosition root = FromBoard(game.Board, game.MoverOffset, game.MoverStore);
    RelativePosition after;
    const int32_t leafValue = PlayMove(root, pit - game.MoverOffset - 1, after);
    ++positions;
    constexpr int32_t kRootDepth = 1;
    if (kRootDepth >= maxDepth) return leafValue;
    RelativePosition child;
    TurnBoard(after, child);
    Searcher searcher(positions);
    return -searcher.Node(child, kRootDepth + 1, maxDepth - kRootDepth - 1, -kInfinity, kInfinity);
}

} // namespace grubix
