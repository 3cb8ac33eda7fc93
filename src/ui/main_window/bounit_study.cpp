// Studying a game: the whole game rated position by position with the window kept
// responsive, and the verdicts handed to the move list. While the analysis runs the window
// is Busy, so every playing command is refused as during the computer's search; Escape, "Neu"
// and closing the window cut it short.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressBar>

#include "display/sound_cues.h"
#include "ui/main_window/bounit.h"
#include "ui/main_window/study_state.h"
#include "ui/widgets/move_list.h"

namespace grubix {

StudyState& TForm1::Study() {
    if (!Studies) {
        const QString directory =
            Services.ProgramDir.isEmpty() ? ProgramDirectory() : Services.ProgramDir;
        Studies = std::make_unique<StudyState>(directory);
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
}

void TForm1::Partieanalysieren1Click() {
    if (State.Busy || State.Carrying || Finishing || HistoryList.size() <= 1) return;
    StudyState& study = Study();
    study.Analysis.Follow(HistoryList, StartMover);
    const EndgameTable* tables = study.Tables();
    if (MovesWindow == nullptr || !MovesWindow->isVisible()) Partieverlauf1Click();

    State.Busy = true;
    study.Analysing = true;
    study.CancelRequested = false;
    study.NewGameAfter = false;
    study.LongestPauseMs = 0;
    Gauge1->setRange(0, study.Analysis.Positions());
    Gauge1->setFormat(QStringLiteral("%v/%m"));
    Gauge1->setValue(study.Analysis.Rated());
    Gauge1->show();

    QElapsedTimer sinceMessages;
    sinceMessages.start();
    auto breathe = [&] {
        study.LongestPauseMs = std::max<int64_t>(study.LongestPauseMs, sinceMessages.elapsed());
        QCoreApplication::processEvents();
        sinceMessages.restart();
        return !study.CancelRequested;
    };
    const RatingBudget budget{study.NodesPerPosition, tables, breathe};
    while (breathe() && study.Analysis.RateNext(budget)) {
        Gauge1->setValue(study.Analysis.Rated());
        UpdateMoveList();
    }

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

} // namespace grubix
