#pragma once
// The master level: while it is on, the computer's moves come from the master search, which
// runs on the search service while the window goes on. The window stays Busy meanwhile; the
// move found comes back through Links::Play, and stopping the search (the computer-move
// command again, quitting, closing, switching the level off) plays the best move found so far.

#include <QObject>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/master/master_search.h"
#include "ui/search/search_service.h"

class QProgressBar;

namespace grubix {

class MasterLevel : public QObject {
    Q_OBJECT
  public:
    struct Links {
        SearchService& Searches;
        QProgressBar* Gauge; // shows the share of the time per move spent
        std::function<void(int32_t Pit)> Play;
    };

    explicit MasterLevel(Links links);

    // Switching the level off ends a running search.
    void SetOn(bool On);
    bool On() const { return on_; }
    // The budget per move: Milliseconds (0: none) and Positions (0: none).
    void SetBudget(int32_t Milliseconds, int64_t Positions);

    // Starts the search for the move in `Position`, with the game's positions before it.
    void Choose(const MasterPosition& Position, std::vector<MasterPosition> Before);
    // Ends a running search; its best move so far is played.
    void Stop();
    bool Searching() const { return ticket_ != 0; }

  private:
    void ShowProgress(int64_t elapsedMilliseconds);

    Links links_;
    bool on_ = false;
    int32_t milliseconds_ = 1000;
    int64_t positions_ = 0;
    SearchService::Ticket ticket_ = 0;
};

} // namespace grubix
