#include "engine/master/master_search.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <system_error>
#include <thread>

#include "engine/master/master_table.h"
#include "engine/master/position_keys.h"
#include "engine/rules/rules.h"
#include "engine/rules/side_pits.h"
#include "engine/tables/endgame_table.h"

namespace grubix {
namespace {

constexpr int32_t kInfinity = 1000;
constexpr int32_t kMaxPly = 128;
constexpr int32_t kSolved = 127;      // table depth of a value that no depth limit touched
constexpr int32_t kCheckEvery = 1024; // positions between two looks at the clock
constexpr int64_t kOneMoveNodes = 20000;
constexpr int32_t kMaxQuiescence = 12; // captures followed beyond the depth
constexpr int32_t kBeforeTheRoot = -1; // where a repetition of the game's history lies
// Values inside the search are counted in half beans. A repetition is worth half a bean less
// than the stores as they stand to the side the search is for (and half a bean more to the
// other side): of two lines worth the same in beans it takes the one that ends the game, and
// as no line ends in more than one repetition, the value in whole beans is exactly the one
// without this preference.
constexpr int32_t kUnit = 2;

// Whole beans, from the half beans of the side the search is for: an odd value is a line
// that ends in a repetition, half a bean below its worth.
int32_t InBeans(int32_t halfBeans) {
    return halfBeans % 2 == 0 ? halfBeans / kUnit : (halfBeans + 1) / kUnit;
}

using Pits = SidePits;

// What the threads of one search share besides the table.
struct SharedSearch {
    std::atomic<bool> stop{false};
    std::atomic<int64_t> positions{0};    // of every thread, as counted at their last look
    std::atomic<int32_t> callerRound{0};  // the round the calling thread is in
    std::atomic<int32_t> helpersRound{0}; // the deepest round a helper finished
};

class Searcher {
  public:
    // Thread 0 is the calling thread: it alone watches the clock and calls the hook. The
    // helpers search the same root beside it, filling the table it reads.
    Searcher(const MasterOptions& options, MasterTable* table, SharedSearch& shared, int32_t thread)
        : options_(options), table_(table), shared_(shared), thread_(thread),
          started_(Clock::now()), lastHook_(started_) {}

    MasterResult Run(const MasterPosition& position) {
        MasterResult result;
        result.moveValues.fill(kNoMoveValue);
        const Pits root = PitsOf(position);
        const bool blue = position.moverOffset != 0;
        const int32_t storeDifference = position.board[blue ? kBlueStore : kRedStore] -
                                        position.board[blue ? kRedStore : kBlueStore];
        result.value = storeDifference;
        if (RowEmpty(root)) {
            result.value = storeDifference - BeansIn(root);
            result.exact = true;
            return result;
        }
        SeedPath(position);

        int32_t legal = 0;
        for (int32_t i = 0; i < kRowLength; ++i)
            legal += root[i] != 0 ? 1 : 0;
        if (legal == 1)
            nodeLimit_ = kOneMoveNodes;
        else if (options_.nodes > 0)
            nodeLimit_ = options_.nodes;

        const int32_t maxDepth = std::clamp(options_.maxDepth, 1, kMaxPly - 2);
        // Should the search end before its first round, the move tried first is played.
        Moves first;
        GenerateMoves(root, blue, -1, first);
        result.pit = first.start[first.order[0]] + position.moverOffset + 1;
        int32_t bestMove = first.start[first.order[0]];
        // Every other helper starts a ply deeper; each deepens at its own pace, as far as the
        // others' entries in the table carry it.
        for (int32_t depth = 1 + thread_ % 2; depth <= maxDepth; ++depth) {
            // Two threads in the same round mostly repeat each other's work: a helper stays
            // ahead of the caller, and the caller passes over rounds a helper has finished.
            if (thread_ == 0) {
                depth =
                    std::max(depth, std::min(maxDepth,
                                             shared_.helpersRound.load(std::memory_order_relaxed)));
                shared_.callerRound.store(depth, std::memory_order_relaxed);
            } else {
                depth = std::max(
                    depth,
                    std::min(maxDepth, shared_.callerRound.load(std::memory_order_relaxed) + 1));
            }
            horizon_ = 0;
            round_ = static_cast<uint8_t>(depth);
            RootRound round = SearchRoot(root, blue, depth, bestMove);
            if (round.bestMove < 0) break; // cut short before any move was searched in full
            // With every move rated, a round cut short would mix its deeper values with the
            // last full round's, and the best move listed could differ from the move chosen:
            // the whole answer then comes from the last full round.
            if (stop_ && options_.allMoveValues && depth > 1) break;
            bestMove = round.bestMove;
            result.value = storeDifference + InBeans(round.value);
            result.pit = bestMove + position.moverOffset + 1;
            // A round cut short keeps the values of the last full round for the moves it did
            // not reach.
            for (int32_t i = 0; i < kRowLength; ++i) {
                if (round.moveValues[i] != kNoMoveValue)
                    result.moveValues[i] = storeDifference + InBeans(round.moveValues[i]);
                else if (!stop_ || !options_.allMoveValues)
                    result.moveValues[i] = kNoMoveValue;
            }
            if (stop_) break;
            result.depth = depth;
            if (thread_ > 0) {
                int32_t finished = shared_.helpersRound.load(std::memory_order_relaxed);
                while (finished < depth && !shared_.helpersRound.compare_exchange_weak(
                                               finished, depth, std::memory_order_relaxed)) {
                }
            }
            result.pv.assign(pv_[0].begin(), pv_[0].begin() + pvLength_[0]);
            if (horizon_ == 0) {
                result.exact = true;
                break;
            }
        }
        // The calling thread's end, or a value proven by any thread, ends them all.
        if (thread_ == 0 || result.exact) shared_.stop.store(true, std::memory_order_relaxed);
        if (result.pv.empty() || result.pv.front() != bestMove) result.pv.assign(1, bestMove);
        for (int32_t& move : result.pv)
            move = MoveToPit(move, position.moverOffset, &move - result.pv.data());
        result.positions = positions_;
        result.stopped = hookStopped_;
        return result;
    }

  private:
    using Clock = std::chrono::steady_clock;

    struct RootRound {
        int32_t bestMove = -1;
        int32_t value = 0;
        std::array<int32_t, kRowLength> moveValues;
    };

    static int32_t MoveToPit(int32_t move, int32_t rootOffset, std::ptrdiff_t ply) {
        const int32_t offset = ply % 2 == 0 ? rootOffset : kRowLength - rootOffset;
        return move + offset + 1;
    }

    // The game before the root counts for repetitions back to its last capture.
    void SeedPath(const MasterPosition& position) {
        const auto beansOf = [](const MasterPosition& p) {
            int32_t sum = 0;
            for (int32_t slot = 1; slot <= kPitCount; ++slot)
                sum += p.board[slot];
            return sum;
        };
        const int32_t rootBeans = beansOf(position);
        std::vector<uint64_t> keys;
        for (auto it = options_.history.rbegin(); it != options_.history.rend(); ++it) {
            if (!ValidPosition(*it) || beansOf(*it) != rootBeans) break;
            keys.push_back(PositionKeys::Get().Of(PitsOf(*it), it->moverOffset != 0));
        }
        prefix_.assign(keys.rbegin(), keys.rend());
        line_[0] = 0;
        for (const uint64_t key : prefix_)
            line_[0] = MixBits(line_[0]) ^ key;
    }

    bool TimeUp() {
        // The budget in positions counts every thread's.
        const int64_t all =
            shared_.positions.fetch_add(positions_ - counted_, std::memory_order_relaxed) +
            (positions_ - counted_);
        counted_ = positions_;
        if (nodeLimit_ > 0 && all >= nodeLimit_) return true;
        if (shared_.stop.load(std::memory_order_relaxed)) return true;
        if (thread_ > 0 || (options_.milliseconds <= 0 && !options_.hook)) return false;
        const Clock::time_point now = Clock::now();
        if (options_.hook &&
            now - lastHook_ >= std::chrono::milliseconds(options_.sliceMilliseconds)) {
            lastHook_ = now;
            if (!options_.hook()) {
                hookStopped_ = true;
                return true;
            }
            lastHook_ = Clock::now();
        }
        return options_.milliseconds > 0 && nodeLimit_ == 0 &&
               now - started_ >= std::chrono::milliseconds(options_.milliseconds);
    }

    // Repetition of the position with key `key` at `ply`, since the last capture. Notes how
    // far up the line the repeated position lies: a value that rests on it holds only under
    // this line.
    bool Repeats(uint64_t key, int32_t ply) {
        for (int32_t p = ply - 2; p >= reversibleFrom_[ply]; p -= 2)
            if (path_[p] == key) {
                reach_ = std::min(reach_, p);
                return true;
            }
        if (reversibleFrom_[ply] > 0) return false;
        // The game before the root; the key tells the side to move apart.
        if (std::find(prefix_.begin(), prefix_.end(), key) == prefix_.end()) return false;
        reach_ = kBeforeTheRoot;
        return true;
    }

    // The value of a repeated position at `ply` for its side to move: the root's side is to
    // move at the even plies.
    static int32_t Repetition(int32_t ply) { return ply % 2 == 0 ? -1 : 1; }

    // The moves of a position with the positions they lead to, in the order they are tried:
    // the table's move, then captures by their size, then by how often each pit refuted a
    // line before (history), then from the pit nearest the other row.
    struct Moves {
        int32_t count = 0;
        int8_t order[kRowLength]; // indices into the arrays below, best first
        int8_t start[kRowLength];
        int8_t captured[kRowLength];
        uint64_t key[kRowLength];
        Pits child[kRowLength];
    };

    void GenerateMoves(const Pits& pits, bool blue, int32_t tableMove, Moves& moves) const {
        int32_t score[kRowLength];
        for (int32_t start = kRowLength - 1; start >= 0; --start) {
            if (pits[start] == 0) continue;
            const int32_t i = moves.count++;
            moves.start[i] = static_cast<int8_t>(start);
            moves.captured[i] = static_cast<int8_t>(PlaySidePits(pits, start, moves.child[i]));
            // The table entry is fetched while the other moves are generated.
            moves.key[i] = PositionKeys::Get().Of(moves.child[i], !blue);
            if (table_ != nullptr) table_->Prefetch(moves.key[i]);
            score[i] =
                start == tableMove ? 1 << 30 : (moves.captured[i] << 24) + history_[blue][start];
            int32_t j = i;
            for (; j > 0 && score[i] > score[moves.order[j - 1]]; --j)
                moves.order[j] = moves.order[j - 1];
            moves.order[j] = static_cast<int8_t>(i);
        }
    }

    // The value of a position at `ply` where the depth runs out: exact when the game is over
    // there, the tables know it or it repeats, else the stores once the captures in reach
    // are played out.
    int32_t Frontier(const Pits& pits, uint64_t key, int32_t beans, int32_t ply, int32_t alpha,
                     int32_t beta) {
        ++positions_;
        if (RowEmpty(pits)) return -kUnit * beans;
        if (const auto exact = TableValue(options_.table, pits, beans)) return kUnit * *exact;
        if (Repeats(key, ply)) return Repetition(ply);
        ++horizon_;
        return Quiesce(pits, beans, alpha, beta, 0);
    }

    // Beyond the depth only captures are followed: the side to move may take any capture
    // that pays or keep the stores as they stand. Without it a line ending just before a
    // big capture would look as good as the quiet line beside it; with it the master wins
    // about 60 % of its games against itself without it at the same time per move.
    int32_t Quiesce(const Pits& pits, int32_t beans, int32_t alpha, int32_t beta, int32_t qply) {
        int32_t best = 0;
        if (best >= beta || qply >= kMaxQuiescence) return best;
        alpha = std::max(alpha, best);
        Pits child[kRowLength];
        int32_t captured[kRowLength];
        int32_t order[kRowLength];
        int32_t count = 0;
        for (int32_t start = 0; start < kRowLength; ++start) {
            if (pits[start] == 0) continue;
            const int32_t taken = PlaySidePits(pits, start, child[start]);
            if (taken == 0) continue;
            captured[start] = taken;
            int32_t j = count++;
            for (; j > 0 && taken > captured[order[j - 1]]; --j)
                order[j] = order[j - 1];
            order[j] = start;
        }
        for (int32_t n = 0; n < count; ++n) {
            const int32_t start = order[n];
            const int32_t childBeans = beans - captured[start];
            const int32_t taken = kUnit * captured[start];
            ++positions_;
            int32_t value;
            if (RowEmpty(child[start]))
                value = taken + kUnit * childBeans;
            else if (const auto exact = TableValue(options_.table, child[start], childBeans))
                value = taken - kUnit * *exact;
            else
                value = taken -
                        Quiesce(child[start], childBeans, taken - beta, taken - alpha, qply + 1);
            if (value > best) {
                best = value;
                if (best >= beta) break;
                alpha = std::max(alpha, best);
            }
        }
        return best;
    }

    RootRound SearchRoot(const Pits& root, bool blue, int32_t depth, int32_t previousBest) {
        RootRound round;
        round.moveValues.fill(kNoMoveValue);
        reversibleFrom_[0] = 0;
        path_[0] = PositionKeys::Get().Of(root, blue);
        pvLength_[0] = 0;
        Moves moves;
        GenerateMoves(root, blue, previousBest, moves);
        int32_t alpha = -kInfinity;
        for (int32_t n = 0; n < moves.count; ++n) {
            const int32_t i = moves.order[n];
            const int32_t start = moves.start[i];
            const Pits& child = moves.child[i];
            const int32_t captured = kUnit * moves.captured[i];
            reversibleFrom_[1] = captured > 0 ? 1 : 0;
            int32_t value;
            if (n == 0 || options_.allMoveValues) {
                value = captured - Node(child, moves.key[i], BeansIn(child), !blue, 1, depth - 1,
                                        -kInfinity, kInfinity);
            } else {
                value = captured - Node(child, moves.key[i], BeansIn(child), !blue, 1, depth - 1,
                                        -alpha - 1 + captured, -alpha + captured);
                if (!stop_ && value > alpha)
                    value = captured - Node(child, moves.key[i], BeansIn(child), !blue, 1,
                                            depth - 1, -kInfinity, -alpha + captured);
            }
            if (stop_) break;
            if (n == 0 || options_.allMoveValues || value > alpha) round.moveValues[start] = value;
            if (round.bestMove < 0 || value > alpha) {
                alpha = value;
                round.bestMove = start;
                round.value = value;
                pv_[0][0] = static_cast<int8_t>(start);
                std::copy_n(pv_[1].begin(), pvLength_[1], pv_[0].begin() + 1);
                pvLength_[0] = pvLength_[1] + 1;
            }
        }
        if (!options_.allMoveValues)
            for (int32_t i = 0; i < kRowLength; ++i)
                if (i != round.bestMove) round.moveValues[i] = kNoMoveValue;
        return round;
    }

    // Whether a table entry for the position answers a node of `depth` within (alpha, beta);
    // its value goes to `value`.
    bool Answers(const MasterEntry& entry, int32_t depth, int32_t alpha, int32_t beta,
                 int32_t& value) {
        if (entry.bound == Bound::kNone) return false;
        // A bound that a depth limit touched serves only within its own round: taken over
        // from an earlier round, it could hide forever that a line has been searched to its
        // end. One from a later round comes from a helper thread ahead of this one.
        if (entry.depth != kSolved && (entry.round < round_ || entry.depth < depth)) return false;
        value = entry.value;
        if (entry.bound == Bound::kLower && value < beta) return false;
        if (entry.bound == Bound::kUpper && value > alpha) return false;
        if (entry.depth != kSolved) ++horizon_;
        return true;
    }

    int32_t Node(const Pits& pits, uint64_t key, int32_t beans, bool blue, int32_t ply,
                 int32_t depth, int32_t alpha, int32_t beta) {
        pvLength_[ply] = 0;
        if (++positions_ >= nextCheck_) {
            nextCheck_ = positions_ + kCheckEvery;
            if (!stop_ && TimeUp()) stop_ = true;
        }
        if (stop_) return 0;

        if (RowEmpty(pits)) return -kUnit * beans;
        if (const auto exact = TableValue(options_.table, pits, beans)) return kUnit * *exact;
        path_[ply] = key;
        if (Repeats(key, ply)) return Repetition(ply);
        if (depth <= 0 || ply >= kMaxPly - 2) {
            ++horizon_;
            return Quiesce(pits, beans, alpha, beta, 0);
        }

        // Each line key is spread anew before the next position goes in: the line is hashed in
        // order, and its hash does not cancel against a position's key.
        line_[ply] = reversibleFrom_[ply] == ply ? 0 : MixBits(line_[ply - 1]) ^ path_[ply - 1];
        const bool useTable = table_ != nullptr && depth > 1;
        // A value that rests on a repetition of a position above this one is kept under the
        // key of the position together with the line since the last capture.
        const uint64_t lineKey = key ^ MixBits(line_[ply]);
        int32_t tableMove = -1;
        int32_t value = 0;
        MasterEntry entry;
        if (useTable && table_->Probe(key, entry)) {
            if (entry.bound != Bound::kNone) tableMove = entry.move;
            if (Answers(entry, depth, alpha, beta, value)) return value;
        }
        if (useTable && line_[ply] != 0 && table_->Probe(lineKey, entry)) {
            if (tableMove < 0 && entry.bound != Bound::kNone) tableMove = entry.move;
            if (Answers(entry, depth, alpha, beta, value)) {
                reach_ = std::min(reach_, ply - entry.lineReach);
                return value;
            }
        }

        Moves moves;
        GenerateMoves(pits, blue, tableMove, moves);
        const int32_t reachAbove = reach_;
        reach_ = kMaxPly;
        const int32_t originalAlpha = alpha;
        const int64_t horizonBefore = horizon_;
        int32_t best = -kInfinity;
        int32_t bestMove = -1;
        for (int32_t n = 0; n < moves.count; ++n) {
            const int32_t i = moves.order[n];
            const int32_t start = moves.start[i];
            const int32_t captured = kUnit * moves.captured[i];
            const Pits& child = moves.child[i];
            const int32_t childBeans = beans - moves.captured[i];
            int32_t value;
            reversibleFrom_[ply + 1] = captured > 0 ? ply + 1 : reversibleFrom_[ply];
            if (depth == 1) {
                value = captured - Frontier(child, moves.key[i], childBeans, ply + 1,
                                            captured - beta, captured - std::max(alpha, best));
            } else {
                const int32_t floor = std::max(alpha, best);
                if (n == 0) {
                    value = captured - Node(child, moves.key[i], childBeans, !blue, ply + 1,
                                            depth - 1, captured - beta, captured - floor);
                } else {
                    value = captured - Node(child, moves.key[i], childBeans, !blue, ply + 1,
                                            depth - 1, captured - floor - 1, captured - floor);
                    if (!stop_ && value > floor && value < beta)
                        value = captured - Node(child, moves.key[i], childBeans, !blue, ply + 1,
                                                depth - 1, captured - beta, captured - value);
                }
                if (stop_) return 0;
            }
            if (value > best) {
                best = value;
                bestMove = start;
                pv_[ply][0] = static_cast<int8_t>(start);
                const int32_t below = depth == 1 ? 0 : pvLength_[ply + 1];
                std::copy_n(pv_[ply + 1].begin(), below, pv_[ply].begin() + 1);
                pvLength_[ply] = below + 1;
                if (best >= beta) {
                    history_[blue][start] += depth * depth;
                    break;
                }
            }
        }

        // A line below that ran into a position above this one was cut short by the way this
        // node was reached: the value holds under this line only.
        const bool ownValue = reach_ >= ply;
        const int32_t reach = reach_;
        reach_ = std::min(reachAbove, reach_);
        if (useTable) {
            const uint64_t slotKey = ownValue ? key : lineKey;
            const bool solved = horizon_ == horizonBefore;
            if (!table_->Probe(slotKey, entry) || entry.depth <= depth || solved) {
                entry.value = static_cast<int16_t>(best);
                entry.depth = static_cast<int8_t>(solved ? kSolved : depth);
                entry.bound = best <= originalAlpha ? Bound::kUpper
                              : best >= beta        ? Bound::kLower
                                                    : Bound::kExact;
                entry.move = static_cast<int8_t>(bestMove);
                entry.round = round_;
                entry.generation = table_->Generation();
                entry.lineReach = static_cast<uint8_t>(ownValue ? 0 : ply - reach);
                table_->Store(slotKey, entry);
            }
        }
        return best;
    }

    const MasterOptions& options_;
    MasterTable* table_;
    SharedSearch& shared_;
    int32_t thread_;
    Clock::time_point started_;
    Clock::time_point lastHook_;
    int64_t positions_ = 0;
    int64_t counted_ = 0; // of positions_, added to the shared count
    int64_t nodeLimit_ = 0;
    int64_t nextCheck_ = kCheckEvery;
    int64_t horizon_ = 0;
    int32_t reach_ = kMaxPly; // the highest ply a repetition below the current node went back to
    int32_t history_[2][kRowLength] = {};
    uint8_t round_ = 0;
    bool stop_ = false;
    bool hookStopped_ = false;
    std::vector<uint64_t> prefix_;
    std::array<uint64_t, kMaxPly> path_{};
    std::array<uint64_t, kMaxPly> line_{}; // the positions since the last capture above a ply
    std::array<int32_t, kMaxPly> reversibleFrom_{};
    std::array<std::array<int8_t, kMaxPly>, kMaxPly> pv_{};
    std::array<int32_t, kMaxPly> pvLength_{};
};

} // namespace

MasterPosition MasterPositionOf(const GameState& game) {
    return {game.Board, game.MoverOffset};
}

bool ValidPosition(const MasterPosition& position) {
    if (position.moverOffset != 0 && position.moverOffset != kRowLength) return false;
    int32_t sum = 0;
    for (const int32_t slot : position.board) {
        if (slot < 0 || slot > kTotalBeans) return false;
        sum += slot;
    }
    return sum <= kTotalBeans;
}

SidePits PitsOf(const MasterPosition& position) {
    SidePits pits{};
    for (int32_t i = 0; i < kPitCount; ++i)
        pits[i] = static_cast<int8_t>(position.board[(position.moverOffset + i) % kPitCount + 1]);
    return pits;
}

MasterResult MasterSearch(const MasterPosition& given, const MasterOptions& options) {
    MasterResult result;
    result.moveValues.fill(kNoMoveValue);
    if (!ValidPosition(given)) return result;
    // The helpers read a copy made on this thread, whichever thread made the caller's.
    const MasterPosition position = given;
    MasterTable* table = MasterTable::ForNewSearch();
    SharedSearch shared;
    // Helpers only where there is a choice to think about, and never without the table they
    // share their work through.
    int32_t movable = 0;
    for (int32_t pit = 1; pit <= kRowLength; ++pit)
        movable += position.board[position.moverOffset + pit] != 0 ? 1 : 0;
    const int32_t helpers =
        table != nullptr && movable > 1 ? std::clamp(options.threads, 1, kMaxMasterThreads) - 1 : 0;
    std::vector<MasterResult> found(static_cast<size_t>(helpers) + 1);
    std::vector<std::thread> threads;
    for (int32_t thread = 1; thread <= helpers; ++thread) {
        try {
            threads.emplace_back([&, thread] {
                found[static_cast<size_t>(thread)] =
                    Searcher(options, table, shared, thread).Run(position);
            });
        } catch (const std::system_error&) {
            break; // no more threads to be had: fewer search
        }
    }
    found[0] = Searcher(options, table, shared, 0).Run(position);
    shared.stop.store(true, std::memory_order_relaxed);
    for (std::thread& thread : threads)
        thread.join();
    // The calling thread's answer, unless a helper proved the value or finished a deeper round.
    size_t chosen = 0;
    for (size_t i = 1; i < found.size(); ++i) {
        const MasterResult& helper = found[i];
        const MasterResult& best = found[chosen];
        if (helper.pit == 0 || best.exact) continue;
        if (helper.exact || helper.depth > best.depth) chosen = i;
    }
    result = found[chosen];
    result.positions = 0;
    for (const MasterResult& each : found)
        result.positions += each.positions;
    result.stopped = found[0].stopped;
    return result;
}

} // namespace grubix
