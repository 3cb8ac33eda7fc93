/*
 * Runs one proof at a time on the search service and keeps its window in step. Start copies the
 * position, shows the window and asks for a ticket; the service then reports through TakeBounds
 * while bounds narrow and through Finish at the end. A ticket other than 0 means a proof is
 * running. Stop merely asks the service to stop: the ticket, the clock and the busy state last
 * until the answer reaches Finish.
 */
#include "ui/prove/position_proof.h"

#include <QElapsedTimer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "ui/prove/proof_text.h"
#include "ui/prove/proof_window.h"

namespace grubix {

namespace {

// How often the time on the proof's window moves on.
constexpr int kClockMilliseconds = 500;

} // namespace

PositionProof::PositionProof(Links links) : links_(std::move(links)) {
    connect(&links_.Searches, &SearchService::Proving, this,
            [this](SearchService::Ticket ticket, const SolverResult& bounds) {
                if (ticket == ticket_) TakeBounds(bounds);
            });
    connect(&links_.Searches, &SearchService::Proved, this,
            [this](SearchService::Ticket ticket, const SolverResult& result) {
                if (ticket == ticket_) Finish(result);
            });
    clock_ = new QTimer(this);
    clock_->setInterval(kClockMilliseconds);
    connect(clock_, &QTimer::timeout, this, &PositionProof::ShowClock);
}

PositionProof::~PositionProof() {
    // The window goes with this object because its OnStop calls back into it. If the main window
    // has already deleted it as its child, the QPointer is null and the delete does nothing.
    Stop();
    delete window_;
}

void PositionProof::Command() {
    // Stopping comes first: a running proof has made the window busy, so asking Engaged first
    // could refuse the very command that is to end it.
    if (Stop()) return;
    if (links_.Engaged()) return;
    Start();
}

bool PositionProof::Stop() {
    // The ticket is kept here, so a second Stop before the answer arrives still returns true.
    if (!Running()) return false;
    stopAsked_ = true;
    links_.Searches.Stop(ticket_);
    return true;
}

ProofWindow* PositionProof::Window() const {
    return window_;
}

void PositionProof::FitToProgramSize() {
    if (window_ != nullptr) window_->FitToProgramSize();
}

ProofWindow& PositionProof::TheWindow() {
    if (window_ == nullptr) {
        window_ = new ProofWindow(links_.Window);
        window_->OnStop = [this] { Stop(); };
    }
    return *window_;
}

void PositionProof::PlaceBelowWindow() {
    // Below the main window rather than over the board, where the screen has room for it.
    window_->adjustSize();
    const QRect frame = links_.Window->frameGeometry();
    // QRect's bottom is the last row inside the frame, so + 1 is the first row below it.
    const QRect place(QPoint(frame.center().x() - window_->width() / 2, frame.bottom() + 1),
                      window_->size());
    const QScreen* screen = links_.Window->screen();
    if (screen != nullptr && screen->availableGeometry().contains(place))
        window_->move(place.topLeft());
}

void PositionProof::Start() {
    index_ = links_.State.HistoryIndex;
    position_ = links_.Game.At(index_);
    stopAsked_ = false;
    // Gives the clock something to show before the solver's first report.
    last_ = TrivialBounds(position_);
    ProofWindow& window = TheWindow();
    window.FitToProgramSize();
    window.ShowStart(ProofPositionText(position_), BoundsText(position_, last_.lower, last_.upper));
    // A window still open from an earlier proof stays where the player has put it.
    if (!window.isVisible()) PlaceBelowWindow();
    window.show();
    started_ = std::make_unique<QElapsedTimer>();
    started_->start();
    clock_->start();

    links_.SetBusy(true);
    ProofRequest request;
    request.Position = position_;
    request.Before = links_.Game.Before(index_);
    request.Threads = Threads;
    request.TableMegabytes = TableMegabytes;
    request.Seconds = Seconds;
    // The job runs on another thread and its answers come back through the event loop, so ticket_
    // is set before a signal is compared with it.
    ticket_ = links_.Searches.Prove(std::move(request));
}

void PositionProof::TakeBounds(const SolverResult& bounds) {
    last_ = bounds;
    if (window_ == nullptr) return;
    window_->ShowBounds(BoundsText(position_, bounds.lower, bounds.upper));
    ShowClock();
}

void PositionProof::ShowClock() {
    if (window_ == nullptr || !started_) return;
    window_->ShowWork(ProofWorkText(last_.positions, started_->elapsed() / 1000.0, last_.depth));
}

void PositionProof::Finish(const SolverResult& result) {
    // Cleared before the callbacks below, so that they find no proof running.
    ticket_ = 0;
    // The elapsed timer itself runs on; a later tick would overwrite the solver's final time.
    clock_->stop();
    last_ = result;
    // The qualifier is needed because the member ResultText hides the free function.
    result_ = grubix::ResultText(position_, result);
    links_.SetBusy(false);
    if (window_ != nullptr) {
        window_->ShowWork(ProofWorkText(result.positions, result.seconds, result.depth));
        // A proof completed although a stop was asked for counts as proven, not as halted.
        window_->ShowResult(result_, stopAsked_ && !result.solved);
    }
    if (links_.Proven) links_.Proven(index_, result);
    if (links_.Tell) links_.Tell(result_);
}

} // namespace grubix
