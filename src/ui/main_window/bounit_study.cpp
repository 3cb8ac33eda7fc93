// Studying a game: the whole game rated position by position in a thread of its own while
// the window keeps processing its messages, and the verdicts handed to the move list. While the
// analysis runs the window is Busy, so every playing command is refused as during the computer's
// search; Escape, "Neu" and closing the window cut it short.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressBar>
#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

#include "display/sound_cues.h"
#include "engine/rules/rules.h"
#include "ui/main_window/bounit.h"
#include "ui/main_window/study_state.h"
#include "ui/widgets/analysis_panel.h"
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

    // The positions are rated in a thread of its own on copies of them; this thread only
    // processes window messages and takes each rating as it comes.
    std::vector<MasterPosition> positions;
    for (int32_t index = 0; index < study.Analysis.Positions(); ++index)
        positions.push_back(study.Analysis.PositionAt(index));
    std::mutex mutex;
    std::deque<PositionRating> rated;
    bool finished = false;
    std::atomic<bool> stop{false};
    auto wake = [this] {
        QMetaObject::invokeMethod(
            this, [] {}, Qt::QueuedConnection);
    };
    std::thread worker([&, first = study.Analysis.Rated(), nodes = study.NodesPerPosition] {
        const RatingBudget budget{nodes, tables, [&stop] { return !stop; }};
        for (size_t index = static_cast<size_t>(first); index < positions.size(); ++index) {
            const std::vector<MasterPosition> before(positions.begin(), positions.begin() + index);
            std::optional<PositionRating> rating = RatePosition(positions[index], before, budget);
            if (!rating) break;
            std::lock_guard lock(mutex);
            rated.push_back(std::move(*rating));
            wake();
        }
        std::lock_guard lock(mutex);
        finished = true;
        wake();
    });

    QElapsedTimer sinceMessages;
    sinceMessages.start();
    for (bool done = false; !done;) {
        study.LongestPauseMs = std::max<int64_t>(study.LongestPauseMs, sinceMessages.elapsed());
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        sinceMessages.restart();
        if (study.CancelRequested) stop = true;
        std::deque<PositionRating> arrived;
        {
            std::lock_guard lock(mutex);
            arrived.swap(rated);
            done = finished;
        }
        if (arrived.empty() || stop) continue;
        for (PositionRating& rating : arrived)
            study.Analysis.Add(std::move(rating));
        Gauge1->setValue(study.Analysis.Rated());
        UpdateMoveList();
    }
    worker.join();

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
        Panel = new AnalysisPanel(this);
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
    Panel->ShowPosition(shown, std::move(before), Study().Tables());
}

} // namespace grubix
