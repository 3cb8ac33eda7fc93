// Guards the settings command (guard, modal dialog, settings taken over only on "OK", the
// indicator and the whole board redrawn) and the about command (a fresh modal box each
// time, released after it, also while the computer moves).

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <functional>

#include "board_mouse.h"
#include "modal_driver.h"
#include "ui/dialogs/about.h"
#include "ui/dialogs/bounit2.h"

namespace grubix::testing {
namespace {

class DialogCommandsTest : public BoardMouseTest {
  protected:
    TForm2 form2;

    void SetUp() override {
        OpenShown();
        window->Form2 = &form2;
    }

    bool Shows(const char* store) {
        return window->findChild<QLabel*>("Image6")->pixmap().toImage() ==
               window->findChild<QLabel*>(store)->pixmap().toImage();
    }

    // Opens the settings and lets act work in the shown dialog.
    void Settings(std::function<void(TForm2*)> act) {
        WhenModal<TForm2>(act);
        window->BitBtn3Click();
    }
};

void Type(NumberField* field, const QString& text) {
    field->setFocus();
    QLineEdit* edit = field->findChild<QLineEdit*>();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

TEST_F(DialogCommandsTest, OnlyOkTakesTheSettingsOver) {
    // Abbruch and the close box keep the game's settings; the dialog keeps the edits.
    Settings([](TForm2* d) {
        d->CheckBox3->setChecked(false);
        QTest::mouseClick(d->Button2, Qt::LeftButton);
    });
    EXPECT_TRUE(game().SoundOn);
    Settings([](TForm2* d) {
        EXPECT_FALSE(d->CheckBox3->isChecked());
        d->CheckBox1->setChecked(false);
        d->close();
    });
    EXPECT_TRUE(game().SoundOn);
    EXPECT_TRUE(game().AutoAnswer);

    Settings([](TForm2* d) {
        d->CheckBox2->setChecked(true);
        Type(d->SpinEdit1, "30");
        Type(d->SpinEdit2, "");
        QTest::mouseClick(d->Button1, Qt::LeftButton);
    });
    EXPECT_FALSE(game().SoundOn);
    EXPECT_FALSE(game().AutoAnswer);
    EXPECT_TRUE(game().HintsOn);
    EXPECT_EQ(game().NumberThreshold, 22);
    EXPECT_EQ(game().MoveDelay, 1);
    EXPECT_TRUE(Shows("Image2"));
}

TEST_F(DialogCommandsTest, OkRedrawsTheWholeBoardWithTheNewThreshold) {
    SetPosition({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 6, 0});
    window->Image6Click();
    MoveTo(At(4)); // a hint: target ring and face
    window->Display().RingPit(11, kRed);
    ASSERT_NE(Rings(), "");
    Settings([](TForm2* d) {
        Type(d->SpinEdit1, "3");
        QTest::mouseClick(d->Button1, Qt::LeftButton);
    });
    EXPECT_EQ(game().NumberThreshold, 3);
    EXPECT_EQ(Rings(), "");
    EXPECT_TRUE(Shows("Image2"));
    // The same board drawn afresh on a second display with threshold 3.
    GameState fresh = game();
    BoardDisplay reference(fresh, QImage(":/images/board.png"));
    reference.InitBoardDisplay();
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
        reference.RedrawSlot(slot);
    EXPECT_EQ(Picture(), reference.BoardPicture.Image());
}

// Counts its showings and answers OK at once, so a showing that should not happen shows in
// the settings without holding the test.
class CountingForm2 : public TForm2 {
  public:
    int Showings = 0;
    int exec() override {
        ++Showings;
        return QDialog::Accepted;
    }
};

// The command can arrive from inside the dialog's own showing (a key, a nested handler).
TEST_F(DialogCommandsTest, RefusedWhileItsDialogShows) {
    CountingForm2 dialog;
    window->Form2 = &dialog;
    dialog.show();
    window->BitBtn3Click();
    EXPECT_EQ(dialog.Showings, 0);
    dialog.hide();
    window->Form2 = &form2;
}

TEST_F(DialogCommandsTest, RefusedWhileBusyCarryingOrCountingOut) {
    using Command = std::function<void()>;
    struct Case {
        const char* name;
        std::function<void(const Command&)> during;
    };
    const Case cases[] = {
        {"busy",
         [this](const Command& command) {
             game().Busy = true;
             command();
             game().Busy = false;
         }},
        // Red cannot move: the award runs with Busy clear and lets the command in at its
        // messages and pauses.
        {"during the award",
         [this](const Command& command) {
             SetPosition({30, 0, 0, 0, 0, 0, 0, 2, 3, 4, 5, 4, 4, 20});
             window->OnPause = command;
             boxes.OnShow = [command](const BoxCall&) { command(); };
             window->BitBtn6Click();
             window->OnPause = nullptr;
             boxes.OnShow = nullptr;
         }},
        {"carrying",
         [this](const Command& command) {
             window->NewGame();
             Click(1);
             command();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingForm2 dialog;
        dialog.CheckBox3->setChecked(false);
        window->Form2 = &dialog;
        c.during([this] { window->BitBtn3Click(); });
        EXPECT_EQ(dialog.Showings, 0);
        EXPECT_TRUE(game().SoundOn);
        window->Form2 = &form2;
    }
    // The same command when nothing runs.
    game().Carrying = false;
    CountingForm2 dialog;
    dialog.CheckBox3->setChecked(false);
    window->Form2 = &dialog;
    window->BitBtn3Click();
    EXPECT_EQ(dialog.Showings, 1);
    EXPECT_FALSE(game().SoundOn);
    window->Form2 = &form2;
}

TEST_F(DialogCommandsTest, AFreshAboutBoxEachTimeReleasedAfterwards) {
    for (bool byCloseBox : {false, true}) {
        SCOPED_TRACE(byCloseBox ? "close box" : "OK");
        QPointer<TAboutBox> shown;
        WhenModal<TAboutBox>([&](TAboutBox* box) {
            shown = box;
            if (byCloseBox)
                box->close();
            else
                QTest::mouseClick(box->Button1, Qt::LeftButton);
        });
        window->Programminfor1Click();
        EXPECT_TRUE(shown.isNull()); // released when the showing ended
    }
}

TEST_F(DialogCommandsTest, AboutHoldsTheComputerMoveUntilClosed) {
    SetLevel(1);
    int pauses = 0;
    bool busyWhileOpen = false;
    window->OnPause = [&] {
        if (++pauses != 2) return;
        WhenModal<TAboutBox>([&](TAboutBox* box) {
            busyWhileOpen = game().Busy;
            box->close();
        });
        window->Programminfor1Click();
    };
    window->BitBtn6Click();
    EXPECT_TRUE(busyWhileOpen);
    EXPECT_GT(pauses, 2);
    EXPECT_EQ(game().MoverOffset, 6);
    EXPECT_EQ(window->History().size(), 2u);
}

} // namespace
} // namespace grubix::testing
