// KeyboardPlay alone, on recording links: which of the board's handlers each key reaches, at
// which point, and when it reaches none. The window's own keys are tested in
// keyboard_play_test.cpp.

#include <gtest/gtest.h>

#include <QWidget>
#include <string>
#include <vector>

#include "ui/keyboard/keyboard_play.h"
#include "ui/narrator/narrator.h"

namespace grubix::testing {
namespace {

class KeyboardPlayLinksTest : public ::testing::Test {
  protected:
    GameState state;
    std::vector<HistoryRecord> history{HistoryRecord{}};
    QWidget board, lastMover, toMove;
    Narrator voice{Narrator::Links{state, history, board, lastMover, toMove}};
    std::vector<std::string> calls;
    bool occupied = false;
    bool analysing = false;
    // What a click does to the game: nothing unless a test says so.
    std::function<void(int32_t x)> onClick = [](int32_t) {};

    KeyboardPlay keys{KeyboardPlay::Links{
        state,
        // Pit p lies at (10 p, 100).
        [](int32_t pit) { return QPoint(10 * pit, 100); },
        voice,
        [this](int32_t x, int32_t y) {
            calls.push_back("click " + std::to_string(x) + "," + std::to_string(y));
            onClick(x);
        },
        [this](int32_t x, int32_t y) {
            calls.push_back("hover " + std::to_string(x) + "," + std::to_string(y));
        },
        [this] { return occupied; },
        [this] { calls.push_back("cancel move"); },
        [this] { return analysing; },
        [this] { calls.push_back("cancel analysis"); },
    }};

    void Carry(int32_t currentPit, int32_t inHand) {
        state.Carrying = true;
        state.CurrentPit = currentPit;
        state.BeansInHand = inHand;
    }
};

TEST_F(KeyboardPlayLinksTest, APitKeyRestsOnThePitOfTheSideToMoveThenClicksIt) {
    state.MoverOffset = 6;
    keys.PitKey(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"hover 80,100", "click 80,100"}));

    // Carrying: no rating, the click, then the beans shown below the next pit and told.
    calls.clear();
    Carry(7, 4);
    onClick = [this](int32_t) { Carry(8, 3); };
    keys.PitKey(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"click 80,100", "hover 90,145"}));
    EXPECT_EQ(board.accessibleDescription(), "3 Bohnen in der Hand, nächste Mulde 9.");
}

TEST_F(KeyboardPlayLinksTest, DroppingFollowsTheSowingOrderAndStopsWhereAClickIsRefused) {
    // After pit 12 comes pit 1.
    Carry(12, 2);
    onClick = [this](int32_t x) {
        state.CurrentPit = x / 10;
        if (--state.BeansInHand == 0) state.Carrying = false;
    };
    keys.DropAllKey();
    EXPECT_EQ(calls, (std::vector<std::string>{"click 10,100", "hover 20,145", "click 20,100"}));

    // A click that changes nothing ends the walk instead of repeating for ever.
    calls.clear();
    Carry(3, 5);
    onClick = [](int32_t) {};
    keys.DropAllKey();
    EXPECT_EQ(calls, (std::vector<std::string>{"click 40,100", "hover 40,145"}));
}

TEST_F(KeyboardPlayLinksTest, EscapeEndsAnAnalysisFirstAndTakesBackOnlyAMoveInHand) {
    struct Case {
        bool analysing, occupied, carrying;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {true, true, true, {"cancel analysis"}},
        {false, true, true, {}},
        {false, false, false, {}},
        {false, false, true, {"cancel move"}},
    };
    for (const Case& c : cases) {
        calls.clear();
        analysing = c.analysing;
        occupied = c.occupied;
        state.Carrying = c.carrying;
        keys.CancelKey();
        EXPECT_EQ(calls, c.calls) << c.analysing << c.occupied << c.carrying;
    }
    // Busy: nothing is dropped; carrying: nothing is rated.
    calls.clear();
    occupied = true;
    Carry(3, 5);
    keys.DropAllKey();
    keys.RateKey(1);
    EXPECT_TRUE(calls.empty());
}

} // namespace
} // namespace grubix::testing
