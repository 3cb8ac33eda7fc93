#pragma once
// What the search service is asked to do. Every request carries copies of the positions it
// needs, so the worker never reads the game's own fields.

#include <cstdint>
#include <vector>

#include "engine/master/master_search.h"

namespace grubix {

// One master search: the best move of `position` and, on request, the value of every move.
struct MoveSearchRequest {
    MasterPosition Position;
    std::vector<MasterPosition> Before; // the game before it, oldest first, for repetitions
    int32_t Milliseconds = 1000;        // 0: no time limit
    int64_t Nodes = 0;                  // 0: no limit
    bool AllMoveValues = false;
    // A background search (the analysis panel's) steps aside for every other request and
    // starts again once they are done.
    bool Background = false;
};

// The rating of the positions of a game from `First` on, one after the other.
struct GameRatingRequest {
    std::vector<MasterPosition> Positions; // the whole game, oldest first
    int32_t First = 0;
    int64_t NodesPerPosition = 1'000'000; // 0: until the rating is exact
};

// The proof of a position's exact value by the solver (see engine/master/solver.h): it runs
// until the value is proven or it is stopped, telling the bounds whenever they narrow.
struct ProofRequest {
    MasterPosition Position;
    std::vector<MasterPosition> Before; // the game before it, oldest first, for repetitions
    int32_t Threads = 0;                // 0: every core
    double Seconds = 0;                 // 0: until proven or stopped
    int64_t TableMegabytes = 256;       // the table of proven bounds
};

} // namespace grubix
