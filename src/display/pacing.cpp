#include "display/pacing.h"

#include <QCoreApplication>
#include <chrono>
#include <thread>

namespace grubix {

namespace {
constexpr int64_t kMsPerDelayStep = 250;
// A short sleep between passes keeps the wait from spinning a core; it is far below the
// smallest pause, so the pause still ends promptly.
constexpr std::chrono::milliseconds kYield{2};
} // namespace

ElapsedClock::ElapsedClock() {
    timer_.start();
}

int64_t ElapsedClock::ElapsedMs() {
    return timer_.elapsed();
}

void Pause(int32_t MoveDelay, Clock& clock) {
    const int64_t length = int64_t{MoveDelay} * kMsPerDelayStep;
    const int64_t start = clock.ElapsedMs();
    for (;;) {
        QCoreApplication::processEvents();
        if (clock.ElapsedMs() - start > length) return;
        std::this_thread::sleep_for(kYield);
    }
}

} // namespace grubix
