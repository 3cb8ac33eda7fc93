#pragma once
// Studying a game: the move list ("Partieverlauf") with the verdicts of the analysis and,
// once positions are rated, the graph of the game ("Verlauf") below it; the whole game rated
// position by position on the search service ("Partie analysieren"), told to a screen reader
// when it is done; and the analysis panel ("Analyse") with the values of the position shown. While
// the analysis runs the window is Busy, so every playing command is refused as during the
// computer's search; Escape, "Neu" and closing the window cut it short.

#include <QObject>
#include <QRect>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/master/solver.h"
#include "engine/records/game_analysis.h"
#include "engine/records/game_positions.h"
#include "engine/records/history_record.h"
#include "engine/rules/game_state.h"
#include "ui/search/search_service.h"

class QAction;
class QMainWindow;
class QProgressBar;

namespace grubix {

class AnalysisPanel;
class GameGraph;
class MoveList;
class StudySide;

class GameStudy : public QObject {
    Q_OBJECT
  public:
    struct Links {
        QMainWindow* Window; // the study side lies on its right
        SearchService& Searches;
        const GameState& State;
        const GamePositions& Game; // the history, with the side to move in its first position
        QProgressBar* Gauge;
        QAction* MovesItem; // "Partieverlauf"
        QAction* PanelItem; // "Analyse"
        std::function<QRect()> AvailableArea;
        std::function<void()> KeepOnScreen;        // after the side widened or narrowed the window
        std::function<bool()> Engaged;             // playing commands are refused
        std::function<void(bool Busy)> SetBusy;    // the window's Busy while the analysis runs
        std::function<void(int32_t Index)> StepTo; // a row of the move list clicked
        std::function<void()> NewGame;             // "Neu" asked for during the analysis
        std::function<void(const QString& News)> Tell; // for a screen reader
        // A lesson or the puzzles borrow the game: the history shown is theirs, and the
        // analysis of the game waits unchanged for it to come back.
        std::function<bool()> Lent;
        std::function<void()> SideChanged; // the study side was shown or hidden
    };

    explicit GameStudy(Links links);
    ~GameStudy() override;

    // "Partie analysieren": refused where playing commands are refused and without a move.
    void AnalyseGame();
    bool Analysing() const { return analysing_; }
    // Ends a running analysis; with NewGameAfter, "Neu" follows.
    void CancelAnalysis(bool NewGameAfter = false);

    void ToggleMoveList();
    void ToggleAnalysisPanel();
    // The position shown or the history changed.
    void ShowHistory();
    // The side follows the window's size.
    void FitToProgramSize();

    MoveList* MoveListWindow() const { return moves_; }
    GameGraph* Graph() const { return graph_; }
    // "Analyse fertig: ROT 2 Fehler, BLAU 1 grober Fehler".
    static QString FinishedText(const SideSummary& red, const SideSummary& blue);
    AnalysisPanel* AnalysisWindow() const { return panel_; }
    // A position of the game proven ("Stellung beweisen"): the graph and the panel mark its
    // value as proven for as long as the game up to it stays as it is. Bounds are not kept.
    void TakeProof(int32_t index, const SolverResult& result);
    // The proof of the position `index` of the history shown, or null.
    const SolverResult* ProofAt(int32_t index) const;
    StudySide* Side() const { return side_; }

    GameAnalysis Analysis;
    // Positions searched per position of the game.
    int64_t NodesPerPosition = 1'000'000;

  private:
    void TakeRating(SearchService::Ticket ticket, const PositionRating& rating);
    void EndAnalysis();
    void UpdateMoveList();
    void UpdateGraph();
    void UpdateAnalysisPanel();
    // The analysis of the history shown: the game's own, or while the game is lent a copy
    // that keeps only what the history shown shares with it.
    const GameAnalysis& ShownAnalysis();
    StudySide& TheSide();
    void ShowMoveList(bool shown);
    void ShowAnalysisPanel(bool shown);

    Links links_;
    StudySide* side_ = nullptr;      // created with its first part
    MoveList* moves_ = nullptr;      // created when first shown
    GameGraph* graph_ = nullptr;     // created with the move list
    AnalysisPanel* panel_ = nullptr; // created when first shown
    GameAnalysis lentAnalysis_;      // ShownAnalysis while the game is lent
    // The proofs by index, of the game `provenGame_` (with its first mover).
    std::map<int32_t, SolverResult> proofs_;
    std::vector<HistoryRecord> provenGame_;
    int32_t provenStart_ = 0;
    bool analysing_ = false;
    bool cancelRequested_ = false;
    bool newGameAfter_ = false;
    SearchService::Ticket ticket_ = 0; // the rating request while it runs
};

} // namespace grubix
