/*
 * Starts, tracks and joins threads through one list, threads_. Both start functions append to it
 * through start_; Join waits for the entries and empties the list, so a second Join finds nothing
 * to do. The destructor calls the stop function only when the list is not empty.
 */
#include "engine/search/worker_threads.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <utility>

namespace grubix {

std::thread WorkerThreads::StartThread(std::function<void()> work) {
    return std::thread(std::move(work));
}

WorkerThreads::WorkerThreads(std::function<void()> stop, Starter start)
    : stop_(std::move(stop)), start_(std::move(start)) {}

WorkerThreads::~WorkerThreads() {
    if (!threads_.empty()) StopAndJoin();
}

void WorkerThreads::Start(int32_t count, const std::function<void(int32_t worker)>& work,
                          int32_t first) {
    for (int32_t worker = first; worker < first + count; ++worker) {
        try {
            threads_.push_back(start_([work, worker] { work(worker); }));
        } catch (const std::system_error& error) {
            // Also stops workers from earlier calls, since they share threads_. The message counts
            // from 1: with first = 4, a failure at worker 5 names thread 2.
            StopAndJoin();
            throw ThreadStartError("cannot start thread " + std::to_string(worker - first + 1) +
                                   " of " + std::to_string(count) + ": " + error.what());
        }
    }
}

int32_t WorkerThreads::StartAvailable(int32_t count,
                                      const std::function<void(int32_t worker)>& work,
                                      int32_t first) {
    for (int32_t worker = first; worker < first + count; ++worker) {
        try {
            threads_.push_back(start_([work, worker] { work(worker); }));
        } catch (const std::system_error&) {
            // With first = 2 and a failure at worker 5, workers 2 to 4 run and the result is 3.
            return worker - first; // no more threads to be had: fewer do the work
        }
    }
    return count;
}

void WorkerThreads::Join() {
    for (std::thread& thread : threads_)
        if (thread.joinable()) thread.join();
    threads_.clear();
}

void WorkerThreads::StopAndJoin() {
    if (stop_) stop_();
    Join();
}

int32_t WorkerThreads::Cores() {
    // hardware_concurrency may return 0 when the number is unknown.
    return std::max<int32_t>(1, static_cast<int32_t>(std::thread::hardware_concurrency()));
}

} // namespace grubix
