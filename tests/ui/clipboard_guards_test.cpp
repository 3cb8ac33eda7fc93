// Guards what the clipboard commands must not do: a paste replaces a game with moves only after
// a yes, wherever in the game the board stands, and a copy while beans are carried puts nothing
// on the clipboard, since the board then lacks the beans in hand.

#include <QClipboard>
#include <QGuiApplication>

#include "engine/records/position_text.h"
#include "engine/rules/rules.h"
#include "window_fixture.h"

namespace grubix::testing {
namespace {

const QString kPasted = QStringLiteral("B 30 0 0 2 0 0 1 0 0 3 0 0 2 34");

class ClipboardGuardsTest : public WindowTest {
  protected:
    void SetUp() override {
        Open();
        game().AutoAnswer = false; // both sides are played by the keys
    }
};

// Stepped back to the first position, the game still has its moves: a paste asks, a no keeps
// them all, and they can be replayed.
TEST_F(ClipboardGuardsTest, APasteAsksWheneverTheGameHasMoves) {
    window->PitKey(3);
    window->DropAllKey();
    window->PitKey(2);
    window->DropAllKey();
    ASSERT_EQ(window->History().size(), 3u);
    const BoardSlots afterTwoMoves = game().Board;
    QGuiApplication::clipboard()->setText(kPasted);
    for (int back : {1, 2}) {
        window->BitBtn4Click();
        ASSERT_EQ(game().HistoryIndex, 2 - back);
        boxes.Answers = {BoxAnswer::Nein};
        window->Press("Einfuegen1");
        EXPECT_EQ(Questions(), back) << back << " moves back";
        EXPECT_EQ(window->History().size(), 3u) << back << " moves back";
        EXPECT_EQ(game().HistoryIndex, 2 - back);
    }
    window->BitBtn5Click();
    window->BitBtn5Click();
    EXPECT_EQ(game().Board, afterTwoMoves);

    // A yes replaces the game by the pasted position.
    window->BitBtn4Click();
    window->BitBtn4Click();
    window->Press("Einfuegen1");
    EXPECT_EQ(Questions(), 3);
    EXPECT_EQ(window->History().size(), 1u);
    EXPECT_EQ(QString::fromStdString(PositionText({game().Board, game().MoverOffset})), kPasted);
}

// Ctrl+C in the middle of a move leaves the clipboard as it was; once the beans are down the
// position is copied whole.
TEST_F(ClipboardGuardsTest, ACopyWhileBeansAreCarriedPutsNothingOnTheClipboard) {
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    window->PitKey(3);
    ASSERT_TRUE(game().Carrying);
    window->Press("Kopieren1");
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "vorher");
    // The set-up part refuses by itself too, whoever asks it to copy.
    const int32_t startMover = window->HistoryStartMover();
    const GamePositions positions(window->History(), startMover);
    PositionSetUp setUp{PositionSetUp::Links{
        game(), positions, boxes, window.get(), [] { return true; }, {}, [] { return false; }}};
    setUp.Kopieren1Click();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "vorher");

    window->DropAllKey();
    ASSERT_FALSE(game().Carrying);
    window->Press("Kopieren1");
    StartPosition copied;
    ASSERT_FALSE(ParsePositionText(QGuiApplication::clipboard()->text().toStdString(), copied));
    EXPECT_EQ(copied.Board, game().Board);
    EXPECT_EQ(copied.MoverOffset, game().MoverOffset);
}

} // namespace
} // namespace grubix::testing
