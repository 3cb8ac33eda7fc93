#pragma once
// Threads that always end joined. Every thread of the engine, the analysis tool and the
// window's table build is started here: a thread that cannot be started (the system out of
// threads or memory) would otherwise leave the ones already started joinable when the error
// passes by, and the program would end in std::terminate.
//
// The workers are joined by Join() or, at the latest, by the destructor, which first calls
// the stop function given at construction so that workers waiting for more work come back.

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace grubix {

// A thread that could not be started; what() says which and why.
class ThreadStartError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class WorkerThreads {
  public:
    // Starts a thread running the function; throws std::system_error when it cannot.
    using Starter = std::function<std::thread(std::function<void()>)>;
    static std::thread StartThread(std::function<void()> work);

    // `stop` asks the started workers to come back soon (may be empty when they always do);
    // `start` is replaced by tests to make a start fail.
    explicit WorkerThreads(std::function<void()> stop = {}, Starter start = StartThread);
    ~WorkerThreads();
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;

    // Starts `count` workers, work(first) to work(first + count - 1). When one cannot be
    // started, stops and joins those already running and throws ThreadStartError.
    void Start(int32_t count, const std::function<void(int32_t worker)>& work, int32_t first = 0);
    // As Start, but makes do with the workers the system gives: returns how many started
    // (0 to count), each running, never throws for a failed start.
    int32_t StartAvailable(int32_t count, const std::function<void(int32_t worker)>& work,
                           int32_t first = 0);

    // Waits for every started worker to end (without calling stop).
    void Join();
    // Calls stop, then joins.
    void StopAndJoin();

    int32_t Running() const { return static_cast<int32_t>(threads_.size()); }

    // The default number of workers: one per core, at least one.
    static int32_t Cores();

  private:
    std::function<void()> stop_;
    Starter start_;
    std::vector<std::thread> threads_;
};

} // namespace grubix
