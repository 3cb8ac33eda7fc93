#include "engine/tables/chunk_workers.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <utility>

namespace grubix {

ChunkWorkers::ChunkWorkers(int32_t threads, std::function<bool()> goOn, int32_t pollMilliseconds,
                           WorkerThreads::Starter start)
    : threads_(threads > 0 ? threads : WorkerThreads::Cores()), goOn_(std::move(goOn)),
      pollMilliseconds_(pollMilliseconds), start_(std::move(start)) {}

bool ChunkWorkers::Run(uint64_t chunks, const std::function<void(uint64_t chunk)>& task) {
    if (stopped_) return false;
    std::atomic<uint64_t> next{0};
    std::mutex mutex;
    std::condition_variable finished;
    int32_t running = threads_;
    const auto work = [&] {
        for (uint64_t chunk = next++; chunk < chunks && !stopped_; chunk = next++)
            task(chunk);
        const std::lock_guard<std::mutex> lock(mutex);
        if (--running == 0) finished.notify_one();
    };
    WorkerThreads threads([this] { stopped_ = true; }, start_);
    threads.Start(threads_, [&](int32_t) { work(); });
    {
        std::unique_lock<std::mutex> lock(mutex);
        while (running > 0)
            if (!finished.wait_for(lock, std::chrono::milliseconds(pollMilliseconds_),
                                   [&] { return running == 0; })) {
                lock.unlock();
                if (goOn_ && !goOn_()) stopped_ = true;
                lock.lock();
            }
    }
    threads.Join();
    return !stopped_;
}

} // namespace grubix
