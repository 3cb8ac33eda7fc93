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

#include "engine/master/position_keys.h"
#include "engine/master/solver_table.h"
#include "engine/rules/rules.h"
#include "engine/rules/side_pits.h"
#include "engine/tables/endgame_table.h"

namespace grubix {
namespace {

using Pits = SidePits;
using Clock = std::chrono::steady_clock;

constexpr int32_t kMaxPly = 128;
constexpr int32_t kCheckEvery = 1024; // positions between two looks at the clock and the bounds
constexpr int64_t kGuessPositions = 200000; // the master's look for the first guess
constexpr uint8_t kExactWork = 255;
constexpr int32_t kBeforeTheRoot = -1; // where a repetition of the game's history lies
// Nodes with this much depth left or more tell the other threads which of their moves they
// are searching; below it a move costs too little to be worth the look.
constexpr int32_t kShareDepth = 3;
constexpr int32_t kSearchingBits = 15; // slots of the moves being searched: 2^15

// Proven bounds of a node's value: the beans its side to move will still capture minus
// those the other side will.
struct Bounds {
    int32_t lower;
    int32_t upper;
};

// Which positions the threads are searching now, so that another thread at the same node
// takes a different move first. A slot holds the key of a position being searched or 0;
// two positions meeting in one slot only cost a deferral in vain.
class SearchingNow {
  public:
    SearchingNow() : slots_(std::make_unique<std::atomic<uint64_t>[]>(kSlots)) {}
    bool Contains(uint64_t key) const {
        return slots_[Slot(key)].load(std::memory_order_relaxed) == key;
    }
    void Start(uint64_t key) { slots_[Slot(key)].store(key, std::memory_order_relaxed); }
    void Stop(uint64_t key) {
        slots_[Slot(key)].compare_exchange_strong(key, 0, std::memory_order_relaxed);
    }

  private:
    static constexpr uint64_t kSlots = uint64_t{1} << kSearchingBits;
    // The table of bounds picks its bucket with the low bits; these are the high ones.
    static uint64_t Slot(uint64_t key) { return key >> (64 - kSearchingBits); }
    std::unique_ptr<std::atomic<uint64_t>[]> slots_;
};

// What the threads share: the root's bounds, the guess, which tests ran undecided, and the
// test they are all working on.
struct Shared {
    const SolverOptions& options;
    const Pits root;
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
    std::unique_ptr<SearchingNow> searching; // with more than one thread only
    std::atomic<uint32_t> finishedTest{0};   // the last test answered by any thread

    std::mutex lock;
    std::condition_variable changed;
    int32_t guess = 0;
    int32_t depth = 1;
    int32_t deepest = 0;
    int32_t bestMove = -1;
    int32_t bestMoveLower = -kTotalBeans - 1;
    std::map<int32_t, std::set<int32_t>> undecided; // depth -> values of g
    bool testOpen = false;                          // the test below is not answered yet
    uint32_t test = 0;
    int32_t testDepth = 0;
    int32_t testGamma = 0;

    Shared(const SolverOptions& o, const Pits& r, int32_t t, int32_t beans)
        : options(o), root(r),
          ownTable(o.bounds != nullptr ? nullptr : std::make_unique<SolverTable>(o.tableMegabytes)),
          table(o.bounds != nullptr ? *o.bounds : *ownTable), lower(-beans), upper(beans),
          searching(t > 1 ? std::make_unique<SearchingNow>() : nullptr) {}

    bool Stopped() const {
        return timeUp.load(std::memory_order_relaxed) ||
               (options.stop != nullptr && options.stop->load(std::memory_order_relaxed));
    }
};

// Numbers the tests: a note that a test ran undecided holds for that test alone, also in a
// table kept from solve to solve.
std::atomic<uint32_t> nextTest{1};

// One thread's search: null-window tests of the root on the shared table. All threads work
// on the same test, each taking at a node first the moves no other thread is searching.
class Prover {
  public:
    explicit Prover(Shared& shared) : shared_(shared) {}

    // Tests "value >= gamma" at the root to `depth`. Empty when the test was stopped, another
    // thread answered it first, or its g fell outside the root's bounds while it ran.
    std::optional<Bounds> Test(uint32_t test, int32_t depth, int32_t gamma, int32_t& rootMove,
                               int32_t& rootMoveLower) {
        depth_ = depth;
        gamma_ = gamma;
        test_ = static_cast<uint16_t>(test);
        fullTest_ = test;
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
        // Another thread may have answered this test or made it pointless.
        if (shared_.finishedTest.load(std::memory_order_relaxed) >= fullTest_ ||
            gamma_ <= shared_.lower.load(std::memory_order_relaxed) ||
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
        // The first move is searched at once; a later one that another thread is searching
        // waits until the rest are done, when its bounds are likely in the table.
        const bool share = shared_.searching != nullptr && depth >= kShareDepth;
        int8_t deferred[kRowLength];
        int32_t deferredCount = 0;
        for (int32_t n = 0; n < moves.count + deferredCount; ++n) {
            const bool again = n >= moves.count;
            const int32_t i = again ? deferred[n - moves.count] : moves.order[n];
            if (share && !again && n > 0 && shared_.searching->Contains(moves.key[i])) {
                deferred[deferredCount++] = static_cast<int8_t>(i);
                continue;
            }
            const int32_t captured = moves.captured[i];
            reversibleFrom_[ply + 1] = captured > 0 ? ply + 1 : reversibleFrom_[ply];
            if (share) shared_.searching->Start(moves.key[i]);
            // value >= gamma through this move: captured - child >= gamma, that is the child
            // is not at least captured - gamma + 1.
            const Bounds child = Node(moves.child[i], moves.key[i], beans - captured, ply + 1,
                                      depth - 1, captured - gamma + 1);
            if (share) shared_.searching->Stop(moves.key[i]);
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
    uint16_t test_ = 0;     // as the table keeps it
    uint32_t fullTest_ = 0; // as the threads count them
    bool abandoned_ = false;
    int32_t reach_ = kMaxPly; // the highest ply a repetition below the current node went back to
    int32_t rootMove_ = -1;
    int32_t rootMoveLower_ = 0;
    int32_t history_[kRowLength] = {};
    std::array<uint64_t, kMaxPly> path_{};
    std::array<int32_t, kMaxPly> reversibleFrom_{};
};

// Each thread runs the test the threads are on or, when it is answered, opens the next one
// of MTD(f): g next to the guess inside (L, U], one ply deeper once g ran undecided at this
// depth. The first thread to answer a test ends it for all.
void Work(Shared& shared) {
    Prover prover(shared);
    std::unique_lock<std::mutex> guard(shared.lock);
    uint32_t done = 0; // the last test this thread came back from
    for (;;) {
        if (shared.lower >= shared.upper || shared.Stopped()) break;
        if (!shared.testOpen) {
            const int32_t gamma = std::clamp(shared.guess, shared.lower + 1, shared.upper.load());
            while (shared.undecided[shared.depth].contains(gamma))
                ++shared.depth;
            if (shared.depth > shared.options.maxDepth) break;
            shared.test = nextTest.fetch_add(1);
            shared.testDepth = shared.depth;
            shared.testGamma = gamma;
            shared.testOpen = true;
            shared.deepest = std::max(shared.deepest, shared.depth);
            shared.changed.notify_all();
        }
        const uint32_t test = shared.test;
        const int32_t depth = shared.testDepth, gamma = shared.testGamma;
        if (test == done) {
            // Stopped short of an answer while the others go on: nothing to do until theirs.
            shared.changed.wait(guard);
            continue;
        }
        guard.unlock();
        int32_t move = -1, moveLower = 0;
        const std::optional<Bounds> bounds = prover.Test(test, depth, gamma, move, moveLower);
        guard.lock();
        done = test;
        if (!bounds || !shared.testOpen || shared.test != test) continue;
        shared.testOpen = false;
        shared.finishedTest = test;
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
        const std::optional<Bounds> bounds =
            prover.Test(nextTest.fetch_add(1), depth, value, move, moveLower);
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
