#pragma once
// "Spiel > Stellung beweisen": the solver proves the exact value of the position on the board
// on the search service, in the background, and its window shows the bounds in words as they
// narrow, the positions searched and the time. The command again, the window's button,
// Escape, "Neu" and closing the main window stop it; the answer is then the bounds proven so
// far. The result is told to a screen reader and handed on, so that the study side can mark
// the value as proven. While the proof runs the window is Busy, as during the analysis of a
// game: the playing commands are refused and the computer does not move.

#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/master/master_search.h"
#include "engine/master/solver.h"
#include "engine/records/game_positions.h"
#include "engine/rules/game_state.h"
#include "ui/search/search_service.h"

class QElapsedTimer;
class QTimer;
class QWidget;

namespace grubix {

class ProofWindow;

class PositionProof : public QObject {
    Q_OBJECT
  public:
    struct Links {
        QWidget* Window; // the proof's window stands beside it
        SearchService& Searches;
        const GameState& State;
        const GamePositions& Game;
        std::function<bool()> Engaged;            // playing commands are refused
        std::function<void(bool Busy)> SetBusy;   // the window's Busy while the proof runs
        std::function<void(const QString&)> Tell; // for a screen reader
        // A position of the game proven: its index in the history, and the result.
        std::function<void(int32_t Index, const SolverResult&)> Proven;
    };

    explicit PositionProof(Links links);
    ~PositionProof() override;
    PositionProof(const PositionProof&) = delete;
    PositionProof& operator=(const PositionProof&) = delete;

    // The menu command and its key: proves the position on the board, or stops the proof
    // that runs. Refused where playing commands are refused.
    void Command();
    bool Running() const { return ticket_ != 0; }
    // Stops a running proof (its answer follows); false when none runs.
    bool Stop();
    // What the last proof answered, in words; empty before.
    const QString& ResultText() const { return result_; }
    ProofWindow* Window() const;
    // The proof's window follows the program's size.
    void FitToProgramSize();

    // Solver threads (0: every core), its table of bounds in MiB, and its time (0: until
    // proven or stopped; the bounds reached are the answer when it runs out).
    int32_t Threads = 0;
    int64_t TableMegabytes = 256;
    double Seconds = 0;

  private:
    void Start();
    void TakeBounds(const SolverResult& bounds);
    void Finish(const SolverResult& result);
    void ShowClock();
    ProofWindow& TheWindow();
    void PlaceBelowWindow();

    Links links_;
    SearchService::Ticket ticket_ = 0;
    MasterPosition position_;
    int32_t index_ = 0; // the position's index in the history
    bool stopAsked_ = false;
    SolverResult last_; // the bounds last reported
    QString result_;
    QPointer<ProofWindow> window_;
    QTimer* clock_ = nullptr;
    std::unique_ptr<QElapsedTimer> started_;
};

} // namespace grubix
