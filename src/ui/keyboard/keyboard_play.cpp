#include "ui/keyboard/keyboard_play.h"

#include "engine/rules/rules.h"
#include "ui/narrator/narrator.h"

namespace grubix {

namespace {

// Where the beans carried by keys are shown, from the centre of the pit the next bean goes
// to: below it, clear of its beans (in Red's row the sprite's own beans stay inside the
// picture; in Blue's row it lies in the gap between the rows).
const QPoint kCarryBesidePit(0, 45);

} // namespace

void KeyboardPlay::PitKey(int32_t Number) {
    const int32_t pit = links_.State.MoverOffset + Number;
    // Before a pick-up the mouse would have rested on the pit: with hints on, it is rated.
    if (!links_.State.Carrying) HoverPit(pit);
    ClickPit(pit);
}

void KeyboardPlay::RateKey(int32_t Number) {
    // While beans are carried the pointer moves the beans and rates nothing.
    if (links_.State.Carrying) return;
    HoverPit(links_.State.MoverOffset + Number);
}

void KeyboardPlay::DropKey() {
    if (!links_.State.Carrying) return;
    // After pit 12 the next pit is 1; a wrong click may have left 0 for 12 already.
    ClickPit(links_.State.CurrentPit % kPitCount + 1);
}

void KeyboardPlay::DropAllKey() {
    while (links_.State.Carrying && !links_.Occupied()) {
        const int32_t inHand = links_.State.BeansInHand;
        DropKey();
        if (links_.State.Carrying && links_.State.BeansInHand == inHand) return;
    }
}

void KeyboardPlay::CancelKey() {
    if (links_.Analysing()) {
        links_.CancelAnalysis();
        return;
    }
    if (links_.Occupied() || !links_.State.Carrying) return;
    links_.CancelMove();
}

void KeyboardPlay::ClickPit(int32_t Pit) {
    const QPoint centre = links_.PitCentre(Pit);
    links_.Click(centre.x(), centre.y());
    ShowCarryAtNextPit();
}

void KeyboardPlay::HoverPit(int32_t Pit) {
    const QPoint centre = links_.PitCentre(Pit);
    links_.Hover(centre.x(), centre.y());
}

void KeyboardPlay::ShowCarryAtNextPit() {
    if (!links_.State.Carrying || links_.Occupied()) return;
    // Just below the pit, so that the beans in hand do not hide the beans already in it.
    const QPoint below =
        links_.PitCentre(links_.State.CurrentPit % kPitCount + 1) + kCarryBesidePit;
    links_.Hover(below.x(), below.y());
    links_.Voice.TellCarry();
}

} // namespace grubix
