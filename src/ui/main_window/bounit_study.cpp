// Studying a game: the whole game rated position by position on the search service while
// the window goes on, and the verdicts handed to the move list as they come. While the
// analysis runs the window is Busy, so every playing command is refused as during the
// computer's search; Escape, "Neu" and closing the window cut it short.

#include <QProgressBar>

#include "display/sound_cues.h"
#include "engine/rules.h"
#include "ui/main_window/bounit.h"
#include "ui/main_window/study_state.h"
#include "ui/search/search_service.h"
#include "ui/widgets/analysis_panel.h"
#include "ui/widgets/move_list.h"

namespace grubix {

StudyState& TForm1::Study() {
    if (!Studies) {
        Studies = std::make_unique<StudyState>();
        connect(searches_.get(), &SearchService::Rated, this,
                [this](SearchService::Ticket ticket, int32_t, const PositionRating& rating) {
                    if (ticket != Studies->Ticket || Studies->CancelRequested) return;
                    Studies->Analysis.Add(rating);
                    Gauge1->setValue(Studies->Analysis.Rated());
                    UpdateMoveList();
                });
        connect(searches_.get(), &SearchService::RatingEnded, this,
                [this](SearchService::Ticket ticket) {
                    if (ticket == Studies->Ticket) EndAnalysis();
                });
    }
    return *Studies;
}

bool TForm1::IsAnalysing() const {
    return Studies && Studies->Analysing;
}

void TForm1::CancelAnalysis(bool NewGameAfter) {
    if (!IsAnalysing()) return;
    Studies->CancelRequested = true;
    Studies->NewGameAfter = Studies->NewGameAfter || NewGameAfter;
    searches_->Stop(Studies->Ticket);
}

void TForm1::Partieanalysieren1Click() {
    if (State.Busy || State.Carrying || Finishing || HistoryList.size() <= 1) return;
    StudyState& study = Study();
    study.Analysis.Follow(HistoryList, StartMover);
    if (MovesWindow == nullptr || !MovesWindow->isVisible()) Partieverlauf1Click();

    State.Busy = true;
    study.Analysing = true;
    study.CancelRequested = false;
    study.NewGameAfter = false;
    Gauge1->setRange(0, study.Analysis.Positions());
    Gauge1->setFormat(QStringLiteral("%v/%m"));
    Gauge1->setValue(study.Analysis.Rated());
    Gauge1->show();

    GameRatingRequest request;
    for (int32_t index = 0; index < study.Analysis.Positions(); ++index)
        request.Positions.push_back(study.Analysis.PositionAt(index));
    request.First = study.Analysis.Rated();
    request.NodesPerPosition = study.NodesPerPosition;
    study.Ticket = searches_->RateGame(std::move(request));
}

void TForm1::EndAnalysis() {
    StudyState& study = *Studies;
    study.Ticket = 0;
    Gauge1->hide();
    Gauge1->setValue(0);
    Gauge1->setFormat(QStringLiteral("%p%"));
    Gauge1->setRange(0, 12);
    study.Analysing = false;
    State.Busy = false;
    UpdateMoveList();
    if (study.NewGameAfter) {
        study.NewGameAfter = false;
        BitBtn1Click();
    }
}

void TForm1::Analyse1Click() {
    if (Panel == nullptr) {
        Panel = new AnalysisPanel(this, *searches_);
        Panel->OnClosed = [this] { Action(QStringLiteral("Analyse1"))->setChecked(false); };
    }
    if (Panel->isVisible()) {
        Panel->hide();
    } else {
        // Beside the move list when that is open too.
        const bool moves = MovesWindow != nullptr && MovesWindow->isVisible();
        Panel->ShowBeside(moves ? MovesWindow->frameGeometry().width() + 8 : 0, AvailableArea());
        UpdateAnalysisPanel();
    }
    Action(QStringLiteral("Analyse1"))->setChecked(Panel->isVisible());
}

void TForm1::UpdateAnalysisPanel() {
    if (Panel == nullptr || Panel->isHidden()) return;
    if (State.HistoryIndex >= static_cast<int32_t>(HistoryList.size())) return;
    // The position shown is the history's: its board, and the side to move by its index.
    std::vector<MasterPosition> before;
    for (int32_t index = 0; index <= State.HistoryIndex; ++index) {
        before.push_back(MasterPosition{HistoryList[static_cast<size_t>(index)].Board,
                                        MoverOffsetOfPosition(index, StartMover)});
    }
    const MasterPosition shown = before.back();
    before.pop_back();
    Panel->ShowPosition(shown, std::move(before));
}

} // namespace grubix
