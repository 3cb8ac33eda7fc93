/*
 * Runs searches one at a time on a worker thread: Request() leaves a job in a single slot, Run()
 * takes it out and searches, and the answer goes back through the receiver's event queue. The
 * generation counter ties these steps together: Request(), Stop() and the destructor raise it, and
 * a search or an answer that carries an older number is dropped.
 */
#include "ui/widgets/panel_search.h"

#include <QMetaObject>

namespace grubix {

namespace {

// How often the running search looks whether it is still wanted.
constexpr int32_t kSliceMilliseconds = 5;

} // namespace

PanelSearch::PanelSearch(QObject* receiver, Answer answer)
    : receiver_(receiver), answer_(std::move(answer)), thread_([this] { Run(); }) {}

PanelSearch::~PanelSearch() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        ++generation_;
    }
    wake_.notify_one();
    thread_.join();
}

void PanelSearch::Request(const MasterPosition& position, std::vector<MasterPosition> before,
                          const EndgameTable* table, Budget budget) {
    {
        std::lock_guard lock(mutex_);
        job_ = Job{position, std::move(before), table, budget, ++generation_};
        searching_ = true;
    }
    wake_.notify_one();
}

void PanelSearch::Stop() {
    std::lock_guard lock(mutex_);
    job_.reset();
    ++generation_;
    searching_ = false;
}

void PanelSearch::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            // The condition is tested before sleeping too, so a request made while the thread was
            // still busy is found without a new wake-up.
            wake_.wait(lock, [this] { return quit_ || job_.has_value(); });
            if (quit_) return;
            job = std::move(*job_);
            job_.reset();
        }
        MasterOptions options;
        options.milliseconds = job.budget.milliseconds;
        options.nodes = job.budget.nodes;
        options.table = job.table;
        options.allMoveValues = true;
        options.history = std::move(job.before);
        options.sliceMilliseconds = kSliceMilliseconds;
        const uint64_t generation = job.generation;
        options.hook = [this, generation] { return generation_ == generation; };
        const MasterResult result = MasterSearch(job.position, options);
        if (generation_ != generation) continue;
        QMetaObject::invokeMethod(
            receiver_,
            [this, result, generation] {
                // Asked again on the receiver's thread, because a Request() or Stop() may have
                // come while this answer waited in the event queue.
                if (generation_ != generation) return;
                searching_ = false;
                answer_(result);
            },
            Qt::QueuedConnection);
    }
}

} // namespace grubix
