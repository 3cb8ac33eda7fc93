/*
 * Solves one rank's range of a layer in rounds that all ranks run in step. ScoreCaptures sets the
 * starting numbers and the first marks; LookAgain then collects marked positions into blocks, and
 * Settle fetches the successors' numbers held elsewhere, raises the block and marks the parents of
 * what changed. Receive runs inside the exchange's polls, so other ranks' requests and marks are
 * served in the middle of this work. marked_ is read during a round while marking_ gathers the
 * next one, and the rounds end when no rank has a mark left.
 */
#include "engine_mpi/layer_solver.h"

#include <mpi.h>

#include <algorithm>
#include <utility>

#include "engine_mpi/stop_notice.h"

namespace grubix::mpi {
namespace {

constexpr int32_t kRequestTag = 1; // indices whose numbers the sender wants
constexpr int32_t kAnswerTag = 2;  // those numbers, in the order asked
constexpr int32_t kMarkTag = 3;    // indices to look at again in the next round

// Positions looked at between two waits for the other ranks' answers, and marks a message
// carries: some ten thousand updates a message, as the Awari build sent them.
constexpr size_t kBlock = 4096;
constexpr size_t kMarksPerMessage = 10000;
// Positions worked on between two looks at the messages that came in.
constexpr uint32_t kPollEvery = 64;

// The top bit of a successor entry tells an answer slot from a local index: slot 5 is stored as
// 2^63 + 5. Local indices therefore have to stay below 2^63.
constexpr uint64_t kRemote = uint64_t{1} << 63;

} // namespace

// The bitmaps are rounded up to whole words, so 100 positions take 2. The receiver holds this
// solver's address: the exchange must not deliver a message after the solver is gone unless
// another receiver has been set. Messages carry positions as 32-bit offsets from the owner's first
// index, which limits a range to 2^32 positions.
LayerSolver::LayerSolver(const LayerValues& layers, int32_t beans, const RankRanges& ranges,
                         int32_t rank, Exchange& exchange)
    : fixpoint_(layers, beans), ranges_(ranges), rank_(rank), exchange_(exchange),
      begin_(ranges.Begin(rank)), end_(ranges.End(rank)), count_(end_ - begin_), now_(count_),
      marked_((count_ + 63) / 64), marking_((count_ + 63) / 64),
      requests_(static_cast<size_t>(ranges.Ranks())),
      requestSlots_(static_cast<size_t>(ranges.Ranks())),
      awaited_(static_cast<size_t>(ranges.Ranks())), marks_(static_cast<size_t>(ranges.Ranks())) {
    exchange_.SetReceiver(
        [this](int32_t source, int32_t tag, const Bytes& bytes) { Receive(source, tag, bytes); });
}

void LayerSolver::Receive(int32_t source, int32_t tag, const Bytes& bytes) {
    const size_t offsets = bytes.size() / sizeof(uint32_t);
    switch (tag) {
    case kRequestTag: {
        Bytes answer;
        answer.reserve(offsets);
        // The numbers are sent as they stand, even in the middle of a round. If one rises later,
        // its owner marks the parents, so the asking rank looks again in the next round.
        for (size_t i = 0; i < offsets; ++i)
            Append<int8_t>(answer, now_[Read<uint32_t>(bytes, i)]);
        exchange_.Send(source, kAnswerTag, std::move(answer));
        return;
    }
    case kAnswerTag: {
        std::vector<std::vector<uint32_t>>& queue = awaited_[static_cast<size_t>(source)];
        // An answer carries no identifier. It belongs to the oldest open request to that rank,
        // because MPI keeps the order of messages between two ranks and the owner answers requests
        // in the order they arrive.
        const std::vector<uint32_t>& slots = queue.front();
        for (size_t i = 0; i < slots.size(); ++i)
            answers_[slots[i]] = Read<int8_t>(bytes, i);
        queue.erase(queue.begin());
        --outstanding_;
        return;
    }
    case kMarkTag:
        for (size_t i = 0; i < offsets; ++i) {
            const uint32_t local = Read<uint32_t>(bytes, i);
            // Setting a bit twice changes nothing, so the same parent may be marked by several
            // ranks or several times in one message.
            marking_[local / 64] |= uint64_t{1} << (local % 64);
        }
        return;
    default:
        StopAllRanks(rank_,
                     "a message of an unknown kind came from rank " + std::to_string(source));
    }
}

void LayerSolver::Solve(int8_t* out) {
    exits_ = out;
    ScoreCaptures();
    for (;;) {
        ++rounds_;
        LookAgain();
        // Batches below the size limit are still held here; without this flush their marks would
        // miss the round's count.
        for (int32_t owner = 0; owner < ranges_.Ranks(); ++owner)
            SendMarks(owner);
        // Marks still under way are in no rank's bitmap, so counting before this wait could end
        // the rounds too early.
        exchange_.WaitQuiet();
        const uint64_t local = CountMarking();
        uint64_t marked = 0;
        CheckMpi(MPI_Allreduce(&local, &marked, 1, MPI_UINT64_T, MPI_SUM, MPI_COMM_WORLD),
                 "MPI_Allreduce");
        // The sum is the same on every rank, so all leave together. A rank without marks of its
        // own goes on, since others may still ask it for numbers.
        if (marked == 0) break;
        // Nothing polls between WaitQuiet and this swap, so marks from a rank already in the next
        // round cannot land in the bitmap about to be read.
        std::swap(marked_, marking_);
        std::fill(marking_.begin(), marking_.end(), 0);
    }
    // Settle starts each position from the capture values kept in `out`, so they can be
    // overwritten only after the last round.
    std::copy_n(now_.get(), count_, out);
}

// What the moves that capture are worth; positions with a move that stays in the layer are
// marked for the first look. The captures lead into finished layers, which every rank has.
void LayerSolver::ScoreCaptures() {
    fixpoint_.ScoreCaptures(begin_, end_,
                            [this](uint64_t index, const EvenLayerFixpoint::Scored& scored) {
                                const uint64_t i = index - begin_;
                                exits_[i] = scored.exit;
                                now_[i] = scored.numbers;
                                // Local index 70 is bit 6 of word 1. Positions without a move
                                // inside the layer stay unmarked, as no successor can raise them.
                                if (scored.stays) marked_[i / 64] |= uint64_t{1} << (i % 64);
                            });
}

void LayerSolver::LookAgain() {
    fixpoint_.ForEachMarked(
        marked_.data(), 0, marked_.size(), begin_, [this](uint64_t index, const SidePits& pits) {
            // The successors of a block lie one after another in successors_; each position keeps
            // only where its own begin and how many there are.
            Revisit looked{index - begin_, pits, static_cast<uint32_t>(successors_.size()), 0};
            fixpoint_.ForEachMoveInLayer(pits, [&](uint64_t next) {
                ++looked.successors;
                if (next >= begin_ && next < end_) {
                    // Fetched from memory while the rest of the block is worked out.
                    __builtin_prefetch(&now_[next - begin_]);
                    successors_.push_back(next - begin_);
                    return;
                }
                const int32_t owner = ranges_.Owner(next);
                const uint32_t slot = static_cast<uint32_t>(answers_.size());
                // Reserves the place Receive will fill. No answer can arrive while this vector
                // grows, because Settle leaves no request open.
                answers_.push_back(0);
                successors_.push_back(kRemote | slot);
                Append<uint32_t>(requests_[static_cast<size_t>(owner)],
                                 static_cast<uint32_t>(next - ranges_.Begin(owner)));
                requestSlots_[static_cast<size_t>(owner)].push_back(slot);
            });
            block_.push_back(looked);
            ++looked_;
            if (block_.size() % kPollEvery == 0) exchange_.Poll();
            if (block_.size() == kBlock) Settle();
        });
    // Settles the last block, which is usually not full.
    Settle();
}

// Asks the owners for the numbers of the block's successors on other ranks, waits for them
// (answering the others meanwhile), then raises the block's positions.
void LayerSolver::Settle() {
    for (int32_t owner = 0; owner < ranges_.Ranks(); ++owner) {
        const size_t o = static_cast<size_t>(owner);
        if (requests_[o].empty()) continue;
        exchange_.Send(owner, kRequestTag, std::move(requests_[o]));
        // A moved-from vector has no guaranteed content, so it is set to empty before the next
        // block appends to it.
        requests_[o] = Bytes();
        awaited_[o].push_back(std::move(requestSlots_[o]));
        requestSlots_[o].clear();
        ++outstanding_;
    }
    // Polling here also answers the other ranks; two ranks that only waited for each other's
    // numbers would never go on.
    while (outstanding_ > 0)
        exchange_.PollWaiting();
    uint32_t sincePoll = 0;
    for (const Revisit& looked : block_) {
        // Each look starts again from the captures and takes in every successor. Local numbers
        // raised earlier in this block already count, while remote ones are as they were when
        // answered.
        RaisedNumbers raised(exits_[looked.local]);
        for (uint32_t s = 0; s < looked.successors; ++s) {
            const uint64_t next = successors_[looked.firstSuccessor + s];
            raised.By((next & kRemote) != 0 ? answers_[next & ~kRemote] : now_[next]);
        }
        const int8_t updated = raised.Numbers();
        if (++sincePoll == kPollEvery) {
            sincePoll = 0;
            exchange_.Poll();
        }
        // Only a change marks parents, which is what lets the rounds run out of work.
        if (updated == now_[looked.local]) continue;
        now_[looked.local] = updated;
        fixpoint_.ForEachParent(looked.pits, [this](uint64_t parent) { Mark(parent); });
    }
    block_.clear();
    successors_.clear();
    answers_.clear();
}

void LayerSolver::Mark(uint64_t index) {
    if (index >= begin_ && index < end_) {
        const uint64_t local = index - begin_;
        marking_[local / 64] |= uint64_t{1} << (local % 64);
        return;
    }
    const int32_t owner = ranges_.Owner(index);
    Bytes& marks = marks_[static_cast<size_t>(owner)];
    Append<uint32_t>(marks, static_cast<uint32_t>(index - ranges_.Begin(owner)));
    // A batch goes out at 10000 marks, 40000 bytes; smaller ones wait for the end of the round.
    if (marks.size() >= kMarksPerMessage * sizeof(uint32_t)) SendMarks(owner);
}

void LayerSolver::SendMarks(int32_t owner) {
    Bytes& marks = marks_[static_cast<size_t>(owner)];
    if (marks.empty()) return;
    exchange_.Send(owner, kMarkTag, std::move(marks));
    marks = Bytes();
}

// Counts set bits, so a position marked from several sides counts once.
uint64_t LayerSolver::CountMarking() const {
    uint64_t count = 0;
    for (const uint64_t word : marking_)
        count += static_cast<uint64_t>(__builtin_popcountll(word));
    return count;
}

} // namespace grubix::mpi
