#pragma once
// Dice for the move choice that return the scripted values in turn, then Fallback; counts the
// draws.

#include <deque>

#include "engine/search/move_choice.h"

namespace grubix::testing {

class ScriptedRandom : public RandomSource {
  public:
    std::deque<double> Values;
    double Fallback = 0.9;
    int Draws = 0;
    double NextUniform() override;
};

} // namespace grubix::testing
