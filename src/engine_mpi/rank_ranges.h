#pragma once
// The split of one layer among the ranks: each owns one contiguous range of its indices, as
// even as the count allows, so that a position's owner follows from its index alone.

#include <cstdint>

namespace grubix::mpi {

class RankRanges {
  public:
    RankRanges(uint64_t size, int32_t ranks) : size_(size), ranks_(ranks) {}

    int32_t Ranks() const { return ranks_; }
    uint64_t Size() const { return size_; }

    // The first index of `rank`'s range; Begin(Ranks()) is the layer's size.
    uint64_t Begin(int32_t rank) const {
        return static_cast<uint64_t>(static_cast<unsigned __int128>(size_) *
                                     static_cast<uint64_t>(rank) / static_cast<uint64_t>(ranks_));
    }
    uint64_t End(int32_t rank) const { return Begin(rank + 1); }

    int32_t Owner(uint64_t index) const {
        int32_t rank = static_cast<int32_t>(static_cast<unsigned __int128>(index) *
                                            static_cast<uint64_t>(ranks_) / size_);
        while (rank + 1 < ranks_ && Begin(rank + 1) <= index)
            ++rank;
        while (rank > 0 && Begin(rank) > index)
            --rank;
        return rank;
    }

  private:
    uint64_t size_;
    int32_t ranks_;
};

} // namespace grubix::mpi
