#include "engine/master/solver.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "engine/master/endgame_table.h"
#include "engine/master/position_keys.h"
#include "engine/master/solver_table.h"
#include "engine/rules/rules.h"
#include "engine/rules/side_pits.h"

namespace grubix {
namespace {

using Pits = SidePits;
using Clock = std::chrono::steady_clock;

constexpr int32_t kMaxPly = 128;
constexpr int32_t kCheckEvery = 1024; // positions between two looks at the clock and the bounds
constexpr int64_t kGuessPositions = 200000; // the master's look for the first guess
constexpr uint8_t kExactWork = 255;
constexpr int32_t kBeforeTheRoot = -1; // where a repetition of the game's history lies

// Proven bounds of a node's value: the beans its side to move will still capture minus
// those the other side will.
struct Bounds {
    int32_t lower;
    int32_t upper;
};

// What the threads share: the root's bounds, the guess, and which tests ran undecided.
struct Shared {
    const SolverOptions& options;
    const Pits root;
    const int32_t threads;
    std::unique_ptr<SolverTable> ownTable;
    SolverTable& table;
    Clock::time_point deadline;
    std::atomic<bool> timeUp{false};
    std::atomic<int32_t> lower;
    std::atomic<int32_t> upper;
    std::atomic<int64_t> positions{0};
    // The game before the root since its last capture: the positions with the root's side to
    // move, and those with the other side to move.
    std::vector<uint64_t> earlierSame;
    std::vector<uint64_t> earlierOther;

    std::mutex lock;
    std::condition_variable changed;
    int32_t guess = 0;
    int32_t depth = 1;
    int32_t deepest = 0;
    int32_t bestMove = -1;
    int32_t bestMoveLower = -kTotalBeans - 1;
    std::map<int32_t, std::set<int32_t>> undecided; // depth -> values of g
    std::set<std::pair<int32_t, int32_t>> busy;     // (depth, g) being tested

    Shared(const SolverOptions& o, const Pits& r, int32_t t, int32_t beans)
        : options(o), root(r), threads(t),
          ownTable(o.bounds != nullptr ? nullptr : std::make_unique<SolverTable>(o.tableMegabytes)),
          table(o.bounds != nullptr ? *o.bounds : *ownTable), lower(-beans), upper(beans) {}

    bool Stopped() const {
        return timeUp.load(std::memory_order_relaxed) ||
               (options.stop != nullptr && options.stop->load(std::memory_order_relaxed));
    }
};

// Numbers the tests: a note that a test ran undecided holds for that test alone, also in a
// table kept from solve to solve.
std::atomic<uint32_t> nextTest{1};

// One thread's search: null-window tests of the root on the shared table.
class Prover {
  public:
    explicit Prover(Shared& shared) : shared_(shared) {}

    // Tests "value >= gamma" at the root to `depth`. Empty when the test was stopped or its
    // g fell outside the root's bounds while it ran.
    std::optional<Bounds> Test(int32_t depth, int32_t gamma, int32_t& rootMove,
                               int32_t& rootMoveLower) {
        depth_ = depth;
        gamma_ = gamma;
        test_ = static_cast<uint16_t>(nextTest.fetch_add(1));
        abandoned_ = false;
        reach_ = kMaxPly;
        reversibleFrom_[0] = 0;
        rootMove_ = -1;
        rootMoveLower_ = -kTotalBeans - 1;
        const Bounds bounds = Node(shared_.root, PositionKeys::Get().Of(shared_.root),
                                   BeansIn(shared_.root), 0, depth, gamma);
        shared_.positions += positions_;
        positions_ = 0;
        if (abandoned_) return std::nullopt;
        rootMove = rootMove_;
        rootMoveLower = rootMoveLower_;
        return bounds;
    }

  private:
    struct Moves {
        int32_t count = 0;
        int8_t order[kRowLength];
        int8_t start[kRowLength];
        int8_t captured[kRowLength];
        uint64_t key[kRowLength];
        Pits child[kRowLength];
    };

    // The table's move first, then captures by their size, then the pits that refuted most.
    void GenerateMoves(const Pits& pits, int32_t tableMove, Moves& moves) const {
        int32_t score[kRowLength];
        for (int32_t start = kRowLength - 1; start >= 0; --start) {
            if (pits[start] == 0) continue;
            const int32_t i = moves.count++;
            moves.start[i] = static_cast<int8_t>(start);
            moves.captured[i] = static_cast<int8_t>(PlaySidePits(pits, start, moves.child[i]));
            moves.key[i] = PositionKeys::Get().Of(moves.child[i]);
            shared_.table.Prefetch(moves.key[i]);
            score[i] = start == tableMove ? 1 << 30 : (moves.captured[i] << 24) + history_[start];
            int32_t j = i;
            for (; j > 0 && score[i] > score[moves.order[j - 1]]; --j)
                moves.order[j] = moves.order[j - 1];
            moves.order[j] = static_cast<int8_t>(i);
        }
    }

    void Check() {
        if (shared_.Stopped()) {
            abandoned_ = true;
            return;
        }
        if (shared_.options.seconds > 0 && Clock::now() >= shared_.deadline) {
            shared_.timeUp = true;
            abandoned_ = true;
            return;
        }
        // Another thread's proof may have made this test pointless.
        if (gamma_ <= shared_.lower.load(std::memory_order_relaxed) ||
            gamma_ > shared_.upper.load(std::memory_order_relaxed))
            abandoned_ = true;
    }

    // A repetition of the position at `ply` since the last capture, the same side to move, in
    // the line or in the game before the root.
    bool Repeats(uint64_t key, int32_t ply) {
        for (int32_t p = ply - 2; p >= reversibleFrom_[ply]; p -= 2)
            if (path_[p] == key) {
                reach_ = std::min(reach_, p);
                return true;
            }
        if (reversibleFrom_[ply] > 0) return false;
        const std::vector<uint64_t>& earlier =
            ply % 2 == 0 ? shared_.earlierSame : shared_.earlierOther;
        if (std::find(earlier.begin(), earlier.end(), key) == earlier.end()) return false;
        reach_ = kBeforeTheRoot;
        return true;
    }

    Bounds Node(const Pits& pits, uint64_t key, int32_t beans, int32_t ply, int32_t depth,
                int32_t gamma) {
        if (++positions_ % kCheckEvery == 0) Check();
        const Bounds unknown{-beans, beans};
        if (abandoned_) return unknown;
        if (RowEmpty(pits)) return {-beans, -beans};
        // The root is searched even where the tables know it: its best move is wanted.
        if (ply > 0 && shared_.options.table != nullptr)
            if (const std::optional<int32_t> value = shared_.options.table->Lookup(pits))
                return {*value, *value};
        path_[ply] = key;
        if (Repeats(key, ply)) return {0, 0};

        Bounds bounds = unknown;
        SolverEntry entry;
        const bool known = shared_.table.Probe(key, entry);
        int32_t tableMove = -1;
        if (known) {
            bounds.lower = std::max<int32_t>(bounds.lower, entry.lower);
            bounds.upper = std::min<int32_t>(bounds.upper, entry.upper);
            tableMove = entry.move;
            if (ply > 0 && (bounds.lower >= gamma || bounds.upper < gamma)) return bounds;
            if (ply > 0 && entry.undecidedTest == test_ && entry.undecidedGamma == gamma &&
                entry.undecidedDepth >= depth)
                return bounds;
        }
        if (depth <= 0 || ply >= kMaxPly - 1) return bounds;

        Moves moves;
        GenerateMoves(pits, tableMove, moves);
        const int32_t reachAbove = reach_;
        reach_ = kMaxPly;
        int32_t lower = -kTotalBeans - 1; // over the moves searched
        int32_t upper = -kTotalBeans - 1;
        int32_t bestMove = -1;
        int32_t hopefulMove = -1;
        bool cut = false;
        for (int32_t n = 0; n < moves.count; ++n) {
            const int32_t i = moves.order[n];
            const int32_t captured = moves.captured[i];
            reversibleFrom_[ply + 1] = captured > 0 ? ply + 1 : reversibleFrom_[ply];
            // value >= gamma through this move: captured - child >= gamma, that is the child
            // is not at least captured - gamma + 1.
            const Bounds child = Node(moves.child[i], moves.key[i], beans - captured, ply + 1,
                                      depth - 1, captured - gamma + 1);
            if (abandoned_) {
                reach_ = std::min(reachAbove, reach_);
                return bounds;
            }
            if (captured - child.upper > lower) {
                lower = captured - child.upper;
                bestMove = moves.start[i];
            }
            if (captured - child.lower > upper) {
                upper = captured - child.lower;
                hopefulMove = moves.start[i];
            }
            if (lower >= gamma) {
                cut = true;
                history_[moves.start[i]] += depth * depth;
                break;
            }
        }
        if (ply == 0) {
            rootMove_ = bestMove;
            rootMoveLower_ = lower;
        }
        bounds.lower = std::max(bounds.lower, lower);
        if (!cut) bounds.upper = std::min(bounds.upper, upper);

        // A bound that rests on a repetition of a position above this one holds only under
        // this line.
        const bool ownBounds = reach_ >= ply;
        reach_ = std::min(reachAbove, reach_);
        const bool decided = bounds.lower >= gamma || bounds.upper < gamma;
        if (!known) entry = SolverEntry{};
        if (ownBounds) {
            entry.lower = static_cast<int8_t>(bounds.lower);
            entry.upper = static_cast<int8_t>(bounds.upper);
        }
        entry.move = static_cast<int8_t>(cut ? bestMove : hopefulMove);
        entry.work = bounds.lower == bounds.upper && ownBounds
                         ? kExactWork
                         : static_cast<uint8_t>(std::max<int32_t>(entry.work, depth));
        if (!decided) {
            entry.undecidedTest = test_;
            entry.undecidedGamma = static_cast<int8_t>(gamma);
            entry.undecidedDepth = static_cast<uint8_t>(depth);
        }
        if (ownBounds || !decided) shared_.table.Store(key, entry);
        return bounds;
    }

    Shared& shared_;
    int64_t positions_ = 0;
    int32_t depth_ = 0;
    int32_t gamma_ = 0;
    uint16_t test_ = 0;
    bool abandoned_ = false;
    int32_t reach_ = kMaxPly; // the highest ply a repetition below the current node went back to
    int32_t rootMove_ = -1;
    int32_t rootMoveLower_ = 0;
    int32_t history_[kRowLength] = {};
    std::array<uint64_t, kMaxPly> path_{};
    std::array<int32_t, kMaxPly> reversibleFrom_{};
};

// The values of g to test next: inside (L, U], nearest the guess first, one per thread.
std::vector<int32_t> Window(int32_t lower, int32_t upper, int32_t guess, int32_t threads) {
    const int32_t centre = std::clamp(guess, lower + 1, upper);
    std::vector<int32_t> window{centre};
    for (int32_t step = 1; static_cast<int32_t>(window.size()) < threads; ++step) {
        const bool above = centre + step <= upper, below = centre - step > lower;
        if (!above && !below) break;
        if (above) window.push_back(centre + step);
        if (below && static_cast<int32_t>(window.size()) < threads) window.push_back(centre - step);
    }
    return window;
}

void Work(Shared& shared) {
    Prover prover(shared);
    std::unique_lock<std::mutex> guard(shared.lock);
    for (;;) {
        const int32_t lower = shared.lower, upper = shared.upper;
        if (lower >= upper || shared.Stopped()) break;
        const std::vector<int32_t> window = Window(lower, upper, shared.guess, shared.threads);
        const auto open = [&](int32_t depth, int32_t gamma) {
            return !shared.undecided[depth].contains(gamma) &&
                   !shared.busy.contains({depth, gamma});
        };
        const auto anyBusy = [&](int32_t depth) {
            return std::any_of(window.begin(), window.end(), [&](int32_t gamma) {
                return shared.busy.contains({depth, gamma});
            });
        };
        // The depth goes up once every g of the window ran undecided; a thread with nothing
        // left at this depth meanwhile tests one ply deeper.
        while (!anyBusy(shared.depth) &&
               std::none_of(window.begin(), window.end(),
                            [&](int32_t gamma) { return open(shared.depth, gamma); }))
            ++shared.depth;
        int32_t depth = 0, gamma = 0;
        for (int32_t d = shared.depth; depth == 0 && d <= shared.depth + 1; ++d)
            for (const int32_t g : window)
                if (depth == 0 && open(d, g)) {
                    depth = d;
                    gamma = g;
                }
        if (depth == 0) {
            shared.changed.wait(guard);
            continue;
        }
        if (depth > shared.options.maxDepth) break;
        shared.busy.insert({depth, gamma});
        shared.deepest = std::max(shared.deepest, depth);
        guard.unlock();
        int32_t move = -1, moveLower = 0;
        const std::optional<Bounds> bounds = prover.Test(depth, gamma, move, moveLower);
        guard.lock();
        shared.busy.erase({depth, gamma});
        if (bounds) {
            if (move >= 0 && moveLower > shared.bestMoveLower) {
                shared.bestMove = move;
                shared.bestMoveLower = moveLower;
            }
            shared.lower = std::max(shared.lower.load(), bounds->lower);
            shared.upper = std::min(shared.upper.load(), bounds->upper);
            if (bounds->lower >= gamma)
                shared.guess = bounds->lower;
            else if (bounds->upper < gamma)
                shared.guess = bounds->upper;
            else
                shared.undecided[depth].insert(gamma);
        }
        shared.changed.notify_all();
    }
    shared.changed.notify_all();
}

// The best move once the value is known and no test has shown which move reaches it: a
// test of "at least the value" deepened until its root move proves it.
void FindBestMove(Shared& shared, int32_t value) {
    Prover prover(shared);
    for (int32_t depth = 1; depth <= shared.options.maxDepth && !shared.Stopped(); ++depth) {
        int32_t move = -1, moveLower = 0;
        // The root's own bounds are settled; only its moves are asked.
        shared.lower = value - 1;
        const std::optional<Bounds> bounds = prover.Test(depth, value, move, moveLower);
        shared.lower = value;
        if (bounds && move >= 0 && moveLower >= value) {
            shared.bestMove = move;
            shared.bestMoveLower = moveLower;
            return;
        }
    }
}

} // namespace

SolverResult Solve(const MasterPosition& position, const SolverOptions& options) {
    const Clock::time_point started = Clock::now();
    SolverResult result;
    if (!ValidPosition(position)) return result;
    const Pits root = PitsOf(position);
    const bool blue = position.moverOffset != 0;
    const int32_t storeDifference = position.board[blue ? kBlueStore : kRedStore] -
                                    position.board[blue ? kRedStore : kBlueStore];
    const int32_t beans = BeansIn(root);
    if (RowEmpty(root)) {
        result.solved = true;
        result.value = result.lower = result.upper = storeDifference - beans;
        return result;
    }

    const int32_t threads =
        options.threads > 0
            ? options.threads
            : std::max(1, static_cast<int32_t>(std::thread::hardware_concurrency()));
    Shared shared(options, root, threads, beans);
    for (auto it = options.history.rbegin(); it != options.history.rend(); ++it) {
        if (!ValidPosition(*it) || BeansIn(PitsOf(*it)) != beans) break;
        const Pits earlier = PitsOf(*it);
        (it->moverOffset == position.moverOffset ? shared.earlierSame : shared.earlierOther)
            .push_back(PositionKeys::Get().Of(earlier));
    }
    shared.deadline = started + std::chrono::duration_cast<Clock::duration>(
                                    std::chrono::duration<double>(std::max(0.0, options.seconds)));

    // The master's estimate is the first guess: MTD(f) needs few tests near the value.
    MasterOptions guess;
    guess.milliseconds = 0;
    guess.nodes = kGuessPositions;
    guess.table = options.table;
    guess.hook = [&] {
        return !shared.Stopped() && (options.seconds <= 0 || Clock::now() < shared.deadline);
    };
    const MasterResult estimate = MasterSearch(position, guess);
    shared.guess = estimate.value - storeDifference;

    std::vector<std::thread> helpers;
    for (int32_t i = 1; i < threads; ++i)
        helpers.emplace_back(Work, std::ref(shared));
    Work(shared);
    for (std::thread& helper : helpers)
        helper.join();

    const int32_t lower = shared.lower, upper = shared.upper;
    if (lower == upper && shared.bestMoveLower < lower) FindBestMove(shared, lower);
    result.lower = storeDifference + lower;
    result.upper = storeDifference + upper;
    result.solved = lower == upper && shared.bestMoveLower >= lower;
    if (result.solved) {
        result.value = result.lower;
        result.pit = shared.bestMove + position.moverOffset + 1;
    }
    result.positions = shared.positions;
    result.depth = shared.deepest;
    result.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    return result;
}

} // namespace grubix
