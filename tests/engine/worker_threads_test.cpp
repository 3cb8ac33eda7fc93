// Guards the one way threads are started: every worker runs and is joined, and a thread the
// system will not start ends in a clear error with the workers already started stopped and
// joined, rather than in std::terminate.

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/search/worker_threads.h"
#include "engine/tables/chunk_workers.h"

namespace grubix {
namespace {

// Starts real threads until `failAt` starts were asked for; that one and all after fail as
// the system's would.
WorkerThreads::Starter FailingFrom(int failAt, std::atomic<int>& asked) {
    return [failAt, &asked](std::function<void()> work) {
        if (++asked >= failAt)
            throw std::system_error(
                std::make_error_code(std::errc::resource_unavailable_try_again));
        return std::thread(std::move(work));
    };
}

// Workers that wait until they are told to stop, and count themselves out.
struct Waiting {
    std::atomic<bool> stop{false};
    std::atomic<int> started{0};
    std::atomic<int> ended{0};
    void Work(int32_t) {
        ++started;
        while (!stop)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ++ended;
    }
};

TEST(WorkerThreadsTest, EveryWorkerRunsWithItsNumberAndIsJoined) {
    std::vector<int32_t> seen(6, -1);
    WorkerThreads workers;
    workers.Start(
        4, [&](int32_t worker) { seen[static_cast<size_t>(worker)] = worker; }, 2);
    EXPECT_EQ(workers.Running(), 4);
    workers.Join();
    EXPECT_EQ(workers.Running(), 0);
    EXPECT_EQ(seen, (std::vector<int32_t>{-1, -1, 2, 3, 4, 5}));
}

TEST(WorkerThreadsTest, AFailedStartStopsAndJoinsTheStartedOnesAndSaysWhich) {
    Waiting waiting;
    std::atomic<int> asked{0};
    int stops = 0;
    WorkerThreads workers(
        [&] {
            ++stops;
            waiting.stop = true;
        },
        FailingFrom(3, asked));
    try {
        workers.Start(4, [&](int32_t worker) { waiting.Work(worker); });
        FAIL() << "the third start failed, yet Start returned";
    } catch (const ThreadStartError& error) {
        EXPECT_NE(std::string(error.what()).find("cannot start thread 3 of 4"), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(stops, 1);
    // Joined: both started workers have ended by the time the error arrives.
    EXPECT_EQ(waiting.ended, 2);
    EXPECT_EQ(workers.Running(), 0);
}

TEST(WorkerThreadsTest, MakingDoWithFewerStartsWhatTheSystemGives) {
    Waiting waiting;
    std::atomic<int> asked{0};
    {
        WorkerThreads workers([&] { waiting.stop = true; }, FailingFrom(3, asked));
        EXPECT_EQ(workers.StartAvailable(5, [&](int32_t worker) { waiting.Work(worker); }), 2);
        EXPECT_EQ(workers.Running(), 2);
        EXPECT_FALSE(waiting.stop);
        // Going out of scope stops and joins them.
    }
    EXPECT_TRUE(waiting.stop);
    EXPECT_EQ(waiting.started, 2);
    EXPECT_EQ(waiting.ended, 2);
}

TEST(WorkerThreadsTest, ChunkWorkersReportAFailedStartAfterJoiningTheirOwn) {
    std::atomic<int> asked{0};
    std::atomic<int> done{0};
    ChunkWorkers workers(4, {}, 10, FailingFrom(2, asked));
    EXPECT_THROW(workers.Run(1000,
                             [&](uint64_t) {
                                 ++done;
                                 std::this_thread::sleep_for(std::chrono::microseconds(50));
                             }),
                 ThreadStartError);
    EXPECT_TRUE(workers.Stopped());
    // The one started worker was stopped before it did every chunk, and has ended: nothing
    // runs on after the error.
    const int afterError = done;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(done, afterError);
    EXPECT_LT(afterError, 1000);
}

} // namespace
} // namespace grubix
