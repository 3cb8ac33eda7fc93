// The master level: a checkable item in the options menu; while it is on, the computer's
// moves come from the master search, which lets the window process its messages in slices of
// a few milliseconds. Its endgame tables are read next to the program file on a thread of
// their own, the first time the level is switched on.

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QSlider>
#include <algorithm>

#include "display/sound_cues.h"
#include "engine/master_search.h"
#include "engine/rules.h"
#include "ui/main_window/bounit.h"
#include "ui/search/search_service.h"

namespace grubix {

void TForm1::Meisterstufe1Click() {
    MasterOn = Meisterstufe1->isChecked();
    if (MasterOn) {
        searches_->LoadTables();
    } else {
        StopMaster();
    }
    ShowLevel();
}

void TForm1::SetMasterBudget(int32_t Milliseconds, int64_t Positions) {
    MasterMilliseconds = Milliseconds;
    MasterPositions = Positions;
}

void TForm1::ShowLevel() {
    // The levels do not apply to the master: the track bar gives its place to the longer
    // label and comes back with its level unchanged when the master level is switched off.
    TrackBar1->setVisible(!MasterOn);
    Label1->setText(MasterOn ? tr("Spielstufe: Meister") : tr("Spielstufe: %1").arg(State.Level));
    Label1->adjustSize();
}

void TForm1::MasterChoose() {
    MasterOptions options;
    options.milliseconds = MasterMilliseconds;
    options.nodes = MasterPositions;
    options.table = searches_->Tables();
    // The positions of the game so far, the side that opened to move in the first.
    for (int32_t i = 0; i < State.HistoryIndex && i < static_cast<int32_t>(HistoryList.size()); ++i)
        options.history.push_back({HistoryList[i].Board, MoverOffsetOfPosition(i, StartMover)});
    MasterStop = false;
    QElapsedTimer clock;
    clock.start();
    options.hook = [&] {
        QCoreApplication::processEvents();
        if (MasterMilliseconds > 0)
            Gauge1->setValue(static_cast<int>(std::min<qint64>(
                Gauge1->maximum(), clock.elapsed() * Gauge1->maximum() / MasterMilliseconds)));
        return !MasterStop;
    };
    const MasterResult result = MasterSearch(MasterPositionOf(State), options);
    MasterStop = false;
    State.StartPit = result.pit;
}

} // namespace grubix
