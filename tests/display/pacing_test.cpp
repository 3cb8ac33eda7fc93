// Guards the animation pause: it ends at the first clock reading strictly past its length,
// and it handles pending window messages at least once and while it waits.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <deque>

#include "display/pacing.h"

namespace grubix {
namespace {

// Reads out a script of clock values; the last one repeats.
class ScriptedClock : public Clock {
  public:
    explicit ScriptedClock(std::deque<int64_t> readings) : readings_(std::move(readings)) {}
    int64_t ElapsedMs() override {
        ++reads;
        const int64_t value = readings_.front();
        if (readings_.size() > 1) readings_.pop_front();
        return value;
    }
    int reads = 0;

  private:
    std::deque<int64_t> readings_;
};

class EventCounter : public QObject {
  public:
    int seen = 0;
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) return QObject::event(e);
        ++seen;
        return true;
    }
};

TEST(PauseTest, EndsAtFirstReadingStrictlyPastTheLength) {
    struct Case {
        int32_t delay;
        std::deque<int64_t> readings;
        int expectedReads;
    };
    for (const Case& c :
         {Case{2, {1000, 1200, 1499, 1500, 1501, 9999}, 5}, Case{1, {0, 250, 251}, 3},
          Case{8, {0, 1000, 2000, 2001}, 4}, Case{1, {0, 5000}, 2}}) {
        ScriptedClock clock(c.readings);
        Pause(c.delay, clock);
        EXPECT_EQ(clock.reads, c.expectedReads) << "delay " << c.delay;
    }
}

TEST(PauseTest, ProcessesMessagesEvenWhenTimeHasPassed) {
    EventCounter target;
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    ScriptedClock clock({0, 100000});
    Pause(1, clock);
    EXPECT_EQ(target.seen, 1);
}

TEST(PauseTest, RealPauseLastsAndKeepsTheWindowAlive) {
    EventCounter target;
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    ElapsedClock clock;
    QElapsedTimer measured;
    measured.start();
    Pause(1, clock);
    EXPECT_GT(measured.elapsed(), 250);
    EXPECT_EQ(target.seen, 1);
}

} // namespace
} // namespace grubix
