// The end of a game: the remaining beans go to the side that can still move, with an
// animation, and the score is reported.

#include "engine/rules/game_end.h"
#include "ui/main_window/bounit.h"
#include "ui/narrator/narrator.h"
#include "ui/repetition/repetition_watch.h"

namespace grubix {

bool TForm1::CheckGameOver() {
    if (repetitions_->Ended()) return repetitions_->ShowResult();
    if (!MoverRowEmpty(State)) return false;
    // Pauses and message boxes let other handlers run; with Busy clear nothing else would
    // keep them from changing the position under the award.
    const bool wasFinishing = Finishing;
    Finishing = true;
    if (BeansLeftOnBoard(State)) {
        BoardChanged();
        Services.Boxes.Information(QString::fromStdString(StalemateMessage(State)));
        AnimateAward();
    }
    BoardChanged();
    const QString result = QString::fromStdString(ResultMessage(State));
    narrator_->TellResult(result);
    Services.Boxes.Information(result);
    Finishing = wasFinishing;
    return true;
}

void TForm1::AnimateAward() {
    for (int32_t pit = 1; pit <= 12; ++pit) {
        if (State.Board[pit] == 0) continue;
        BoardView->RingPit(pit, kYellow);
        Pause();
        RedrawSlot(AwardPit(State, pit));
        PlayCue("butt.wav", true);
        BoardView->ClearPit(pit);
    }
    BoardChanged();
}

} // namespace grubix
