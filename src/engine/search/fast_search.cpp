#include "engine/search/fast_search.h"

#include <algorithm>

#include "engine/rules/rules.h"
#include "engine/rules/side_pits.h"
#include "engine/search/ratings.h"
#include "engine/search/search_memory.h"

namespace grubix {
namespace {

constexpr int32_t kInfinity = 32000;
constexpr int32_t kFewestRemainingForTable = 3;

bool Captures(int32_t beans) {
    return beans < 8 && ((0x54 >> beans) & 1) != 0;
}

int32_t Before(int32_t pit) {
    return pit == 0 ? kPitCount - 1 : pit - 1;
}

// Sows from `start` (0..5), captures, and writes the position as the other side sees it.
void SowAndTurn(const RelativePosition& position, int32_t start, RelativePosition& child) {
    const int32_t captured = PlaySidePits(position.Pits, start, child.Pits);
    child.Own = position.Other;
    child.Other = static_cast<int8_t>(position.Own + captured);
}

// The leaf rating of the move from `start` for the side making it (store difference less the
// term), without building the position: the chain looks at the counts after sowing only
// where it passes.
int32_t LeafValue(const RelativePosition& position, int32_t start) {
    const int32_t beans = position.Pits[start];
    int32_t captured = 0;
    bool stoppedInOwnRow = false;
    if (beans < kPitCount) {
        // Only the sown pits can be taken; the emptied start pit stops the chain.
        const int32_t end = start + beans < kPitCount ? start + beans : start + beans - kPitCount;
        int32_t stop = end;
        while (stop != start && Captures(position.Pits[stop] + 1)) {
            captured += position.Pits[stop] + 1;
            stop = Before(stop);
        }
        stoppedInOwnRow = stop != end && stop < kRowLength;
    } else {
        const int32_t end = (start + beans) % kPitCount;
        const auto countAfterSowing = [&](int32_t pit) {
            int32_t offset = (pit - start + kPitCount) % kPitCount;
            if (offset == 0) offset = kPitCount;
            const int32_t received = beans >= offset ? (beans - offset) / kPitCount + 1 : 0;
            return (pit == start ? 0 : position.Pits[pit]) + received;
        };
        int32_t stop = end;
        int32_t chain = 0;
        for (; chain < kPitCount && Captures(countAfterSowing(stop)); ++chain) {
            captured += countAfterSowing(stop);
            stop = Before(stop);
        }
        // A chain of all twelve pits stops at the emptied end pit: no term.
        stoppedInOwnRow = chain != 0 && chain != kPitCount && stop < kRowLength;
    }
    return position.Own + captured - position.Other - (stoppedInOwnRow ? 1 : 0);
}

bool RowEmpty(const RelativePosition& position) {
    for (int32_t pit = 0; pit < kRowLength; ++pit)
        if (position.Pits[pit] != 0) return false;
    return true;
}

// The side to move cannot move: the other side collects what is left. The side to move
// holds its whole total in its store and loses when that is 36 or fewer, so at 36 : 36 the
// side to move loses.
int32_t GameEndValue(const RelativePosition& position, int32_t depth) {
    return kTotalBeans - position.Own >= kHalfTheBeans ? depth - kGameWon : kGameWon - depth;
}

class Searcher {
  public:
    // `table` may be null: the search then rates every node afresh.
    Searcher(TranspositionTable* table, int64_t& positions)
        : positions_(positions), table_(table) {}

    // The exact rating of `position` (seen from its side to move) at depth `depth` with
    // `remaining` = MaxDepth - depth moves still to expand, fail-soft within (alpha, beta).
    int32_t Node(const RelativePosition& position, int32_t depth, int32_t remaining, int32_t alpha,
                 int32_t beta) {
        if (RowEmpty(position)) return GameEndValue(position, depth);
        if (remaining == 0) return BestLeaf(position, beta);

        const bool useTable = table_ != nullptr && remaining >= kFewestRemainingForTable &&
                              remaining <= TranspositionTable::kMaxRemaining;
        int32_t tableMove = -1;
        if (useTable) {
            const TableHit hit = table_->Probe(position, remaining);
            if (hit.bound != Bound::kNone) {
                const int32_t value = FromTableValue(hit.value, depth);
                if (hit.bound == Bound::kExact || (hit.bound == Bound::kLower && value >= beta) ||
                    (hit.bound == Bound::kUpper && value <= alpha))
                    return value;
            }
            tableMove = hit.move;
        }

        int32_t gains[kRowLength];
        int32_t order[kRowLength];
        int32_t count = 0;
        for (int32_t start = 0; start < kRowLength; ++start) {
            if (position.Pits[start] == 0) continue;
            gains[start] = LeafValue(position, start);
            order[count++] = start;
        }
        // The table's best move (of this depth or else of the deepest shallower search) first,
        // then the largest immediate gain; insertion sort suits six moves.
        const auto before = [&](int32_t a, int32_t b) {
            if ((a == tableMove) != (b == tableMove)) return a == tableMove;
            return gains[a] > gains[b];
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
            SowAndTurn(position, start, child);
            ++positions_;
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
            table_->Store(position, remaining, bound, ToTableValue(best, depth), bestMove);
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
    TranspositionTable* table_;
};

RelativePosition FromBoard(const BoardSlots& board, int32_t moverOffset, int32_t moverStore) {
    RelativePosition position;
    for (int32_t i = 0; i < kPitCount; ++i)
        position.Pits[i] = static_cast<int8_t>(board[(moverOffset + i) % kPitCount + 1]);
    position.Own = static_cast<int8_t>(board[moverStore]);
    position.Other = static_cast<int8_t>(board[kBlueStore - moverStore]);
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
    const int32_t leafValue = LeafValue(root, pit - game.MoverOffset - 1);
    ++positions;
    constexpr int32_t kRootDepth = 1;
    if (kRootDepth >= maxDepth) return leafValue;
    RelativePosition child;
    SowAndTurn(root, pit - game.MoverOffset - 1, child);
    TranspositionTable* table = SearchMemory::Program().TableFor(maxDepth);
    Searcher searcher(table, positions);
    const int32_t remaining = maxDepth - kRootDepth - 1;
    // A search to half the depth first leaves its best moves in the table, and the full
    // search tries them first: at level 10 that saves about a sixth of the positions.
    const int32_t shallower = remaining / 2;
    if (table != nullptr && shallower >= kFewestRemainingForTable)
        searcher.Node(child, kRootDepth + 1, shallower, -kInfinity, kInfinity);
    return -searcher.Node(child, kRootDepth + 1, remaining, -kInfinity, kInfinity);
}

} // namespace grubix
