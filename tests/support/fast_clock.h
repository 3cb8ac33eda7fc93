#pragma once
// The clock behind the window's pauses, for tests: each reading is far beyond the longest
// pause after the one before, so a pause processes the window's messages exactly once and
// returns without sleeping.

#include <cstdint>

#include "display/pacing.h"

namespace grubix::testing {

class FastClock : public Clock {
  public:
    int64_t ElapsedMs() override { return now_ += kStepMs; }

  private:
    static constexpr int64_t kStepMs = 1'000'000;
    int64_t now_ = 0;
};

} // namespace grubix::testing
