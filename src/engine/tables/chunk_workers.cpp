/*
 * Runs numbered chunks on threads made afresh for each Run, while the caller waits and polls
 * goOn_. The workers draw chunk numbers from one atomic counter, and the last to finish wakes the
 * caller. A stop is final for the object: stopped_ is not set back, so a later Run returns false
 * at once.
 */
#include "engine/tables/chunk_workers.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace grubix {

ChunkWorkers::ChunkWorkers(int32_t threads, std::function<bool()> goOn, int32_t pollMilliseconds)
    : threads_(threads > 0 ? threads
                           : std::max<int32_t>(
                                 1, static_cast<int32_t>(std::thread::hardware_concurrency()))),
      goOn_(std::move(goOn)), pollMilliseconds_(pollMilliseconds) {}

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
    std::vector<std::thread> threads;
    for (int32_t i = 0; i < threads_; ++i)
        threads.emplace_back(work);
    {
        std::unique_lock<std::mutex> lock(mutex);
        while (running > 0)
            if (!finished.wait_for(lock, std::chrono::milliseconds(pollMilliseconds_),
                                   [&] { return running == 0; })) {
                // goOn_ runs unlocked, so that a slow answer does not hold up workers that are
                // finishing.
                lock.unlock();
                // Chunks already begun still run to their end.
                if (goOn_ && !goOn_()) stopped_ = true;
                lock.lock();
            }
    }
    for (std::thread& thread : threads)
        thread.join();
    return !stopped_;
}

} // namespace grubix
