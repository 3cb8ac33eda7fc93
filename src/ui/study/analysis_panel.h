#pragma once
// The analysis panel: the lower part of the study side beside the board; it shows, for the position
// on the board, the six moves of the side to move with their values (best first), the final score
// expected under best play, the line of best play, and whether that is exact (a finished game, the
// endgame tables, or every line searched to its end). Its searches run on the search service in the
// background, and only while it is shown.

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/master/master_search.h"
#include "ui/search/search_service.h"

class QLabel;
class QTreeWidget;

namespace grubix {

class AnalysisPanel : public QWidget {
    Q_OBJECT
  public:
    AnalysisPanel(QWidget* owner, SearchService& searches);
    ~AnalysisPanel() override;

    // Shows `position` (with the game before it, for repetitions) and starts its search;
    // nothing happens while the panel is hidden or when the position is already shown.
    void ShowPosition(const MasterPosition& position, std::vector<MasterPosition> before);
    // The position shown was proven ("Stellung beweisen"): `proof` in words below the values,
    // marked as proven; empty: no proof, no line.
    void ShowProof(const QString& proof);
    QString ProofText() const;
    // Columns and list at the program's size.
    void FitToProgramSize();
    QSize sizeHint() const override;
    void setVisible(bool visible) override;

    struct Budget {
        int32_t milliseconds = 2000; // per position; 0: no time limit
        int64_t nodes = 0;           // per position; 0: no limit
    };
    Budget SearchBudget;

    // What the panel shows, for tests and screen readers.
    QStringList MoveTexts() const; // "Mulde 3: +4", best first
    QString ScoreText() const;     // the expected final score
    QString LineText() const;      // the line of best play
    QString ExactText() const;     // "exakt" or how deep the search looked
    bool Searching() const;
    // The last answer shown, if any.
    const MasterResult* Result() const { return shownResult_ ? &*shownResult_ : nullptr; }

    std::function<void()> OnClosed; // closed other than by its menu item

  protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void ShowResult(const MasterResult& result);
    void ShowWaiting();

    void StopSearch();
    // Stops the search and drops the position and its answer.
    void Forget();

    SearchService& searches_;
    SearchService::Ticket ticket_ = 0; // the search of the position shown, while it runs
    std::optional<MasterPosition> position_;
    std::optional<MasterResult> shownResult_;
    QLabel* mover_ = nullptr;
    QTreeWidget* moves_ = nullptr;
    QLabel* score_ = nullptr;
    QLabel* line_ = nullptr;
    QLabel* exact_ = nullptr;
    QLabel* proven_ = nullptr; // hidden without a proof
};

} // namespace grubix
