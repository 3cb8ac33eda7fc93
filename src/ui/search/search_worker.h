#pragma once
// The search service's worker: lives on the service's thread and runs one request at a time,
// in the order they came, with the endgame tables it maps once. It reports through queued
// signals and looks at the request's stop flag between slices of the search.

#include <QObject>
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "engine/master/solver.h"
#include "engine/records/game_analysis.h"
#include "engine/tables/endgame_table.h"
#include "ui/search/search_request.h"

namespace grubix {

class SearchWorker : public QObject {
    Q_OBJECT
  public:
    using StopFlag = std::shared_ptr<std::atomic<bool>>;

    // `foregroundWaiting` counts the requests that a background search steps aside for.
    SearchWorker(std::string tablePath,
                 std::shared_ptr<const std::atomic<int32_t>> foregroundWaiting);

    // The tables once: mapped and checked at the first call; null without a usable file.
    const EndgameTable* Tables();
    // The tables once they are loaded, from any thread; null before and without a file.
    const EndgameTable* LoadedTables() const { return published_; }
    // From the next request on, the tables answer for the even layers of `even` too; nothing
    // without usable tables.
    void AttachEvenLayers(const std::shared_ptr<const EvenLayerTable>& even);

    void SearchMove(uint64_t ticket, const MoveSearchRequest& request, const StopFlag& stop);
    void RateGame(uint64_t ticket, const GameRatingRequest& request, const StopFlag& stop);
    void Prove(uint64_t ticket, const ProofRequest& request, const StopFlag& stop);

  signals:
    void Progress(uint64_t ticket, int64_t elapsedMilliseconds);
    void Found(uint64_t ticket, const grubix::MasterResult& result);
    void Rated(uint64_t ticket, int32_t index, const grubix::PositionRating& rating);
    void RatingEnded(uint64_t ticket);
    void Proving(uint64_t ticket, const grubix::SolverResult& bounds);
    void Proved(uint64_t ticket, const grubix::SolverResult& result);

  private:
    // When a request is done: the table files' pages it read leave the program.
    void ReleaseTablePages();

    std::string tablePath_;
    std::shared_ptr<const std::atomic<int32_t>> foregroundWaiting_;
    bool tablesTried_ = false;
    // Every version of the tables, the one in use last: a pointer handed out earlier (to
    // another thread too) stays valid for as long as the worker lives.
    std::deque<EndgameTable> tables_;
    std::atomic<const EndgameTable*> published_{nullptr};
};

} // namespace grubix
