#pragma once
// The wait between animation steps; it keeps the window responsive while it waits.

#include <QElapsedTimer>
#include <cstdint>

namespace grubix {

class Clock {
  public:
    virtual ~Clock() = default;
    virtual int64_t ElapsedMs() = 0;
};

// Milliseconds since construction.
class ElapsedClock : public Clock {
  public:
    ElapsedClock();
    int64_t ElapsedMs() override;

  private:
    QElapsedTimer timer_;
};

// Returns after more than MoveDelay * 250 ms, processing pending window messages at least once
// and between clock readings.
void Pause(int32_t MoveDelay, Clock& clock);

} // namespace grubix
