// Guards the set-up dialog's picture of the board: each field lies where its slot lies on the
// board, so that beans typed into the field under the board's pit 1 end up in pit 1.

#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <string>

#include "modal_driver.h"
#include "ui/dialogs/position_set_up_dialog.h"
#include "window_fixture.h"

namespace grubix::testing {
namespace {

class SetUpDialogLayoutTest : public WindowTest {};

int Sign(int value) {
    return (value > 0) - (value < 0);
}

// Of any two slots, the one further left (or higher up) on the board is further left (or
// higher up) in the dialog; the stores share their column, as on the board.
TEST_F(SetUpDialogLayoutTest, EveryFieldLiesWhereItsSlotLiesOnTheBoard) {
    Open();
    PositionSetUpDialog dialog(StandardStart(), boxes);
    dialog.show();
    const auto field = [&dialog](int32_t slot) { return dialog.Field(slot)->geometry().center(); };
    const auto pit = [this](int32_t slot) { return window->Display().PitPos[slot]; };
    std::string misplaced;
    for (int32_t a = 0; a < kSlotCount; ++a)
        for (int32_t b = a + 1; b < kSlotCount; ++b)
            if (Sign(field(a).x() - field(b).x()) != Sign(pit(a).x() - pit(b).x()) ||
                Sign(field(a).y() - field(b).y()) != Sign(pit(a).y() - pit(b).y()))
                misplaced += " " + std::to_string(a) + "/" + std::to_string(b);
    EXPECT_EQ(misplaced, "") << "pairs of slots placed otherwise than on the board";
}

// The pit at the right end of the lower row, where the board draws Red's pit 1: with the fields
// in that place, of the twelve pits, the one furthest down and then furthest right.
int32_t LowerRight(const std::function<QPoint(int32_t)>& at, bool right) {
    int32_t found = 1;
    for (int32_t slot = 2; slot <= kPitCount; ++slot) {
        const QPoint here = at(slot);
        const QPoint best = at(found);
        if (here.y() > best.y() ||
            (here.y() == best.y() && (right ? here.x() > best.x() : here.x() < best.x())))
            found = slot;
    }
    return found;
}

// Beans typed into the fields at the ends of the lower row are drawn in the pits at the ends
// of the board's lower row once the dialog is accepted.
TEST_F(SetUpDialogLayoutTest, BeansTypedUnderPitOneLandInPitOne) {
    Open();
    game().AutoAnswer = false;
    const auto pit = [this](int32_t slot) { return window->Display().PitPos[slot]; };
    ASSERT_EQ(LowerRight(pit, true), 1);
    ASSERT_EQ(LowerRight(pit, false), 6);
    WhenModal<PositionSetUpDialog>([](PositionSetUpDialog* dialog) {
        const auto field = [dialog](int32_t slot) {
            return dialog->Field(slot)->geometry().center();
        };
        dialog->Field(LowerRight(field, true))->setText(QStringLiteral("8"));
        dialog->Field(LowerRight(field, false))->setText(QStringLiteral("4"));
        dialog->OkButton()->click();
        if (dialog->isVisible()) dialog->CancelButton()->click();
    });
    window->Press("Stellungaufbauen1");
    EXPECT_EQ(game().Board[1], 8);
    EXPECT_EQ(Shown(1), 8);
    EXPECT_EQ(game().Board[6], 4);
    EXPECT_EQ(Shown(6), 4);
}

} // namespace
} // namespace grubix::testing
