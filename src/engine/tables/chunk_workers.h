#pragma once
// Work split into numbered chunks and done by a number of threads, each taking the next
// chunk not yet taken. The calling thread waits and, every so often, asks whether to go on.

#include <atomic>
#include <cstdint>
#include <functional>

namespace grubix {

class ChunkWorkers {
  public:
    // `threads` < 1: one per core. `goOn` is called on the calling thread about every
    // `pollMilliseconds` while work runs; once it returns false no further chunk is started.
    ChunkWorkers(int32_t threads, std::function<bool()> goOn, int32_t pollMilliseconds = 250);

    int32_t Threads() const { return threads_; }

    // Runs task(chunk) for every chunk in [0, chunks); false when it was stopped.
    bool Run(uint64_t chunks, const std::function<void(uint64_t chunk)>& task);

    bool Stopped() const { return stopped_; }

  private:
    int32_t threads_;
    std::function<bool()> goOn_;
    int32_t pollMilliseconds_;
    std::atomic<bool> stopped_{false};
};

} // namespace grubix
