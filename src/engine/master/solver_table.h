#pragma once
// The solver's transposition table: proven bounds on the value of positions, shared by all
// the solver's threads without locks.
//
// Everything kept here is proven (a bound on the value of the position itself, whatever line
// led to it), so an entry read by any thread at any depth is sound; only the note that a
// test came out undecided belongs to one test and one depth. An entry is two 64-bit words,
// the key mixed with the data and the data, each written atomically: a torn pair fails the
// key check and reads as empty instead of as another position's bounds.

#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/tables/big_array.h"

namespace grubix {

struct SolverEntry {
    int8_t lower = -128; // proven: the value is at least this
    int8_t upper = 127;  // proven: the value is at most this
    int8_t move = -1;    // the move that proved `lower` or looks best (0..5)
    uint8_t work = 0;    // depth of the search that stored it; 255 for an exact value
    int8_t undecidedGamma = 0;
    uint8_t undecidedDepth = 0;
    uint16_t undecidedTest = 0; // the test that could not decide `value >= undecidedGamma`
};

class SolverTable {
  public:
    // At least one bucket, at most `megabytes` of memory rounded down to a power of two. The
    // memory comes zeroed from the system page by page, as the search touches it: a large
    // table costs no time before the search starts. It is asked for in huge pages: in small
    // ones a short solve spent most of its time in the faults of the pages it touched.
    explicit SolverTable(int64_t megabytes);

    // The entry kept for `key`, if any.
    bool Probe(uint64_t key, SolverEntry& entry) const;
    // Keeps `entry` for `key`: over the same position, else over the least worked one of
    // its bucket.
    void Store(uint64_t key, const SolverEntry& entry);
    void Prefetch(uint64_t key) const { __builtin_prefetch(&slots_[Bucket(key)]); }

  private:
    static constexpr uint64_t kWays = 4;
    struct Slot {
        std::atomic<uint64_t> check{0}; // key ^ data
        std::atomic<uint64_t> data{0};
    };

    uint64_t Bucket(uint64_t key) const { return (key & mask_) * kWays; }

    static uint64_t Buckets(int64_t megabytes);

    uint64_t mask_ = 0;
    BigArray<Slot> slots_;
};

} // namespace grubix
