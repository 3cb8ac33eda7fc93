#pragma once
// Work split into numbered chunks and done by a number of threads, each taking the next
// chunk not yet taken. The calling thread waits and, every so often, asks whether to go on.

#include <atomic>
#include <cstdint>
#include <functional>

#include "engine/search/worker_threads.h"

namespace grubix {

class ChunkWorkers {
  public:
    // `threads` < 1: one per core. `goOn` is called on the calling thread about every
    // `pollMilliseconds` while work runs; once it returns false no further chunk is started.
    // `start` starts each thread (tests make it fail).
    ChunkWorkers(int32_t threads, std::function<bool()> goOn, int32_t pollMilliseconds = 250,
                 WorkerThreads::Starter start = WorkerThreads::StartThread);

    int32_t Threads() const { return threads_; }

    // Runs task(chunk) for every chunk in [0, chunks); false when it was stopped. Throws
    // ThreadStartError, with every thread it started ended, when a thread cannot be started.
    bool Run(uint64_t chunks, const std::function<void(uint64_t chunk)>& task);

    bool Stopped() const { return stopped_; }

  private:
    int32_t threads_;
    std::function<bool()> goOn_;
    int32_t pollMilliseconds_;
    WorkerThreads::Starter start_;
    std::atomic<bool> stopped_{false};
};

} // namespace grubix
