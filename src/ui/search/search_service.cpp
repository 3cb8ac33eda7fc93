/*
 * Passes requests to a worker on a thread of its own and its answers back as signals. Jobs wait in
 * that thread's event queue and run one after the other. Each request gets a ticket and a stop
 * flag, which stops_ and the queued job share; the final answer removes the ticket. A second
 * shared value, foregroundWaiting_, counts foreground requests that have not yet begun, so the
 * worker can see them while it is busy.
 */
#include "ui/search/search_service.h"

#include "ui/search/search_worker.h"

namespace grubix {

// The worker gets no parent, because Qt does not move an object with a parent to another thread.
SearchService::SearchService(std::string tablePath, QObject* parent)
    : QObject(parent), worker_(new SearchWorker(std::move(tablePath), foregroundWaiting_)) {
    thread_.setObjectName(QStringLiteral("SearchService"));
    worker_->moveToThread(&thread_);
    // Deletes the worker as its thread finishes, since it has no parent to do so.
    connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    connect(worker_, &SearchWorker::Progress, this, [this](Ticket ticket, int64_t elapsed) {
        if (Running(ticket)) emit Progress(ticket, elapsed);
    });
    connect(worker_, &SearchWorker::Found, this, [this](Ticket ticket, const MasterResult& result) {
        if (!Running(ticket)) return;
        // Forgotten before the signal goes out, so a slot that asks about the ticket or starts a
        // new request finds this one done.
        Forget(ticket);
        emit Found(ticket, result);
    });
    connect(worker_, &SearchWorker::Rated, this,
            [this](Ticket ticket, int32_t index, const PositionRating& rating) {
                // Ratings already on their way when Stop is called are dropped here. Running is
                // tested first, because stops_[ticket] would insert a null flag for an unknown
                // ticket.
                if (Running(ticket) && !*stops_[ticket]) emit Rated(ticket, index, rating);
            });
    connect(worker_, &SearchWorker::RatingEnded, this, [this](Ticket ticket) {
        if (!Running(ticket)) return;
        Forget(ticket);
        emit RatingEnded(ticket);
    });
    connect(worker_, &SearchWorker::Proving, this,
            [this](Ticket ticket, const SolverResult& bounds) {
                if (Running(ticket) && !*stops_[ticket]) emit Proving(ticket, bounds);
            });
    connect(worker_, &SearchWorker::Proved, this,
            [this](Ticket ticket, const SolverResult& result) {
                // The stop flag is not consulted: a stopped proof must still deliver its answer,
                // which PositionProof needs to leave its busy state.
                if (!Running(ticket)) return;
                Forget(ticket);
                emit Proved(ticket, result);
            });
    thread_.start();
}

SearchService::~SearchService() {
    // The flags go up before the wait: the event loop cannot quit until the running job returns,
    // and a search without a limit might not do so unasked.
    for (auto& [ticket, stop] : stops_)
        *stop = true;
    thread_.quit();
    thread_.wait();
}

void SearchService::LoadTables() {
    QMetaObject::invokeMethod(
        worker_, [worker = worker_] { worker->Tables(); }, Qt::QueuedConnection);
}

void SearchService::AttachEvenLayers(std::shared_ptr<const EvenLayerTable> even) {
    // The queued job holds a share of the table, so it lives at least until the worker has
    // received it.
    QMetaObject::invokeMethod(
        worker_, [worker = worker_, even = std::move(even)] { worker->AttachEvenLayers(even); },
        Qt::QueuedConnection);
}

const EndgameTable* SearchService::Tables() const {
    return worker_->LoadedTables();
}

SearchService::StopFlag SearchService::Register(Ticket ticket, bool background) {
    // Shared ownership keeps the flag valid for the job even after the ticket is forgotten.
    StopFlag stop = std::make_shared<std::atomic<bool>>(false);
    stops_[ticket] = stop;
    if (background) background_.insert(ticket);
    return stop;
}

SearchService::RequestCount SearchService::Unstopped() const {
    RequestCount count;
    // A stopped request stays in stops_ until its answer arrives, so it has to be left out here.
    for (const auto& [ticket, stop] : stops_)
        if (!*stop) ++(background_.count(ticket) != 0 ? count.Background : count.Foreground);
    return count;
}

SearchService::Ticket SearchService::SearchMove(MoveSearchRequest request) {
    const Ticket ticket = ++lastTicket_;
    const bool foreground = !request.Background;
    const StopFlag stop = Register(ticket, !foreground);
    // Raised before the job is queued, as the worker may start it at once and lower the count. It
    // falls when the job starts, so it covers waiting requests and not the running one.
    if (foreground) ++*foregroundWaiting_;
    QMetaObject::invokeMethod(
        worker_,
        [waiting = foregroundWaiting_, worker = worker_, ticket, request = std::move(request), stop,
         foreground] {
            if (foreground) --*waiting;
            worker->SearchMove(ticket, request, stop);
        },
        Qt::QueuedConnection);
    return ticket;
}

// Shared path of ratings and proofs, which are foreground work: `job` names the worker's method,
// and the request moves into the queued call, so the caller keeps nothing alive for it.
template <typename Request>
SearchService::Ticket SearchService::QueueForeground(
    Request request, void (SearchWorker::*job)(uint64_t, const Request&, const StopFlag&)) {
    const Ticket ticket = ++lastTicket_;
    const StopFlag stop = Register(ticket, false);
    ++*foregroundWaiting_;
    QMetaObject::invokeMethod(
        worker_,
        [waiting = foregroundWaiting_, worker = worker_, ticket, request = std::move(request), stop,
         job] {
            --*waiting;
            (worker->*job)(ticket, request, stop);
        },
        Qt::QueuedConnection);
    return ticket;
}

SearchService::Ticket SearchService::RateGame(GameRatingRequest request) {
    return QueueForeground(std::move(request), &SearchWorker::RateGame);
}

SearchService::Ticket SearchService::Prove(ProofRequest request) {
    return QueueForeground(std::move(request), &SearchWorker::Prove);
}

void SearchService::Stop(Ticket ticket) {
    // A ticket already answered is no longer found and is ignored. Otherwise the flag is raised
    // and the entry stays until the worker's final answer.
    const auto found = stops_.find(ticket);
    if (found != stops_.end()) *found->second = true;
}

} // namespace grubix
