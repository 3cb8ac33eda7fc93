#include "ui/search/search_worker.h"

#include <QMetaObject>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <filesystem>

#include "engine/records/endgame_files.h"

#include "engine/records/side_by_side_rating.h"

namespace grubix {

namespace {

// How often a search looks whether it is still wanted and tells how far it is.
constexpr int32_t kSliceMilliseconds = 5;

// The master searches on every core: the worker's search is the only one the window runs.
// A search with a budget in positions keeps to one thread, so that the same budget gives the
// same answer; a game's positions are then rated side by side instead.
int32_t SearchThreads() {
    return std::clamp(QThread::idealThreadCount(), 1, kMaxMasterThreads);
}

} // namespace

SearchWorker::SearchWorker(std::string tablePath,
                           std::shared_ptr<const std::atomic<int32_t>> foregroundWaiting)
    : tablePath_(std::move(tablePath)), foregroundWaiting_(std::move(foregroundWaiting)) {}

const EndgameTable* SearchWorker::Tables() {
    if (!tablesTried_) {
        tablesTried_ = true;
        std::optional<EndgameTable> loaded = LoadEndgameTables(
            tablePath_, EvenLayerFilePlaces(std::filesystem::path(tablePath_).parent_path()),
            nullptr);
        if (loaded) {
            tables_.push_back(std::move(*loaded));
            published_ = &tables_.back();
        }
    }
    return tables_.empty() ? nullptr : &tables_.back();
}

void SearchWorker::AttachEvenLayers(const std::shared_ptr<const EvenLayerTable>& even) {
    if (Tables() == nullptr) return;
    // A copy shares the mapping of the file; the searches that ran before keep theirs.
    EndgameTable next = tables_.back();
    next.AttachEvenLayers(even);
    tables_.push_back(std::move(next));
    published_ = &tables_.back();
}

void SearchWorker::SearchMove(uint64_t ticket, const MoveSearchRequest& request,
                              const StopFlag& stop) {
    MasterOptions options;
    options.milliseconds = request.Milliseconds;
    options.nodes = request.Nodes;
    options.table = Tables();
    options.allMoveValues = request.AllMoveValues;
    options.history = request.Before;
    options.sliceMilliseconds = kSliceMilliseconds;
    options.threads = request.Nodes > 0 ? 1 : SearchThreads();
    const auto start = std::chrono::steady_clock::now();
    bool steppedAside = false;
    options.hook = [&] {
        if (request.Background && *foregroundWaiting_ > 0) steppedAside = true;
        if (*stop || steppedAside) return false;
        emit Progress(ticket, std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::chrono::steady_clock::now() - start)
                                  .count());
        return true;
    };
    const MasterResult result = MasterSearch(request.Position, options);
    if (steppedAside && !*stop) {
        // Again from the start, behind the requests it made way for.
        QMetaObject::invokeMethod(
            this, [this, ticket, request, stop] { SearchMove(ticket, request, stop); },
            Qt::QueuedConnection);
        return;
    }
    ReleaseTablePages();
    emit Found(ticket, result);
}

void SearchWorker::RateGame(uint64_t ticket, const GameRatingRequest& request,
                            const StopFlag& stop) {
    const RatingBudget budget{request.NodesPerPosition, Tables(), [&stop] { return !*stop; }};
    RateSideBySide(
        request.Positions, request.First, budget, SearchThreads(),
        [&](int32_t index, const PositionRating& rating) { emit Rated(ticket, index, rating); });
    ReleaseTablePages();
    emit RatingEnded(ticket);
}

void SearchWorker::Prove(uint64_t ticket, const ProofRequest& request, const StopFlag& stop) {
    SolverOptions options;
    options.table = Tables();
    options.stop = stop.get();
    options.threads = request.Threads > 0 ? request.Threads : SearchThreads();
    options.tableMegabytes = request.TableMegabytes;
    options.seconds = request.Seconds;
    options.history = request.Before;
    // Called on a solver thread, one call at a time; the signal is queued to the window.
    options.progress = [this, ticket](const SolverResult& bounds) { emit Proving(ticket, bounds); };
    const SolverResult result = Solve(request.Position, options);
    ReleaseTablePages();
    emit Proved(ticket, result);
}

void SearchWorker::ReleaseTablePages() {
    // A game's searches would otherwise keep every page of the files they ever touched,
    // gigabytes with the deep layers; the next search reads the pages it needs again from the
    // system's cache. Done before the answer goes out, so that whoever gets it finds the
    // program's memory as it will stay (it costs a millisecond or two).
    if (!tables_.empty()) tables_.back().ReleasePages();
}

} // namespace grubix
