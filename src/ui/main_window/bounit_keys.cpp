// Playing without a mouse. Every key stands for a click on the board, the mouse resting on a
// pit, or a command, and calls that handler with its guards; nothing is decided here twice.

#include <QSlider>

#include "engine/rules.h"
#include "ui/main_window/bounit.h"
#include "ui/study/game_study.h"
#include "ui/widgets/board_image.h"

namespace grubix {

namespace {

// Where the beans carried by keys are shown, from the centre of the pit the next bean goes
// to: below it, clear of its beans (in Red's row the sprite's own beans stay inside the
// picture; in Blue's row it lies in the gap between the rows).
const QPoint kCarryBesidePit(0, 45);

} // namespace

void TForm1::FocusBoard() {
    // The board, not the track bar, holds the focus from the start, so that stray arrow keys
    // leave the level alone; Tab leads to the track bar, whose keys then change the level.
    Image1->setFocusPolicy(Qt::StrongFocus);
    setTabOrder(Image1, TrackBar1);
    Image1->setFocus();
}

void TForm1::PitKey(int32_t Number) {
    const int32_t pit = State.MoverOffset + Number;
    // Before a pick-up the mouse would have rested on the pit: with hints on, it is rated.
    if (!State.Carrying) HoverPitByKey(pit);
    ClickPitByKey(pit);
}

void TForm1::RateKey(int32_t Number) {
    // While beans are carried the pointer moves the beans and rates nothing.
    if (State.Carrying) return;
    HoverPitByKey(State.MoverOffset + Number);
}

void TForm1::DropKey() {
    if (!State.Carrying) return;
    // After pit 12 the next pit is 1; a wrong click may have left 0 for 12 already.
    ClickPitByKey(State.CurrentPit % kPitCount + 1);
}

void TForm1::DropAllKey() {
    while (State.Carrying && !Occupied()) {
        const int32_t inHand = State.BeansInHand;
        DropKey();
        if (State.Carrying && State.BeansInHand == inHand) return;
    }
}

void TForm1::CancelKey() {
    if (IsAnalysing()) {
        Study_->CancelAnalysis();
        return;
    }
    if (Occupied() || !State.Carrying) return;
    Carry->EraseCarrySprite();
    BoardChanged();
    // As a click on the start pit: it turns 12 into 0 before it cancels.
    if (State.CurrentPit == kPitCount) State.CurrentPit = 0;
    CancelMove();
}

void TForm1::ClickPitByKey(int32_t Pit) {
    const QPoint centre = BoardView->PitPos[Pit];
    Image1MouseUp(Qt::NoButton, Qt::NoModifier, centre.x(), centre.y());
    ShowCarryAtNextPit();
}

void TForm1::HoverPitByKey(int32_t Pit) {
    const QPoint centre = BoardView->PitPos[Pit];
    Image1MouseMove(Qt::NoModifier, centre.x(), centre.y());
}

void TForm1::ShowCarryAtNextPit() {
    if (!State.Carrying || Occupied()) return;
    // Just below the pit, so that the beans in hand do not hide the beans already in it.
    const QPoint below = BoardView->PitPos[State.CurrentPit % kPitCount + 1] + kCarryBesidePit;
    Image1MouseMove(Qt::NoModifier, below.x(), below.y());
    TellCarry();
}

} // namespace grubix
