// Guards the history of a game: records after moves, steps back and forward with the turn
// indicator and the last-move text, and a new move that discards the later records.

#include <QLabel>

#include "ui/widgets/circle_shape.h"
#include "window_fixture.h"

namespace grubix::testing {
namespace {

class TurnHistoryTest : public WindowTest {
  protected:
    QString LastMoveText() { return window->findChild<QLabel*>("Label2")->text(); }
    QColor Shape(const char* name) { return window->findChild<CircleShape*>(name)->BrushColor(); }
    // At level 1 every move from the starting position rates 0: the draws pick the pit.
    void ComputerMove(std::deque<double> draws) {
        random.Values = std::move(draws);
        window->BitBtn6Click();
    }
};

TEST_F(TurnHistoryTest, MovesAreRecordedAndSteppedThrough) {
    Open();
    SetLevel(1);
    ComputerMove({0.9, 0.1, 0.9, 0.9, 0.9}); // pit 3
    ASSERT_EQ(game().StartPit, 3);
    ASSERT_EQ(window->History().size(), 2u);
    EXPECT_EQ(game().HistoryIndex, 1);
    EXPECT_EQ(LastMoveText(), "3(6)-9");
    EXPECT_EQ(Shape("Shape1"), kRed);
    EXPECT_EQ(Shape("Shape2"), kBlue);
    EXPECT_EQ(game().MoverOffset, 6);
    EXPECT_EQ(game().MoverStore, 13);
    const HistoryRecord& record = window->History()[1];
    EXPECT_EQ(record.Board, (BoardSlots{0, 6, 6, 0, 7, 7, 7, 7, 7, 7, 6, 6, 6, 0}));
    EXPECT_EQ(record.StartPit, 3);
    EXPECT_EQ(record.CurrentPit, 9);
    EXPECT_EQ(record.StartCount, 6);

    sound.Calls.clear();
    window->BitBtn4Click();
    EXPECT_EQ(game().HistoryIndex, 0);
    EXPECT_EQ(game().Board, window->History()[0].Board);
    EXPECT_EQ(LastMoveText(), "");
    EXPECT_EQ(game().MoverOffset, 0);
    EXPECT_EQ(Shape("Shape1"), kBlue);
    EXPECT_EQ(Shape("Shape2"), kRed);
    ASSERT_EQ(sound.Calls.size(), 1u);
    EXPECT_TRUE(sound.Calls[0].Path.isEmpty()); // the beep
    // The picture shows the restored pit 3 with six beans: the centre of the 3 x 3 grid stays
    // silver for six (two columns of three).
    EXPECT_EQ(window->Display().BoardPicture.Image().pixelColor(246 - 7, 132), kWhite);

    window->BitBtn5Click();
    EXPECT_EQ(game().HistoryIndex, 1);
    EXPECT_EQ(LastMoveText(), "3(6)-9");
    EXPECT_EQ(game().MoverOffset, 6);
    EXPECT_EQ(Shape("Shape1"), kRed);
    EXPECT_EQ(sound.Calls.size(), 2u);
    // Steps never change the records; without sound they are silent.
    game().SoundOn = false;
    window->BitBtn4Click();
    window->BitBtn5Click();
    EXPECT_EQ(sound.Calls.size(), 2u);
    EXPECT_EQ(window->History().size(), 2u);
}

TEST_F(TurnHistoryTest, AMoveAfterSteppingBackDiscardsTheLaterRecords) {
    Open();
    SetLevel(1);
    game().SoundOn = false;
    ComputerMove({}); // Red: pit 1
    ComputerMove({}); // Blue: pit 7
    ComputerMove({}); // Red
    ASSERT_EQ(window->History().size(), 4u);
    window->BitBtn4Click();
    window->BitBtn4Click();
    ASSERT_EQ(game().HistoryIndex, 1);
    ASSERT_EQ(game().MoverOffset, 6);
    ComputerMove({0.1, 0.9, 0.9, 0.9, 0.9}); // Blue: pit 8
    EXPECT_EQ(window->History().size(), 3u);
    EXPECT_EQ(game().HistoryIndex, 2);
    EXPECT_EQ(window->History()[2].StartPit, 8);
    EXPECT_EQ(window->History()[2].Board, game().Board);
    EXPECT_EQ(game().MoverOffset, 0);
    window->BitBtn5Click(); // nothing later
    EXPECT_EQ(game().HistoryIndex, 2);
}

TEST_F(TurnHistoryTest, TwelveBeanMoveIsShownAsEndingInItsStartPit) {
    Open();
    SetLevel(1);
    SetPosition({0, 0, 0, 0, 0, 12, 0, 5, 5, 5, 5, 5, 5, 30});
    window->BitBtn6Click();
    EXPECT_EQ(LastMoveText(), "5(12)-5");
    EXPECT_EQ(game().Board[5], 1);
}

} // namespace
} // namespace grubix::testing
