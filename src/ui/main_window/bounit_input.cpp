// The board's mouse: sowing a move by hand with the carried beans following the pointer,
// the move hints shown while hovering, and the hint indicator's switch.

#include "engine/rules/rules.h"
#include "ui/dialogs/bounit2.h"
#include "ui/lessons/trial_lessons.h"
#include "ui/main_window/bounit.h"
#include "ui/main_window/search_depths.h"
#include "ui/narrator/narrator.h"
#include "ui/repetition/repetition_watch.h"
#include "ui/widgets/hint_face.h"

namespace grubix {

namespace {

bool IsPit(int32_t slot) {
    return slot >= 1 && slot <= kPitCount;
}

} // namespace

void TForm1::Image1MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int32_t X, int32_t Y) {
    // Any button counts, with any modifier keys.
    if (Occupied()) return;
    const int32_t pit = BoardView->PitAt(X, Y);
    if (pit == -1) return;
    // A lesson or a puzzle judges the pit chosen; its game is not played on.
    if (TrialLesson* trying = trials_->Trying()) {
        trying->TryPit(pit);
        return;
    }

    if (State.Carrying) {
        Carry->EraseCarrySprite();
        BoardChanged();
        if (State.CurrentPit == kPitCount) State.CurrentPit = 0;
        if (pit == State.CurrentPit + 1) {
            State.CurrentPit = pit;
            ++State.Board[pit];
            --State.BeansInHand;
        } else if (pit != State.StartPit) {
            // A wrong pit: the sprite stays hidden until the mouse moves again.
            return;
        } else {
            // The start pit when it is not the next one takes the whole move back.
            CancelMove();
            return;
        }
    } else {
        if (State.Board[pit] == 0) return;
        if (!InMoverRow(State, pit) || repetitions_->Ended()) return;
        // Takes away a hint's ring.
        if (IsPit(State.CurrentPit)) RedrawSlot(State.CurrentPit);
        State.SavedBoard = State.Board;
        State.BeansInHand = State.Board[pit];
        State.StartCount = State.Board[pit];
        State.Board[pit] = 0;
        State.CurrentPit = pit;
        State.StartPit = pit;
    }

    Carry->BuildCarrySprite(State.BeansInHand);
    PlayCue("steck.wav", false);
    RedrawSlot(pit);
    // After the redraw, so that the saved pixels show the pit's new state. The sprite itself
    // appears at the next mouse movement.
    Carry->SaveUnderSprite(X, Y);
    LastMouse = QPoint(X, Y);
    State.Carrying = true;
    if (State.BeansInHand != 0) return;

    State.Busy = true;
    TakeCaptures(State.CurrentPit);
    State.Busy = false;
    State.Carrying = false;
    EndTurn();
    if (CheckGameOver() || repetitions_->OfferEnd()) return;
    if (State.AutoAnswer) Think(false, State.Level);
}

void TForm1::CancelMove() {
    // The click on the start pit has taken these first steps already (again, they change
    // nothing); Escape comes here without a click.
    Carry->EraseCarrySprite();
    BoardChanged();
    if (State.CurrentPit == kPitCount) State.CurrentPit = 0;
    State.Board = State.SavedBoard;
    RedrawAllSlots();
    State.Carrying = false;
    narrator_->TellTurn(
        tr("Zug zurückgenommen, die Bohnen liegen wieder in Mulde %1. ").arg(State.StartPit));
}

void TForm1::Image1MouseMove(Qt::KeyboardModifiers, int32_t X, int32_t Y) {
    if (Occupied()) return;

    if (State.Carrying) {
        // Every move event redraws the sprite, also one at the same position.
        const PixelRect from = Carry->CarryRect;
        const int32_t dx = X - LastMouse.x();
        const int32_t dy = Y - LastMouse.y();
        const PixelRect to{from.left + dx, from.top + dy, from.right + dx, from.bottom + dy};
        Carry->MoveCarrySprite(from, to);
        LastMouse = QPoint(X, Y);
        Carry->CarryRect = to;
        BoardChanged();
        return;
    }
    if (!State.HintsOn) return;

    const int32_t pit = BoardView->PitAt(X, Y);
    if (pit == State.HoverPit) return;
    if (IsPit(State.CurrentPit)) RedrawSlot(State.CurrentPit);
    if (pit == -1 || State.Board[pit] == 0 || !InMoverRow(State, pit)) {
        if (State.HoverPit != 0) ShowIndicator(Image2);
        State.HoverPit = 0;
        return;
    }
    State.HoverPit = pit;
    const int32_t target = TargetPit(pit, State.Board[pit]);
    // The ring shows at once; the face only when the search has finished.
    BoardView->RingPit(target, kYellow);
    BoardChanged();
    State.CurrentPit = target;
    Think(true, kHintDepth);
    // The indicator may have been switched off while the search ran; a face would then
    // contradict the H it shows. A command taken while it ran (a step back, a pasted position,
    // the puzzles) may have given the move to the other side: the pit is then no longer one of
    // the ratings.
    if (!State.HintsOn || !InMoverRow(State, pit)) return;

    const HintFace face = RateHint(State.RootScore, pit - State.MoverOffset);
    narrator_->TellHint(pit, face);
    switch (face) {
    case HintFace::Beaming:
        ShowIndicator(Image3);
        break;
    case HintFace::Angry:
        ShowIndicator(Image4);
        break;
    case HintFace::Neutral:
        ShowIndicator(Image2);
        break;
    }
}

void TForm1::Image6Click() {
    // Works at any time, also during a search, an animation or a human move.
    State.HintsOn = !State.HintsOn;
    if (Form2 != nullptr) Form2->CheckBox2->setChecked(State.HintsOn);
    narrator_->Tell(State.HintsOn ? tr("Hinweise ein") : tr("Hinweise aus"));
    if (State.HintsOn) {
        ShowIndicator(Image2);
        return;
    }
    ShowIndicator(Image5);
    if (IsPit(State.CurrentPit)) RedrawSlot(State.CurrentPit);
}

} // namespace grubix
