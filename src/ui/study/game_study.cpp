/*
 * Rates a whole game in the background and keeps the move list, the graph and the analysis panel
 * in step with the history shown. AnalyseGame sends the positions under one ticket, TakeRating
 * adds each rating as it comes, and EndAnalysis gives the window back, after a cancel as well. The
 * widgets are created when first toggled, so the update methods check for null. Proofs are kept by
 * index beside a copy of the game they belong to, and count only while the history up to that
 * index is unchanged.
 */
#include "ui/study/game_study.h"

#include <QAction>
#include <QProgressBar>
#include <QStringList>
#include <algorithm>
#include <utility>

#include "engine/rules/game_end.h"
#include "engine/rules/rules.h"
#include "engine/text/engine_text.h"
#include "ui/prove/proof_text.h"
#include "ui/study/analysis_panel.h"
#include "ui/study/study_side.h"
#include "ui/widgets/game_graph.h"
#include "ui/widgets/move_list.h"

namespace grubix {

GameStudy::GameStudy(Links links) : links_(std::move(links)) {
    connect(&links_.Searches, &SearchService::Rated, this,
            [this](SearchService::Ticket ticket, int32_t, const PositionRating& rating) {
                TakeRating(ticket, rating);
            });
    connect(&links_.Searches, &SearchService::RatingEnded, this,
            [this](SearchService::Ticket ticket) {
                if (ticket == ticket_) EndAnalysis();
            });
}

GameStudy::~GameStudy() {
    // The panel asks the search service, which may go before the window's children do.
    delete panel_;
}

void GameStudy::AnalyseGame() {
    // A history of one record is the start position alone, with no move to judge.
    if (links_.Engaged() || links_.Game.History().size() <= 1) return;
    // Comes before Rated() is read: ratings of positions this game shares with the one analysed
    // before stay and are not searched again.
    Analysis.Follow(links_.Game);
    // The list is not shown here, so toggling can only show it. side_ exists whenever moves_ does.
    if (moves_ == nullptr || !side_->Shows(moves_)) ToggleMoveList();

    links_.SetBusy(true);
    analysing_ = true;
    cancelRequested_ = false;
    newGameAfter_ = false;
    QProgressBar& gauge = *links_.Gauge;
    gauge.setRange(0, Analysis.Positions());
    gauge.setFormat(QStringLiteral("%v/%m"));
    gauge.setValue(Analysis.Rated());
    gauge.show();

    GameRatingRequest request;
    for (int32_t index = 0; index < Analysis.Positions(); ++index)
        request.Positions.push_back(Analysis.PositionAt(index));
    // All positions are sent, but the work goes on behind those already rated: with 25 of 40
    // rated, First is 25 and the gauge starts at 25/40.
    request.First = Analysis.Rated();
    request.NodesPerPosition = NodesPerPosition;
    ticket_ = links_.Searches.RateGame(std::move(request));
}

// Only asks the service to stop. The window stays Busy until RatingEnded arrives and EndAnalysis
// runs.
void GameStudy::CancelAnalysis(bool NewGameAfter) {
    if (!analysing_) return;
    cancelRequested_ = true;
    // Once asked for, the new game stays asked for, even if a second cancel comes without it.
    newGameAfter_ = newGameAfter_ || NewGameAfter;
    links_.Searches.Stop(ticket_);
}

void GameStudy::TakeRating(SearchService::Ticket ticket, const PositionRating& rating) {
    // Ratings still on their way after a cancel are dropped, as are those of another request.
    if (ticket != ticket_ || cancelRequested_) return;
    Analysis.Add(rating);
    links_.Gauge->setValue(Analysis.Rated());
    UpdateMoveList();
}

QString GameStudy::FinishedText(const SideSummary& red, const SideSummary& blue) {
    QStringList sides;
    // The sides are given by their offsets, 0 for red and kRowLength for blue, as SideName expects
    // them.
    for (const auto& [side, summary] : {std::pair{0, red}, std::pair{kRowLength, blue}}) {
        const QString mistakes = QString::fromStdString(
            CountedText("grubix::GameStudy", "%n Fehler", "%n Fehler", summary.mistakes));
        const QString blunders = QString::fromStdString(CountedText(
            "grubix::GameStudy", "%n grobe Fehler", "%n grober Fehler", summary.blunders));
        // Counts of zero are left out. Red with 2 and 1 and blue with none give "ROT 2 Fehler und
        // 1 grober Fehler, BLAU keine Fehler".
        const QString errors = summary.mistakes > 0 && summary.blunders > 0
                                   ? tr("%1 und %2").arg(mistakes, blunders)
                               : summary.mistakes > 0 ? mistakes
                               : summary.blunders > 0 ? blunders
                                                      : tr("keine Fehler");
        sides << QString::fromStdString(SideName(side)) + QLatin1Char(' ') + errors;
    }
    return tr("Analyse fertig: %1").arg(sides.join(QStringLiteral(", ")));
}

void GameStudy::EndAnalysis() {
    // A run counts as finished only if nobody cancelled it and each position has its rating;
    // otherwise nothing is told.
    const bool finished = !cancelRequested_ && Analysis.Complete();
    ticket_ = 0;
    QProgressBar& gauge = *links_.Gauge;
    gauge.hide();
    gauge.setValue(0);
    gauge.setFormat(QStringLiteral("%p%"));
    gauge.setRange(0, 12);
    analysing_ = false;
    links_.SetBusy(false);
    UpdateMoveList();
    if (finished && links_.Tell)
        links_.Tell(FinishedText(Analysis.Summary(0), Analysis.Summary(kRowLength)));
    // Last, when the window is no longer Busy, since playing commands are refused until then.
    if (newGameAfter_) {
        newGameAfter_ = false;
        links_.NewGame();
    }
}

// Both parts share one side, created by whichever is toggled first.
StudySide& GameStudy::TheSide() {
    if (side_ == nullptr) {
        side_ = new StudySide(links_.Window, links_.AvailableArea);
        side_->OnResized = links_.KeepOnScreen;
    }
    return *side_;
}

void GameStudy::ToggleMoveList() {
    if (moves_ == nullptr) {
        moves_ = new MoveList;
        moves_->OnRowClicked = [this](int32_t index) { links_.StepTo(index); };
        moves_->OnClosed = [this] { ShowMoveList(false); };
        moves_->KeysToBoard = [this] { return links_.State.Carrying; };
        // Hold takes the list in hidden, so the first toggle always ends in showing it.
        TheSide().Hold(moves_, 0);
        graph_ = new GameGraph;
        graph_->OnPointClicked = [this](int32_t index) { links_.StepTo(index); };
        graph_->hide();
        moves_->HoldBelowRows(graph_);
    }
    ShowMoveList(!side_->Shows(moves_));
}

void GameStudy::ShowMoveList(bool shown) {
    moves_->FitToProgramSize();
    side_->ShowPart(moves_, shown);
    // Set here as well as by the click, because the list can also be closed through OnClosed.
    links_.MovesItem->setChecked(shown);
    UpdateMoveList();
    if (links_.SideChanged) links_.SideChanged();
}

void GameStudy::ToggleAnalysisPanel() {
    if (panel_ == nullptr) {
        // Created without a parent; the splitter of the side takes it over in Hold.
        panel_ = new AnalysisPanel(nullptr, links_.Searches);
        panel_->OnClosed = [this] { ShowAnalysisPanel(false); };
        TheSide().Hold(panel_, 1);
    }
    ShowAnalysisPanel(!side_->Shows(panel_));
}

void GameStudy::ShowAnalysisPanel(bool shown) {
    panel_->FitToProgramSize();
    side_->ShowPart(panel_, shown);
    links_.PanelItem->setChecked(shown);
    // After ShowPart, because the panel ignores positions while it is hidden.
    UpdateAnalysisPanel();
    if (links_.SideChanged) links_.SideChanged();
}

void GameStudy::ShowHistory() {
    UpdateMoveList();
    UpdateAnalysisPanel();
}

void GameStudy::FitToProgramSize() {
    if (moves_ != nullptr) moves_->FitToProgramSize();
    if (graph_ != nullptr) graph_->FitToProgramSize();
    if (panel_ != nullptr) panel_->FitToProgramSize();
    if (side_ != nullptr) side_->FitToProgramSize();
}

const GameAnalysis& GameStudy::ShownAnalysis() {
    // Verdicts only for the positions the history shown shares with the analysed game.
    if (links_.Lent && links_.Lent()) {
        // Follow drops what the lent history does not share, so it works on a fresh copy and the
        // game's own ratings survive.
        lentAnalysis_ = Analysis;
        lentAnalysis_.Follow(links_.Game);
        return lentAnalysis_;
    }
    Analysis.Follow(links_.Game);
    return Analysis;
}

void GameStudy::UpdateMoveList() {
    if (moves_ == nullptr || !side_->Shows(moves_)) {
        // The graph is updated even without the list, so that it is hidden too.
        UpdateGraph();
        return;
    }
    // UpdateGraph may fill lentAnalysis_ again, but with the same content in the same object, so
    // this reference stays good.
    const GameAnalysis& shown = ShownAnalysis();
    UpdateGraph();
    moves_->ShowHistory(links_.Game.History(), links_.State.HistoryIndex, links_.Game.StartMover(),
                        &shown);
    // The rows and the graph may have changed the height the list asks for.
    side_->FitToProgramSize();
}

void GameStudy::UpdateGraph() {
    if (graph_ == nullptr) return;
    // The graph goes with the move list, once the game has values to draw.
    const bool movesShown = side_->Shows(moves_);
    const GameAnalysis* analysis = movesShown ? &ShownAnalysis() : nullptr;
    const bool shown = analysis != nullptr && analysis->Rated() > 0;
    graph_->setVisible(shown);
    if (!shown) return;
    graph_->ShowGame(*analysis, links_.State.HistoryIndex);
    // Stored proofs are checked one by one against the history shown, and those beyond the rated
    // positions have no point in the graph to mark.
    for (const auto& [index, proof] : proofs_)
        if (ProofAt(index) != nullptr && index < analysis->Rated()) {
            const MasterPosition position = links_.Game.At(index);
            // A proof's value is the mover's, the graph's is red's: +4 with blue to move is passed
            // on as -4.
            graph_->ShowProof(index, position.moverOffset == 0 ? proof.value : -proof.value,
                              ProvenText(position, proof));
        }
}

void GameStudy::TakeProof(int32_t index, const SolverResult& result) {
    if (!result.solved) return;
    // Proofs of another game go; those of the positions this one shares with it stay.
    const std::vector<HistoryRecord>& history = links_.Game.History();
    // The length is compared first, since std::equal reads as many records from the history as
    // provenGame_ has.
    if (history.size() < provenGame_.size() || provenStart_ != links_.Game.StartMover() ||
        !std::equal(provenGame_.begin(), provenGame_.end(), history.begin()))
        proofs_.clear();
    // Stored before ShowHistory, whose updates ask ProofAt. The index must lie within this
    // history, because ProofAt reads index + 1 records of the copy.
    provenGame_ = history;
    provenStart_ = links_.Game.StartMover();
    proofs_[index] = result;
    ShowHistory();
}

const SolverResult* GameStudy::ProofAt(int32_t index) const {
    const auto found = proofs_.find(index);
    if (found == proofs_.end()) return nullptr;
    const std::vector<HistoryRecord>& history = links_.Game.History();
    // The position at an index rests on the records up to and including it: for index 3 the first
    // 4 must match. Moves played after it do not matter.
    const auto shared = static_cast<size_t>(index) + 1;
    if (provenStart_ != links_.Game.StartMover() || history.size() < shared ||
        !std::equal(provenGame_.begin(), provenGame_.begin() + static_cast<std::ptrdiff_t>(shared),
                    history.begin()))
        return nullptr;
    return &found->second;
}

void GameStudy::UpdateAnalysisPanel() {
    if (panel_ == nullptr || panel_->isHidden()) return;
    // An index past the end has no position to show, so the panel keeps what it has.
    if (links_.State.HistoryIndex >= static_cast<int32_t>(links_.Game.History().size())) return;
    // The position shown is the history's: its board, and the side to move by its index.
    const int32_t shown = links_.State.HistoryIndex;
    // The position goes first, then its proof. ShowPosition leaves the proof line as it was, so
    // the empty text below is what removes the proof of the position shown before.
    panel_->ShowPosition(links_.Game.At(shown), links_.Game.Before(shown));
    const SolverResult* proof = ProofAt(shown);
    panel_->ShowProof(proof != nullptr ? ProvenText(links_.Game.At(shown), *proof) : QString());
}

} // namespace grubix
