#include "engine/records/side_by_side_rating.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

#include "engine/search/worker_threads.h"

namespace grubix {
namespace {

// How often the calling thread asks the hook while the positions are rated.
constexpr auto kSlice = std::chrono::milliseconds(10);

} // namespace

void RateSideBySide(const std::vector<MasterPosition>& game, int32_t first,
                    const RatingBudget& budget, int32_t threads, const RatedPosition& rated) {
    // The rating threads read only what this call made: a copy of the positions, and a flag
    // of its own for the stop that the hook, asked on this thread alone, calls for.
    const std::vector<MasterPosition> positions = game;
    std::atomic<bool> stopped{false};
    RatingBudget own = budget;
    own.hook = [&stopped] { return !stopped; };

    const size_t from = static_cast<size_t>(std::max(first, 0));
    const size_t count = positions.size() > from ? positions.size() - from : 0;
    std::vector<std::optional<PositionRating>> ratings(count);
    std::vector<bool> done(count, false);
    std::mutex lock;
    std::condition_variable changed;
    std::atomic<size_t> next{0};
    int32_t finished = 0;
    const auto rater = [&] {
        for (size_t i = next++; i < count && !stopped; i = next++) {
            const size_t index = from + i;
            const std::vector<MasterPosition> before(positions.begin(),
                                                     positions.begin() + static_cast<long>(index));
            std::optional<PositionRating> rating = RatePosition(positions[index], before, own);
            const std::lock_guard<std::mutex> guard(lock);
            ratings[i] = std::move(rating);
            done[i] = true;
            changed.notify_all();
        }
        const std::lock_guard<std::mutex> guard(lock);
        ++finished;
        changed.notify_all();
    };
    // Fewer raters where the system gives no more threads.
    WorkerThreads raters([&stopped] { stopped = true; });
    raters.StartAvailable(std::clamp(threads, 1, kMaxMasterThreads),
                          [&rater](int32_t) { rater(); });
    if (raters.Running() == 0)
        rater(); // not even one thread to be had: on this one, without a hook

    const int32_t started = std::max(raters.Running(), 1);
    std::unique_lock<std::mutex> guard(lock);
    for (size_t shown = 0; shown < count;) {
        if (changed.wait_for(guard, kSlice, [&] { return done[shown] || finished == started; })) {
            if (!done[shown] || !ratings[shown]) break;
            const PositionRating rating = *ratings[shown++];
            guard.unlock();
            rated(static_cast<int32_t>(from + shown - 1), rating);
            guard.lock();
        } else if (budget.hook && !stopped) {
            guard.unlock();
            if (!budget.hook()) stopped = true;
            guard.lock();
        }
    }
    guard.unlock();
    raters.StopAndJoin(); // done, or stopped: the raters take no further position
}

} // namespace grubix
