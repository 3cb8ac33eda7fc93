/*
 * Turns a search request into a call of Links::Play. Choose keeps the ticket of its search, and
 * the two handlers ignore signals with a different one. Stop leaves the ticket set, so that the
 * result reported afterwards is still played.
 */
#include "ui/master/master_level.h"

#include <QProgressBar>
#include <algorithm>

namespace grubix {

MasterLevel::MasterLevel(Links links) : links_(std::move(links)) {
    connect(&links_.Searches, &SearchService::Progress, this,
            [this](SearchService::Ticket ticket, int64_t elapsed) {
                if (ticket == ticket_) ShowProgress(elapsed);
            });
    connect(&links_.Searches, &SearchService::Found, this,
            [this](SearchService::Ticket ticket, const MasterResult& result) {
                if (ticket != ticket_) return;
                // Cleared before Play, so that Searching() is already false there and a new search
                // started from it keeps its ticket.
                ticket_ = 0;
                links_.Play(result.pit);
            });
}

void MasterLevel::SetOn(bool On) {
    on_ = On;
    // The tables are mapped while the player thinks about the first move.
    if (on_)
        links_.Searches.LoadTables();
    else
        Stop();
}

void MasterLevel::SetBudget(int32_t Milliseconds, int64_t Positions) {
    milliseconds_ = Milliseconds;
    positions_ = Positions;
}

void MasterLevel::Choose(const MasterPosition& Position, std::vector<MasterPosition> Before) {
    MoveSearchRequest request;
    request.Position = Position;
    request.Before = std::move(Before);
    request.Milliseconds = milliseconds_;
    request.Nodes = positions_;
    ticket_ = links_.Searches.SearchMove(std::move(request));
}

void MasterLevel::Stop() {
    if (ticket_ != 0) links_.Searches.Stop(ticket_);
}

void MasterLevel::ShowProgress(int64_t elapsedMilliseconds) {
    // Without a time budget there is no share to show, and the division below would be by zero.
    if (milliseconds_ <= 0) return;
    QProgressBar& gauge = *links_.Gauge;
    // Multiplied before dividing, as integers would lose the fraction: 250 of 1000 ms with a
    // maximum of 100 gives 25.
    gauge.setValue(static_cast<int>(
        std::min<int64_t>(gauge.maximum(), elapsedMilliseconds * gauge.maximum() / milliseconds_)));
}

} // namespace grubix
