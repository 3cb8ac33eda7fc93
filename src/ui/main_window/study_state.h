#pragma once
// What the window keeps for studying games: the endgame tables (read at their first use, so
// that a window that never studies never reads them), the verdict on the game, and the state
// of a running analysis.

#include <QString>
#include <cstdint>
#include <memory>

#include "engine/master/endgame_table.h"
#include "engine/records/game_analysis.h"

namespace grubix {

class StudyState {
  public:
    explicit StudyState(QString tableDirectory);

    // The tables next to the program; null without a usable file.
    const EndgameTable* Tables();

    GameAnalysis Analysis;
    // Positions searched per position of the game.
    int64_t NodesPerPosition = 1'000'000;

    bool Analysing = false;
    bool CancelRequested = false;
    bool NewGameAfter = false; // "Neu" asked for while analysing
    // The longest time between two rounds of window messages in the last analysis.
    int64_t LongestPauseMs = 0;

  private:
    QString tableDirectory_;
    bool tablesRead_ = false;
    std::unique_ptr<EndgameTable> tables_;
};

} // namespace grubix
