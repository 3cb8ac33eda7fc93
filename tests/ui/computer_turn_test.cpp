// Guards the computer's turn: the exact order of rings, pauses and cues of its moves and
// captures, the progress gauge, the commands that cut a running search short, a whole game
// of the computer against itself, and the end of a game with its award.

#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include "window_fixture.h"

namespace grubix::testing {
namespace {

using Log = std::vector<std::string>;
using ComputerTurnTest = WindowTest;

TEST_F(ComputerTurnTest, SmallMoveRingsPausesAndCues) {
    Open();
    SetLevel(1); // every move rates 0; no draw below 0.5: pit 1
    window->BitBtn6Click();
    EXPECT_EQ(log, (Log{"zieh.wav", "pause 1R", "pause 1R 7Y", "pause 2R 7Y", "zieh.wav",
                        "pause 3R 7Y", "zieh.wav", "pause 4R 7Y", "zieh.wav", "pause 5R 7Y",
                        "zieh.wav", "pause 6R 7Y", "zieh.wav", "pause 7R", "zieh.wav"}));
    EXPECT_EQ(Rings(), ""); // the target lost its ring at the end
    EXPECT_EQ(game().StartPit, 1);
    EXPECT_EQ(game().StartCount, 6);
    EXPECT_EQ(game().CurrentPit, 7);
    EXPECT_FALSE(game().Busy);
}

TEST_F(ComputerTurnTest, TwelveBeanMoveComesBackToItsStartPit) {
    Open();
    SetLevel(1);
    SetPosition({0, 0, 0, 0, 0, 12, 0, 5, 5, 5, 5, 5, 5, 30});
    window->BitBtn6Click();
    Log expected{"zieh.wav", "pause 5R", "pause 5Y"};
    for (int32_t pit : {6, 7, 8, 9, 10, 11, 12, 1, 2, 3, 4}) {
        expected.push_back("pause" + std::string(pit < 5 ? " " + std::to_string(pit) + "R 5Y"
                                                         : " 5Y " + std::to_string(pit) + "R"));
        expected.push_back("zieh.wav");
    }
    expected.push_back("pause 5R");
    expected.push_back("zieh.wav");
    EXPECT_EQ(log, expected);
    EXPECT_EQ(game().Board, (BoardSlots{0, 1, 1, 1, 1, 1, 1, 6, 6, 6, 6, 6, 6, 30}));
    EXPECT_EQ(game().CurrentPit, 5);
}

TEST_F(ComputerTurnTest, CaptureChainRunsBackThroughPitOneIntoPitTwelve) {
    Open();
    SetLevel(1);
    // Pit 6 sows 8 beans, the last into pit 2: pits 2 (4), 1 (2) and 12 (6) are captured, 11 (1)
    // stops.
    SetPosition({20, 1, 3, 0, 0, 0, 8, 4, 4, 4, 4, 0, 5, 19});
    sound.OnPlay = [this, previous = sound.OnPlay](const SoundCall& call) {
        previous(call);
        if (call.Wait) log.back() += " with" + Rings();
    };
    window->BitBtn6Click();
    Log expected{"zieh.wav", "pause 6R", "pause 2Y 6R"};
    for (int32_t pit : {7, 8, 9, 10, 11, 12, 1, 2}) {
        expected.push_back(
            pit == 2
                ? "pause 2R"
                : "pause" + std::string(pit == 1 ? " 1R 2Y" : " 2Y " + std::to_string(pit) + "R"));
        expected.push_back("zieh.wav");
    }
    // Each captured pit: ring, pause, shown empty (ring gone) before its sound; the store
    // shows its new total only after the sound.
    for (auto [pit, store] : {std::pair{2, 20}, {1, 24}, {12, 26}}) {
        expected.push_back("pause " + std::to_string(pit) + "Y");
        expected.push_back("sync butt.wav stores " + std::to_string(store) + " 19 with");
    }
    EXPECT_EQ(log, expected);
    EXPECT_EQ(game().Board, (BoardSlots{32, 0, 0, 0, 0, 0, 0, 5, 5, 5, 5, 1, 0, 19}));
    EXPECT_EQ(game().CurrentPit, 2);
    EXPECT_EQ(window->History().back().CurrentPit, 2);
    EXPECT_EQ(game().MoverOffset, 6);
}

TEST_F(ComputerTurnTest, NoCuesWithoutSoundButTheSamePauses) {
    Open();
    SetLevel(1);
    game().SoundOn = false;
    SetPosition({20, 1, 3, 0, 0, 0, 8, 4, 4, 4, 4, 0, 5, 19});
    window->BitBtn6Click();
    EXPECT_TRUE(sound.Calls.empty());
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& e) { return e.rfind("pause", 0) == 0; }),
              10 + 3);
}

TEST_F(ComputerTurnTest, GaugeShowsTheSearchOfAComputerMoveOnly) {
    Open();
    auto* gauge = window->findChild<QProgressBar*>("Gauge1");
    window->show();
    struct Seen {
        bool visible;
        int value;
        QColor colour;
    };
    std::vector<Seen> seen;
    // Posted events are handled at the search's root steps.
    auto watch = [&] {
        for (int k = 0; k < 6; ++k)
            QTimer::singleShot(0, window.get(), [&] {
                seen.push_back({gauge->isVisible(), gauge->value(),
                                gauge->palette().color(QPalette::Highlight)});
            });
    };
    SetLevel(2);
    watch();
    window->BitBtn6Click(); // Red
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(seen[0].visible);
    EXPECT_EQ(seen[0].value, 1); // before the first root step has finished
    EXPECT_EQ(seen[0].colour, kRed);
    EXPECT_FALSE(gauge->isVisible());
    EXPECT_EQ(gauge->value(), 0);

    seen.clear();
    watch();
    window->BitBtn6Click(); // Blue
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0].colour, kBlue);

    seen.clear();
    watch();
    window->Think(true, 6); // a hint search
    ASSERT_FALSE(seen.empty());
    for (const Seen& s : seen)
        EXPECT_FALSE(s.visible);
    EXPECT_EQ(window->History().size(), 3u); // and no move
    EXPECT_FALSE(game().Busy);
}

TEST_F(ComputerTurnTest, ComputerMoveShowsTheNeutralFaceWhenHintsAreOn) {
    Open();
    SetLevel(1);
    auto indicator = [this] { return window->findChild<QLabel*>("Image6")->pixmap().toImage(); };
    const QImage neutral = window->findChild<QLabel*>("Image2")->pixmap().toImage();
    window->BitBtn6Click();
    EXPECT_NE(indicator(), neutral); // hints off: the H stays
    game().HintsOn = true;
    window->BitBtn6Click();
    EXPECT_EQ(indicator(), neutral);
}

TEST_F(ComputerTurnTest, ThinkRefusesWhileBusyOrCarrying) {
    Open();
    for (bool busy : {true, false}) {
        game().Busy = busy;
        game().Carrying = !busy;
        window->Think(false, 1);
        window->Think(true, 6);
        EXPECT_EQ(window->History().size(), 1u);
        EXPECT_EQ(game().MaxDepth, 0);
        EXPECT_TRUE(log.empty());
    }
}

// Closing or quitting while the computer thinks cuts the search to depth 1 and is refused;
// the move is still played and a second close succeeds.
TEST_F(ComputerTurnTest, CloseAndQuitDuringASearch) {
    for (bool quit : {false, true}) {
        Open();
        window->show();
        SetLevel(6);
        game().SoundOn = false;
        bool closed = false;
        QTimer::singleShot(0, window.get(), [&] {
            if (quit)
                window->BitBtn7Click();
            else
                closed = window->close();
            EXPECT_EQ(game().MaxDepth, 1);
        });
        window->BitBtn6Click();
        EXPECT_FALSE(closed);
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(boxes.Calls.empty());
        EXPECT_EQ(window->History().size(), 2u);
        // Pit 1 was searched to depth 6, the others to depth 1, where all rate 0.
        EXPECT_EQ(game().RootScore, (std::array<int32_t, 7>{0, 0, 0, 0, 0, 0, 0}));
        EXPECT_TRUE(window->close());
        window.reset();
    }
}

TEST_F(ComputerTurnTest, ComputerMoveButtonDuringASearchSetsDepthSix) {
    Open();
    SetLevel(2);
    game().SoundOn = false;
    QTimer::singleShot(0, window.get(), [&] { window->BitBtn6Click(); });
    window->BitBtn6Click();
    // Pit 1 at depth 2, the rest at depth 6 (0, -2, -2, -2, -4); one move only.
    EXPECT_EQ(game().RootScore, (std::array<int32_t, 7>{0, 0, 0, -2, -2, -2, -4}));
    EXPECT_EQ(window->History().size(), 2u);
}

TEST_F(ComputerTurnTest, ComputerPlaysAWholeGameAgainstItself) {
    Open();
    SetLevel(2);
    game().SoundOn = false;
    random.Fallback = 0.3; // vary the ties
    for (int move = 0; move < 500 && Informations().empty(); ++move) {
        window->BitBtn6Click();
        ASSERT_EQ(BeansOnBoard(), 72) << "after move " << move;
        ASSERT_FALSE(game().Busy);
    }
    const std::vector<std::string> messages = Informations();
    ASSERT_FALSE(messages.empty());
    const int32_t red = game().Board[0], blue = game().Board[13];
    EXPECT_EQ(red + blue, 72);
    const std::string verdict =
        red == blue  ? "Unentschieden!"
        : red > blue ? "ROT gewinnt mit " + std::to_string(red - blue) + " Stein(en)."
                     : "BLAU gewinnt mit " + std::to_string(blue - red) + " Stein(en).";
    EXPECT_EQ(messages.back(), "Spielstand: ROT " + std::to_string(red) + " - BLAU " +
                                   std::to_string(blue) + "\r" + verdict);
    // Asking for another move shows the result once more and plays nothing.
    const size_t records = window->History().size();
    window->BitBtn6Click();
    EXPECT_EQ(Informations().size(), messages.size() + 1);
    EXPECT_EQ(Informations().back(), messages.back());
    EXPECT_EQ(window->History().size(), records);
}

// Red cannot move: Blue's pits are awarded one at a time from pit 7 on, each ringed, paused,
// added to the store, sounded and emptied. Meanwhile no command may change the position,
// although Busy is clear.
TEST_F(ComputerTurnTest, AwardAtTheStartOfAComputerMoveRefusesCommands) {
    Open();
    window->show();
    SetLevel(1);
    window->BitBtn6Click();
    window->BitBtn6Click();
    ASSERT_EQ(game().HistoryIndex, 2);
    SetPosition({30, 0, 0, 0, 0, 0, 0, 2, 3, 4, 5, 4, 4, 20});
    boxes.Calls.clear();
    log.clear();
    sound.OnPlay = [this, previous = sound.OnPlay](const SoundCall& call) {
        previous(call);
        if (call.Wait) log.back() += " with" + Rings();
    };
    auto interfere = [this] {
        EXPECT_TRUE(window->IsFinishing());
        EXPECT_FALSE(game().Busy);
        game().MaxDepth = 7;
        window->BitBtn1Click();
        window->BitBtn4Click();
        window->BitBtn5Click();
        window->BitBtn6Click();
        window->BitBtn7Click();
        EXPECT_FALSE(window->close());
        EXPECT_EQ(game().MaxDepth, 7);
    };
    window->OnPause = [this, interfere] {
        log.push_back("pause" + Rings());
        interfere();
    };
    boxes.OnShow = [interfere, logBox = boxes.OnShow](const BoxCall& call) {
        logBox(call);
        if (call.Kind == "information") interfere();
    };

    window->BitBtn6Click();

    const std::string stalemate =
        "ROT kann nicht mehr ziehen und ist Patt.\rDie restlichen Steine gewinnt BLAU.";
    const std::string result = "Spielstand: ROT 30 - BLAU 42\rBLAU gewinnt mit 12 Stein(en).";
    EXPECT_EQ(Informations(), (std::vector<std::string>{stalemate, result}));
    EXPECT_EQ(Questions(), 0);
    // The stalemate first; then each pit with its store's new total shown before the sound and
    // the pit emptied after it; then the result.
    Log expected{"information " + stalemate};
    const int32_t storeShown[] = {22, 25, 29, 34, 38, 42};
    for (int32_t pit = 7; pit <= 12; ++pit) {
        expected.push_back("pause " + std::to_string(pit) + "Y");
        expected.push_back("sync butt.wav stores 30 " + std::to_string(storeShown[pit - 7]) +
                           " with " + std::to_string(pit) + "Y");
    }
    expected.push_back("information " + result);
    EXPECT_EQ(log, expected);
    EXPECT_EQ(game().Board, (BoardSlots{30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 42}));
    EXPECT_EQ(Rings(), "");
    EXPECT_EQ(game().HistoryIndex, 2);
    EXPECT_EQ(window->History().size(), 3u);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->IsFinishing());

    // Once the messages are gone the commands work again; the result is shown again only.
    boxes.OnShow = nullptr;
    window->OnPause = nullptr;
    boxes.Calls.clear();
    window->BitBtn6Click();
    EXPECT_EQ(Informations(), (std::vector<std::string>{
                                  "Spielstand: ROT 30 - BLAU 42\rBLAU gewinnt mit 12 Stein(en)."}));
    window->BitBtn4Click();
    EXPECT_EQ(game().HistoryIndex, 1);
}

TEST_F(ComputerTurnTest, GameEndCases) {
    Open();
    struct Case {
        BoardSlots board;
        bool blue;
        bool over;
        std::vector<std::string> messages;
        BoardSlots after;
    };
    const Case cases[] = {
        // The side to move can move although the other row is empty.
        {{30, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 41},
         false,
         false,
         {},
         {30, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 41}},
        // Blue cannot move: Red's pits go to store 0.
        {{20, 1, 0, 2, 0, 0, 5, 0, 0, 0, 0, 0, 0, 44},
         true,
         true,
         {"BLAU kann nicht mehr ziehen und ist Patt.\rDie restlichen Steine gewinnt ROT.",
          "Spielstand: ROT 28 - BLAU 44\rBLAU gewinnt mit 16 Stein(en)."},
         {28, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 44}},
        // Everything already in the stores: only the result.
        {{36, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 36},
         false,
         true,
         {"Spielstand: ROT 36 - BLAU 36\rUnentschieden!"},
         {36, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 36}},
    };
    for (const Case& c : cases) {
        boxes.Calls.clear();
        SetPosition(c.board, c.blue);
        EXPECT_EQ(window->CheckGameOver(), c.over);
        EXPECT_EQ(Informations(), c.messages);
        EXPECT_EQ(game().Board, c.after);
        EXPECT_EQ(game().MoverOffset, c.blue ? 6 : 0);
    }
}

} // namespace
} // namespace grubix::testing
