// The computer's turn: the search with its progress gauge, the choice and the animated move,
// and the animated capture chain that ends every move.

#include <QCoreApplication>
#include <QProgressBar>

#include "engine/rules/rules.h"
#include "engine/search/move_choice.h"
#include "engine/search/search.h"
#include "ui/lessons/trial_lessons.h"
#include "ui/main_window/bounit.h"
#include "ui/main_window/search_depths.h"
#include "ui/master/master_level.h"
#include "ui/repetition/repetition_watch.h"

namespace grubix {

void TForm1::Think(bool HintOnly, int32_t SearchDepth) {
    if (Engaged()) return;
    if (!HintOnly) {
        if (State.HintsOn) ShowIndicator(Image2);
        if (CheckGameOver()) return;
    }
    SearchSetUp(State, SearchDepth);
    QPalette colours = Gauge1->palette();
    colours.setColor(QPalette::Highlight, State.MoverOffset == 0 ? kRed : kBlue);
    Gauge1->setPalette(colours);
    Gauge1->setVisible(!HintOnly);
    Gauge1->setValue(1);
    State.Busy = true;
    // Hints always come from the level's search; the master chooses only moves, on the search
    // service, and its move comes back to PlayMasterMove with the window still Busy.
    if (!HintOnly && master_->On()) {
        master_->Choose(MasterPositionOf(State), Positions.Before(State.HistoryIndex));
        return;
    }
    Search(State, [this](int32_t k) {
        QCoreApplication::processEvents();
        Gauge1->setValue(2 * k);
    });
    Gauge1->setValue(0);
    Gauge1->hide();
    if (HintOnly) {
        State.Busy = false;
        return;
    }
    ChooseMove(State, Services.Random);
    PlayComputerMove();
    State.Busy = false;
}

void TForm1::PlayMasterMove(int32_t Pit) {
    State.StartPit = Pit;
    Gauge1->setValue(0);
    Gauge1->hide();
    PlayComputerMove();
    State.Busy = false;
}

void TForm1::PlayComputerMove() {
    BoardDisplay& view = *BoardView;
    State.StartCount = State.Board[State.StartPit];
    PlayCue("zieh.wav", false);
    view.RingPit(State.StartPit, kRed);
    State.CurrentPit = TargetPit(State.StartPit, State.Board[State.StartPit]);
    Pause();
    view.RingPit(State.CurrentPit, kYellow);
    Pause();
    const int32_t beans = State.Board[State.StartPit];
    State.Board[State.StartPit] = 0;
    view.ClearPit(State.StartPit);
    if (State.StartPit == State.CurrentPit) view.RingPit(State.CurrentPit, kYellow);
    int32_t pit = State.StartPit;
    for (int32_t sown = 0; sown < beans; ++sown) {
        pit = NextPit(pit);
        view.RingPit(pit, kRed);
        Pause();
        ++State.Board[pit];
        view.RedrawSlot(pit);
        if (pit == State.CurrentPit) view.RingPit(pit, kYellow);
        PlayCue("zieh.wav", false);
    }
    RedrawSlot(State.CurrentPit);
    TakeCaptures(pit);
    EndTurn();
    trials_->ComputerMoved();
    if (!CheckGameOver()) repetitions_->OfferEnd();
}

void TForm1::TakeCaptures(int32_t Pit) {
    while (IsCaptureCount(State.Board[Pit])) {
        State.Board[State.MoverStore] += State.Board[Pit];
        State.Board[Pit] = 0;
        BoardView->RingPit(Pit, kYellow);
        Pause();
        BoardView->ClearPit(Pit);
        PlayCue("butt.wav", true);
        Pit = PreviousPit(Pit);
        RedrawSlot(State.MoverStore);
    }
}

void TForm1::BitBtn6Click() {
    if (State.Carrying) return;
    if (State.Busy) {
        State.MaxDepth = kComputerMoveRepeatedDepth;
        master_->Stop();
        return;
    }
    // Think refuses while the end of a game is counted out.
    Think(false, State.Level);
}

} // namespace grubix
