#include "support/engine/scripted_random.h"

namespace grubix::testing {

double ScriptedRandom::NextUniform() {
    ++Draws;
    if (Values.empty()) return Fallback;
    const double value = Values.front();
    Values.pop_front();
    return value;
}

} // namespace grubix::testing
