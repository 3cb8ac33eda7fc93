// Guards sowing by hand with the mouse: pick-up, drops in sowing order, cancel on the start
// pit, ignored clicks, the end of the move with captures and history, the carried beans
// following the pointer without leaving a trace, and a whole game against the computer.

#include <gtest/gtest.h>

#include "board_mouse.h"
#include "engine/rules/game_end.h"
#include "engine/rules/rules.h"

namespace grubix::testing {
namespace {

class HumanInputTest : public BoardMouseTest {
  protected:
    void SetUp() override {
        OpenShown();
        game().AutoAnswer = false;
    }
    int32_t BeansIncludingHand() {
        return BeansOnBoard() + (game().Carrying ? game().BeansInHand : 0);
    }
};

TEST_F(HumanInputTest, AWholeMoveSownByClicks) {
    // Red moves 2 beans from pit 4: pit 5 makes 2, pit 6 makes 4; both are captured.
    SetPosition({0, 6, 6, 6, 2, 1, 3, 6, 6, 6, 6, 6, 18, 0});
    const BoardSlots before = game().Board;
    const size_t records = window->History().size();

    Click(4);
    EXPECT_TRUE(game().Carrying);
    EXPECT_EQ(game().BeansInHand, 2);
    EXPECT_EQ(game().StartPit, 4);
    EXPECT_EQ(game().StartCount, 2);
    EXPECT_EQ(game().CurrentPit, 4);
    EXPECT_EQ(game().Board[4], 0);
    EXPECT_EQ(game().SavedBoard, before);
    EXPECT_EQ(BeansIncludingHand(), 72);

    MoveTo(At(5));
    Click(5);
    EXPECT_EQ(game().BeansInHand, 1);
    EXPECT_EQ(game().Board[5], 2);
    EXPECT_EQ(game().CurrentPit, 5);
    EXPECT_EQ(game().MoverOffset, 0);

    MoveTo(At(6));
    // The captures are animated with Busy set: clicks and mouse moves in their pauses change
    // nothing, neither the start pit nor the pit after the last one.
    window->OnPause = [this, logPause = window->OnPause] {
        logPause();
        MoveTo(At(7));
        Click(4);
        Click(7);
    };
    Click(6);
    EXPECT_FALSE(game().Carrying);
    EXPECT_FALSE(game().Busy);
    EXPECT_EQ(game().Board, (BoardSlots{6, 6, 6, 6, 0, 0, 0, 6, 6, 6, 6, 6, 18, 0}));
    EXPECT_EQ(game().MoverOffset, 6);
    ASSERT_EQ(window->History().size(), records + 1);
    const HistoryRecord& last = window->History().back();
    EXPECT_EQ(last.Board, game().Board);
    EXPECT_EQ(last.StartPit, 4);
    EXPECT_EQ(last.CurrentPit, 6);
    EXPECT_EQ(last.StartCount, 2);
    // A click cue for the pick-up and each drop, then one knock per captured pit; the store
    // shows each new total only after its knock.
    EXPECT_EQ(log, (std::vector<std::string>{"steck.wav", "steck.wav", "steck.wav", "pause 6Y",
                                             "sync butt.wav stores 0 0", "pause 5Y",
                                             "sync butt.wav stores 4 0"}));
    for (const SoundCall& call : sound.Calls)
        if (call.Path.endsWith("steck.wav")) {
            EXPECT_FALSE(call.Wait);
        }
}

TEST_F(HumanInputTest, AMoveThatEndsTheGameGetsNoAnswer) {
    game().AutoAnswer = true;
    SetPosition({30, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 36});
    Click(1);
    Click(2);
    EXPECT_EQ(game().MoverOffset, 6);
    EXPECT_EQ(window->History().size(), 2u);
    EXPECT_EQ(Informations().size(), 2u); // the stalemate and the result, once each
    EXPECT_EQ(Cues("zieh.wav"), 0);
    EXPECT_EQ(game().Board[kRedStore] + game().Board[kBlueStore], 72);
}

TEST_F(HumanInputTest, MovesAroundTheStartPit) {
    struct Case {
        const char* name;
        int32_t beans;
        std::vector<int32_t> clicks; // after the pick-up at pit 3
        bool carrying;
        int32_t startPitAfter;
        bool restored;
    };
    const std::vector<int32_t> round = {4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2};
    auto with = [&](std::vector<int32_t> tail) {
        std::vector<int32_t> clicks = round;
        clicks.insert(clicks.end(), tail.begin(), tail.end());
        return clicks;
    };
    const Case cases[] = {
        {"start pit right after the pick-up cancels", 6, {3}, false, 6, true},
        {"12 beans end in the start pit", 12, with({3}), false, 1, false},
        {"13 beans: the start pit is the expected pit and takes a bean", 13, with({3}), true, 1,
         false},
        {"13 beans: once past it, the start pit cancels", 13, with({3, 3}), false, 13, true},
        {"13 beans: the last bean after the start pit", 13, with({3, 4}), false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->NewGame();
        game().Carrying = false; // a case may leave a move in hand
        game().AutoAnswer = false;
        // Pit 3 holds the move; the beans for it come from the stores to keep 72.
        BoardSlots board{0, 1, 1, c.beans, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0};
        board[kBlueStore] = 72 - 11 - c.beans;
        SetPosition(board);
        Click(3);
        for (int32_t pit : c.clicks) {
            MoveTo(At(pit));
            Click(pit);
            EXPECT_EQ(BeansIncludingHand(), 72);
        }
        EXPECT_EQ(game().Carrying, c.carrying);
        if (c.restored) {
            EXPECT_EQ(game().Board, board);
            EXPECT_EQ(game().MoverOffset, 0); // the turn has not changed
        } else {
            EXPECT_EQ(game().Board[3], c.startPitAfter);
        }
        EXPECT_EQ(game().MoverOffset == 6, !c.carrying && !c.restored);
    }
}

TEST_F(HumanInputTest, PitTwelveIsFollowedByPitOne) {
    SetPosition({0, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 0}, true);
    Click(12);
    Click(1);
    EXPECT_EQ(game().Board[1], 7);
    EXPECT_EQ(game().BeansInHand, 5);
    Click(2);
    EXPECT_EQ(game().Board[2], 7);
}

TEST_F(HumanInputTest, CancelAfterSeveralDropsRestoresEverySlotAndItsPicture) {
    SetPosition({3, 6, 6, 1, 9, 6, 6, 6, 6, 6, 6, 2, 6, 3});
    const BoardSlots before = game().Board;
    const QImage picture = Picture();
    Click(4);
    for (int32_t pit : {5, 6, 7, 8}) {
        MoveTo(At(pit));
        Click(pit);
    }
    MoveTo(At(4) + QPoint(5, 5));
    const int cues = Cues("steck.wav");
    Click(4);
    EXPECT_FALSE(game().Carrying);
    EXPECT_EQ(game().Board, before);
    EXPECT_EQ(game().MoverOffset, 0);
    EXPECT_EQ(Cues("steck.wav"), cues); // no sound for a cancel
    EXPECT_EQ(Picture(), picture);
    // The move's fields keep their values.
    EXPECT_EQ(game().BeansInHand, 5);
    EXPECT_EQ(game().CurrentPit, 8);
}

TEST_F(HumanInputTest, ClicksThatDoNotFitAreIgnored) {
    // Idle: an empty pit, a pit of the side not to move, a store, the space off the pits.
    SetPosition({0, 6, 0, 6, 6, 6, 6, 6, 6, 6, 6, 6, 12, 0});
    const BoardSlots board = game().Board;
    const QImage picture = Picture();
    for (QPoint at : {At(2), At(9), At(kRedStore), At(kBlueStore), QPoint(3, 3)}) {
        ClickAt(at);
        EXPECT_FALSE(game().Carrying);
        EXPECT_EQ(game().Board, board);
        EXPECT_EQ(Picture(), picture);
    }
    EXPECT_TRUE(sound.Calls.empty());

    // Carrying: a wrong pit hides the sprite; a click off the pits changes nothing at all.
    Click(1);
    MoveTo(At(1) + QPoint(20, -10));
    const QImage withSprite = Picture();
    const BoardSlots carried = game().Board;
    ClickAt(At(kBlueStore));
    ClickAt(QPoint(250, 100));
    EXPECT_EQ(Picture(), withSprite);
    for (int32_t pit : {5, 9, 12})
        Click(pit);
    EXPECT_TRUE(game().Carrying);
    EXPECT_EQ(game().Board, carried);
    EXPECT_EQ(game().BeansInHand, 6);
    EXPECT_EQ(game().CurrentPit, 1);
    EXPECT_EQ(Cues("steck.wav"), 1);
    // The expected pit still takes the next bean.
    Click(2);
    EXPECT_EQ(game().Board[2], 1);
}

TEST_F(HumanInputTest, AnyButtonAndTheReleasePositionCount) {
    QTest::mousePress(image, Qt::LeftButton, {}, At(5));
    QTest::mouseRelease(image, Qt::LeftButton, {}, At(3));
    EXPECT_EQ(game().StartPit, 3);
    ClickAt(At(4), Qt::RightButton);
    EXPECT_EQ(game().Board[4], 7);
    ClickAt(At(5), Qt::MiddleButton, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(game().Board[5], 7);
    EXPECT_EQ(game().BeansInHand, 4);
}

// The sprite combined into the picture: b XOR (NOT s) on each colour channel, clipped.
QImage WithSprite(QImage picture, const QImage& sprite, const PixelRect& rect) {
    for (int y = std::max(rect.top, 0); y < std::min(rect.bottom, picture.height()); ++y)
        for (int x = std::max(rect.left, 0); x < std::min(rect.right, picture.width()); ++x) {
            const QRgb b = picture.pixel(x, y);
            const QRgb s = sprite.pixel(x - rect.left, y - rect.top);
            picture.setPixel(x, y, 0xFF000000u | ((b ^ ~s) & 0x00FFFFFFu));
        }
    return picture;
}

TEST_F(HumanInputTest, TheSpriteFollowsThePointerAndLeavesNoTrace) {
    EXPECT_TRUE(image->hasMouseTracking());
    Click(2);
    // Nothing is drawn by the click itself: redrawing the emptied pit changes no pixel.
    const QImage afterClick = Picture();
    window->Display().RedrawSlot(2);
    EXPECT_EQ(Picture(), afterClick);

    const QImage& sprite = window->Sprite().CarrySprite.Image();
    // Small overlapping steps, a jump, the picture's corners and edges, the same place twice.
    const QPoint path[] = {{130, 150}, {132, 151}, {129, 149}, {300, 40}, {3, 2},
                           {494, 200}, {494, 200}, {250, 0},   {60, 120}};
    for (QPoint at : path) {
        SCOPED_TRACE(::testing::Message() << at.x() << "," << at.y());
        MoveTo(at);
        const PixelRect& rect = window->Sprite().CarryRect;
        EXPECT_EQ(rect.left, at.x() - 30);
        EXPECT_EQ(rect.top, at.y() - 30);
        EXPECT_EQ(rect.right, at.x() + 30);
        EXPECT_EQ(rect.bottom, at.y() + 30);
        EXPECT_EQ(Picture(), WithSprite(afterClick, sprite, rect));
    }
    // A wrong pit erases it and the board is as before the first movement.
    Click(9);
    EXPECT_EQ(Picture(), afterClick);
}

TEST_F(HumanInputTest, AWholeGameAgainstTheComputerByMouse) {
    game().AutoAnswer = true;
    SetLevel(2);
    int moves = 0;
    while (!MoverRowEmpty(game()) && moves < 400) {
        ASSERT_EQ(game().MoverOffset, 0) << "the computer answers every move";
        ASSERT_EQ(BeansOnBoard(), 72);
        // The scripted player takes the fullest pit of its row.
        int32_t pit = 1;
        for (int32_t k = 2; k <= 6; ++k)
            if (game().Board[k] > game().Board[pit]) pit = k;
        MoveTo(At(pit));
        Click(pit);
        int32_t next = pit;
        while (game().Carrying) {
            ASSERT_EQ(BeansIncludingHand(), 72);
            next = NextPit(next);
            MoveTo(At(next) + QPoint(7, -4));
            ClickAt(At(next) + QPoint(7, -4));
        }
        ++moves;
    }
    EXPECT_LT(moves, 400);
    EXPECT_TRUE(MoverRowEmpty(game()));
    EXPECT_EQ(game().Board[kRedStore] + game().Board[kBlueStore], 72);
    ASSERT_FALSE(Informations().empty());
    EXPECT_EQ(window->History().size(), static_cast<size_t>(game().HistoryIndex + 1));
}

} // namespace
} // namespace grubix::testing
