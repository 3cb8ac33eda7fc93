#pragma once
// One even layer solved by all ranks together. The fixpoint is the single-process builder's,
// by the same steps at each position (EvenLayerFixpoint): the largest t the side to move
// forces and the largest t it is held to, raised from what the captures give until nothing
// changes. Each rank owns one
// range of the layer (RankRanges) with its numbers and marks. Looking again at a marked
// position asks the owners of its successors for their numbers; a position that changed marks
// its parents (found by playing the moves backwards) for the next round, at their owner. Both
// go in batches through the Exchange, and a round ends when no message is under way. The
// numbers only ever rise, so the order in which the ranks see each other's changes does not
// matter: the fixpoint, and so every byte of the layer, is the single-process build's.

#include <cstdint>
#include <vector>

#include "engine/rules/side_pits.h"
#include "engine/tables/big_array.h"
#include "engine/tables/even_layer_fixpoint.h"
#include "engine_mpi/exchange.h"
#include "engine_mpi/rank_ranges.h"

namespace grubix::mpi {

class LayerSolver {
  public:
    LayerSolver(const LayerValues& layers, int32_t beans, const RankRanges& ranges, int32_t rank,
                Exchange& exchange);

    // Collective. Writes the values of this rank's range to `out` (which holds what the
    // captures give until then).
    void Solve(int8_t* out);

    // Rounds of looking again, and the positions this rank looked at in them.
    uint64_t Rounds() const { return rounds_; }
    uint64_t Looked() const { return looked_; }

  private:
    // A position looked at again, and where the numbers of its successors come from.
    struct Revisit {
        uint64_t local;
        SidePits pits;
        uint32_t firstSuccessor;
        uint32_t successors;
    };

    void Receive(int32_t source, int32_t tag, const Bytes& bytes);
    void ScoreCaptures();
    void LookAgain();
    void Settle();
    void Mark(uint64_t index);
    void SendMarks(int32_t owner);
    uint64_t CountMarking() const;

    const EvenLayerFixpoint fixpoint_;
    const RankRanges& ranges_;
    int32_t rank_;
    Exchange& exchange_;
    uint64_t begin_;
    uint64_t end_;
    uint64_t count_;
    BigArray<int8_t> now_;    // the numbers as raised so far
    int8_t* exits_ = nullptr; // what the captures alone give, in the values until the end
    std::vector<uint64_t> marked_;
    std::vector<uint64_t> marking_;

    // The block of positions under way: their successors (a local index, or kRemote and the
    // slot of an answer), the requests for each owner and the slots their answers go to.
    std::vector<Revisit> block_;
    std::vector<uint64_t> successors_;
    std::vector<int8_t> answers_;
    std::vector<Bytes> requests_;
    std::vector<std::vector<uint32_t>> requestSlots_;
    std::vector<std::vector<std::vector<uint32_t>>> awaited_; // per owner, in the order sent
    int32_t outstanding_ = 0;
    std::vector<Bytes> marks_; // per owner, not yet sent

    uint64_t rounds_ = 0;
    uint64_t looked_ = 0;
};

} // namespace grubix::mpi
