#pragma once
// What the window keeps for studying games: the verdict on the game and the state of a
// running analysis.

#include <cstdint>

#include "engine/game_analysis.h"

namespace grubix {

class StudyState {
  public:
    GameAnalysis Analysis;
    // Positions searched per position of the game.
    int64_t NodesPerPosition = 1'000'000;

    bool Analysing = false;
    bool CancelRequested = false;
    bool NewGameAfter = false; // "Neu" asked for while analysing
    uint64_t Ticket = 0;       // the rating request while it runs
};

} // namespace grubix
