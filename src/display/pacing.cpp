#include "display/pacing.h"

#include <QCoreApplication>

namespace grubix {

ElapsedClock::ElapsedClock() { timer_.start(); }
int64_t ElapsedClock::ElapsedMs() { return timer_.elapsed(); }

void Pause(int32_t, Clock&) { QCoreApplication::processEvents(); }

}  // namespace grubix
