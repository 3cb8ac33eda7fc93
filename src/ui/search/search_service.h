#pragma once
// The one place where the master searches: its move in play, the rating of a whole game and
// the analysis panel's search all run on one worker thread that the window owns for its
// lifetime. A request holds copies of its positions, gets a ticket, and can be stopped; its
// progress and results come back as queued signals on the window's thread, which never waits
// for them. The requests run one at a time in the order they came; a background request (the
// panel's) steps aside for the others. The endgame tables are mapped once, on the worker, at
// the first request or LoadTables, and shared by every search; the master's transposition
// table belongs to the worker thread, so the searches share that one as well. Each master
// search runs on every core: its helper threads live only inside the search, which joins
// them before it answers, and the worker alone calls its hook.

#include <QObject>
#include <QThread>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/master/master_search.h"
#include "engine/master/solver.h"
#include "engine/records/game_analysis.h"
#include "ui/search/search_request.h"

namespace grubix {

class EndgameTable;
class EvenLayerTable;
class SearchWorker;

class SearchService : public QObject {
    Q_OBJECT
  public:
    using Ticket = uint64_t;

    // `tablePath`: the endgame table file; a missing or damaged one leaves the searches
    // without tables.
    explicit SearchService(std::string tablePath, QObject* parent = nullptr);
    // Stops every request and waits for the worker to finish its slice.
    ~SearchService() override;
    SearchService(const SearchService&) = delete;
    SearchService& operator=(const SearchService&) = delete;

    // Starts mapping and checking the tables now rather than at the first request.
    void LoadTables();
    // The tables once the worker has loaded them; null before and without a usable file.
    const EndgameTable* Tables() const;
    // The searches use the even layers of `even` as well, from the first request made after
    // this call on; Tables() then points at the tables with them, once the worker has taken
    // them.
    void AttachEvenLayers(std::shared_ptr<const EvenLayerTable> even);

    // Found(ticket, result) answers, also after Stop: the best move found until then.
    Ticket SearchMove(MoveSearchRequest request);
    // Rated(ticket, index, rating) for each position, then RatingEnded(ticket).
    Ticket RateGame(GameRatingRequest request);
    // Proving(ticket, bounds) whenever the proven bounds narrow, then Proved(ticket, result),
    // also after Stop: the bounds proven until then.
    Ticket Prove(ProofRequest request);
    // Ends the request at the worker's next look; nothing happens for a finished one.
    void Stop(Ticket ticket);
    // The request has been made and has not yet answered for the last time.
    bool Running(Ticket ticket) const { return stops_.count(ticket) != 0; }
    // The requests not yet told to stop: the move searches and ratings, and the background
    // ones apart (a stopped request may still be finishing its slice on the worker).
    struct RequestCount {
        int32_t Foreground = 0;
        int32_t Background = 0;
    };
    RequestCount Unstopped() const;

  signals:
    // Time spent on a move search so far.
    void Progress(grubix::SearchService::Ticket ticket, int64_t elapsedMilliseconds);
    void Found(grubix::SearchService::Ticket ticket, const grubix::MasterResult& result);
    void Rated(grubix::SearchService::Ticket ticket, int32_t index,
               const grubix::PositionRating& rating);
    void RatingEnded(grubix::SearchService::Ticket ticket);
    void Proving(grubix::SearchService::Ticket ticket, const grubix::SolverResult& bounds);
    void Proved(grubix::SearchService::Ticket ticket, const grubix::SolverResult& result);

  private:
    using StopFlag = std::shared_ptr<std::atomic<bool>>;
    StopFlag Register(Ticket ticket, bool background);
    // Queues a job the window waits for (a game's rating, a proof) on the worker's thread.
    template <typename Request>
    Ticket QueueForeground(Request request,
                           void (SearchWorker::*job)(uint64_t, const Request&, const StopFlag&));
    void Forget(Ticket ticket) {
        stops_.erase(ticket);
        background_.erase(ticket);
    }

    // Shared with the worker and its queued calls, so that it outlives the last of them
    // whichever thread lets go of it last.
    std::shared_ptr<std::atomic<int32_t>> foregroundWaiting_ =
        std::make_shared<std::atomic<int32_t>>(0);
    QThread thread_;
    SearchWorker* worker_; // lives on thread_, deleted when it finishes
    Ticket lastTicket_ = 0;
    std::map<Ticket, StopFlag> stops_; // the requests still to answer
    std::set<Ticket> background_;      // those of them that step aside
};

} // namespace grubix
