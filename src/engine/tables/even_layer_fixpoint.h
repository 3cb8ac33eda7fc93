#pragma once
// What solving an even layer does at each position, the same whether the layer is solved by
// the threads of one process (EvenLayerBuilder) or by the ranks of an MPI run: score the moves
// that capture, list the moves that stay in the layer, raise a position's numbers from its
// successors', and find the parents to look at again when they changed.
//
// The two numbers of a position go in one signed byte: the result t > 0 the side to move
// forces (+t), or the one it is held to (-t), or 0 for neither. Both are raised from below
// towards the layer's values, so they are never both above 0 (a position cannot force +t and
// be held to -t'), and the byte at the end is the position's value.

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "engine/rules/side_pits.h"
#include "engine/tables/even_layer_table.h"
#include "engine/tables/pit_ranks.h"
#include "engine/tables/quiet_parents.h"

namespace grubix {

// Where the values of each layer are, by bean count: the base table's layers and the even
// ones finished so far.
using LayerValues = std::array<const int8_t*, EvenLayerTable::kMaxSupportedBeans + 1>;

// What the moves that capture give a position, in one signed byte: the best of their results
// (a capture's beans minus the value of the position it leads to), or kNoCapture when every
// move stays in the layer. A position without a move gives every bean to the other side.
constexpr int8_t kNoCapture = std::numeric_limits<int8_t>::min();

// The numbers of a position raised, successor by successor, from what its captures give: it
// forces what a successor is held to, and is held to the least a successor forces.
class RaisedNumbers {
  public:
    explicit RaisedNumbers(int8_t exit)
        : win_(exit == kNoCapture ? 0 : Win(exit)),
          loss_(exit == kNoCapture ? std::numeric_limits<int32_t>::max() : Loss(exit)) {}

    void By(int8_t successor) {
        win_ = std::max(win_, Loss(successor));
        loss_ = std::min(loss_, Win(successor));
    }

    // Without a successor, a position with a capture is held to no more than its captures
    // give; one with a successor always has a successor's `loss`.
    int8_t Numbers() const { return static_cast<int8_t>(win_ > 0 ? win_ : -loss_); }

  private:
    static int32_t Win(int8_t numbers) { return std::max<int32_t>(0, numbers); }
    static int32_t Loss(int8_t numbers) { return std::max<int32_t>(0, -numbers); }

    int32_t win_;
    int32_t loss_;
};

// The steps for the positions of the layer of `beans` beans, whose captures lead into
// `layers`.
class EvenLayerFixpoint {
  public:
    EvenLayerFixpoint(const LayerValues& layers, int32_t beans)
        : ranks_(PitRanks::Get()), layers_(layers), beans_(beans) {}

    int32_t Beans() const { return beans_; }
    uint32_t Rank(const SidePits& pits) const { return ranks_.Rank(pits, beans_); }

    struct Scored {
        int8_t exit;    // what the captures give
        int8_t numbers; // the numbers before the first look: held to the captures' alone
        bool stays;     // a move stays in the layer: the position is to be looked at
    };

    // Calls visit(rank, scored) for each position of the ranks begin..end.
    template <typename Visit>
    void ScoreCaptures(uint64_t begin, uint64_t end, Visit&& visit) const {
        if (begin >= end) return;
        SidePits pits = ranks_.Unrank(begin, beans_);
        for (uint64_t i = begin; i < end; ++i, NextArrangement(pits))
            visit(i, Score(pits));
    }

    // Calls visit(offset + index, pits) for each index whose bit is set in the words
    // firstWord..lastWord of `marks`, in rank order.
    template <typename Visit>
    void ForEachMarked(const uint64_t* marks, uint64_t firstWord, uint64_t lastWord,
                       uint64_t offset, Visit&& visit) const {
        SidePits pits{};
        uint64_t following = ~uint64_t{0}; // the index after the one visited last
        for (uint64_t word = firstWord; word < lastWord; ++word)
            for (uint64_t bits = marks[word]; bits != 0; bits &= bits - 1) {
                const uint64_t index = word * 64 + static_cast<uint64_t>(__builtin_ctzll(bits));
                if (index == following)
                    NextArrangement(pits);
                else
                    pits = ranks_.Unrank(offset + index, beans_);
                following = index + 1;
                visit(offset + index, pits);
            }
    }

    // Calls visit(rank) for the position each move of `pits` that captures nothing leads to.
    template <typename Visit> void ForEachMoveInLayer(const SidePits& pits, Visit&& visit) const {
        SidePits child;
        for (int32_t start = 0; start < kRowLength; ++start)
            if (pits[start] != 0 && PlaySidePits(pits, start, child) == 0) visit(Rank(child));
    }

    // Calls visit(rank) for each parent of `pits` by a move that captures nothing: to be
    // looked at again when the numbers of `pits` changed.
    template <typename Visit> void ForEachParent(const SidePits& pits, Visit&& visit) const {
        ForEachQuietParent(pits, [&](const SidePits& parent) { visit(Rank(parent)); });
    }

  private:
    Scored Score(const SidePits& pits) const {
        SidePits child;
        int32_t best = kNoCapture;
        bool anyMove = false;
        bool stays = false;
        for (int32_t start = 0; start < kRowLength; ++start) {
            if (pits[start] == 0) continue;
            anyMove = true;
            const int32_t captured = PlaySidePits(pits, start, child);
            if (captured == 0) {
                stays = true;
                continue;
            }
            const int32_t rest = beans_ - captured;
            best = std::max(best, captured - layers_[rest][ranks_.Rank(child, rest)]);
        }
        if (!anyMove) best = -beans_; // the other side collects everything
        const int8_t exit = static_cast<int8_t>(best);
        // Held to what the captures give only when nothing stays: else a successor decides.
        const int8_t numbers =
            stays ? static_cast<int8_t>(std::max<int32_t>(0, exit)) : RaisedNumbers(exit).Numbers();
        return {exit, numbers, stays};
    }

    const PitRanks& ranks_;
    const LayerValues& layers_;
    int32_t beans_;
};

} // namespace grubix
