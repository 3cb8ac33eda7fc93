#pragma once
// The computer's choice among the six root ratings: the highest rating wins, and each later
// pit that ties with the best so far takes over with probability 1/2.

#include <cstdint>
#include <random>

#include "engine/rules/game_state.h"

namespace grubix {

// Uniformly distributed numbers in [0, 1).
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    virtual double NextUniform() = 0;
};

// The program's generator, seeded once from the time of day when it is created.
class TimeSeededRandom : public RandomSource {
  public:
    TimeSeededRandom();
    double NextUniform() override;

  private:
    std::mt19937_64 generator_;
};

// A generator with a fixed seed, for matches and tests that must play the same every run.
class SeededRandom : public RandomSource {
  public:
    explicit SeededRandom(uint64_t seed) : generator_(seed) {}
    double NextUniform() override {
        return std::uniform_real_distribution<double>(0.0, 1.0)(generator_);
    }

  private:
    std::mt19937_64 generator_;
};

// Sets StartPit to the chosen pit of the side to move from RootScore[1..6]; -10000 marks an
// empty pit. Draws a number from `random` only for a rating equal to the best so far.
void ChooseMove(GameState& game, RandomSource& random);

} // namespace grubix
