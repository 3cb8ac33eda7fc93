// Guards the master level in the window: its menu item and key, the label and the track bar
// that show it, computer moves chosen by the master while hints keep the level's search, and
// the commands that reach the window while the master thinks.

#include <QAction>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include "ui/master/master_level.h"
#include "window_fixture.h"

namespace grubix::testing {
namespace {

class MasterLevelTest : public WindowTest {
  protected:
    QAction* Item() { return window->findChild<QAction*>("Meisterstufe1"); }
    QString Label() { return window->findChild<QLabel*>("Label1")->text(); }
    QSlider* TrackBar() { return window->findChild<QSlider*>("TrackBar1"); }

    // The master searches on the search service; the window goes on until its move is played.
    void ComputerMove() {
        window->BitBtn6Click();
        EXPECT_TRUE(game().Busy) << "Busy until the master's move comes back";
        EXPECT_TRUE(QTest::qWaitFor([this] { return !game().Busy; }, 60000));
    }

    void SwitchOn() {
        Item()->trigger();
        ASSERT_TRUE(window->Master().On());
    }
};

TEST_F(MasterLevelTest, SwitchingOnAndOffShowsTheLevel) {
    Open();
    window->show();
    SetLevel(8);
    ASSERT_NE(Item(), nullptr);
    EXPECT_TRUE(Item()->isCheckable());
    EXPECT_FALSE(Item()->isChecked()) << "off at start-up";
    EXPECT_EQ(Item()->text(), "&Meisterstufe");
    EXPECT_EQ(Item()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));

    SwitchOn();
    EXPECT_TRUE(Item()->isChecked());
    EXPECT_EQ(Label(), "Spielstufe: Meister");
    EXPECT_FALSE(TrackBar()->isVisible()) << "the levels do not apply";
    EXPECT_EQ(game().Level, 8);

    Item()->trigger();
    EXPECT_FALSE(window->Master().On());
    EXPECT_EQ(Label(), "Spielstufe: 8");
    EXPECT_TRUE(TrackBar()->isVisible());
    EXPECT_EQ(TrackBar()->value(), 8);
}

// The master's move is played like every computer move: the same cues, one history entry.
TEST_F(MasterLevelTest, TheComputersMoveComesFromTheMaster) {
    Open();
    SwitchOn();
    window->Master().SetBudget(0, 20000);
    // Red to move: pit 6 sows into pit 7 (one bean) and captures 2, which leaves Blue
    // without a bean and wins; pit 5 captures as much but lets Blue go on. Level 1 rates the
    // two alike, the master sees the end of the game.
    SetPosition({33, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 35});
    SetLevel(1);
    random.Fallback = 0.9; // the level would keep pit 5 of the two it rates alike
    ComputerMove();
    ASSERT_EQ(window->History().size(), 2u);
    EXPECT_EQ(window->History().back().StartPit, 6);
    EXPECT_EQ(game().Board[kRedStore], 35 + 2);
    EXPECT_FALSE(game().Busy);
    EXPECT_EQ(std::count(log.begin(), log.end(), "zieh.wav"), 2) << "the move and its bean";
}

TEST_F(MasterLevelTest, HintsKeepTheLevelsSearch) {
    Open();
    SwitchOn();
    window->Master().SetBudget(0, 20000);
    window->Think(true, 6);
    EXPECT_EQ(game().RootScore, (std::array<int32_t, 7>{0, 0, 0, -2, -2, -2, -4}));
    EXPECT_EQ(window->History().size(), 1u) << "a hint plays nothing";
}

// While the master thinks (without a budget it would think for a very long time) the window
// goes on; closing, quitting, the computer-move command and switching the
// level off each end the search, and the best move found so far is played. A new game is
// refused, as during every search.
TEST_F(MasterLevelTest, CommandsDuringTheMastersSearch) {
    enum class Command { kClose, kQuit, kComputerMove, kSwitchOff };
    for (Command command :
         {Command::kClose, Command::kQuit, Command::kComputerMove, Command::kSwitchOff}) {
        Open();
        window->show();
        SwitchOn();
        window->Master().SetBudget(0, 0);
        game().SoundOn = false;
        bool closed = true;
        bool ranDuringSearch = false;
        QTimer::singleShot(0, window.get(), [&] {
            ranDuringSearch = game().Busy;
            window->findChild<QAction*>("Neu1")->trigger();
            switch (command) {
            case Command::kClose:
                closed = window->close();
                break;
            case Command::kQuit:
                window->BitBtn7Click();
                break;
            case Command::kComputerMove:
                window->BitBtn6Click();
                break;
            case Command::kSwitchOff:
                Item()->trigger();
                break;
            }
        });
        ComputerMove();
        EXPECT_TRUE(ranDuringSearch);
        EXPECT_EQ(Questions(), 0) << "no new game during a search";
        EXPECT_EQ(window->History().size(), 2u) << "the move is played";
        EXPECT_FALSE(game().Busy);
        EXPECT_EQ(BeansOnBoard(), 72);
        if (command == Command::kClose) {
            EXPECT_FALSE(closed);
        }
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->Master().On(), command != Command::kSwitchOff);
        // A new master search starts afresh after a stopped one.
        if (command != Command::kSwitchOff) {
            window->Master().SetBudget(0, 5000);
            ComputerMove();
            EXPECT_EQ(window->History().size(), 3u);
        }
        EXPECT_TRUE(window->close());
        window.reset();
        boxes.Calls.clear();
    }
}

} // namespace
} // namespace grubix::testing
