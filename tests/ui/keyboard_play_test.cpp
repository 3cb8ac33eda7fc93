// Guards playing from the keyboard: a move sown by keys is the move sown by clicks, the
// carried beans wait beside the next pit, hints rate the pit a key names, and every key does
// exactly what its mouse or menu twin does in each state, refusals included.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QToolButton>
#include <algorithm>

#include "board_mouse.h"

namespace grubix::testing {
namespace {

class KeyboardTest : public BoardMouseTest {
  protected:
    // A window that takes keys: shown and active.
    void OpenActive() {
        OpenShown();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(window.get(), key, modifiers);
    }
    void Press(const QKeySequence& sequence) {
        for (int i = 0; i < sequence.count(); ++i)
            Press(sequence[i].key(), sequence[i].keyboardModifiers());
    }
    void Tool(const char* name) {
        QTest::mouseClick(window->findChild<QToolButton*>(name), Qt::LeftButton);
    }
    QImage Indicator() { return window->findChild<QLabel*>("Image6")->pixmap().toImage(); }
    QImage Store(const char* name) { return window->findChild<QLabel*>(name)->pixmap().toImage(); }
};

using RecordFields = std::tuple<BoardSlots, int32_t, int32_t, int32_t>;

std::vector<RecordFields> Fields(const std::vector<HistoryRecord>& history) {
    std::vector<RecordFields> fields;
    for (const HistoryRecord& r : history)
        fields.emplace_back(r.Board, r.StartPit, r.CurrentPit, r.StartCount);
    return fields;
}

// Everything a move leaves behind that a player or the history could tell apart.
struct Outcome {
    BoardSlots board;
    std::vector<std::string> log; // cues and pauses with the rings on show, in order
    std::vector<RecordFields> history;
    QString lastMove;
    QImage picture;
};

struct SowingCase {
    const char* name;
    bool blueToMove;
    int32_t startPit;
    std::vector<QKeySequence> keys;
};

class KeySowing : public KeyboardTest, public ::testing::WithParamInterface<SowingCase> {
  protected:
    // Red: pit 4 (2 beans) captures pits 6 and 5. Blue: pit 12 (3 beans) runs over the end
    // of the row and captures pits 3 and 2. The computer answers either.
    Outcome Play(const std::function<void()>& sow) {
        OpenActive();
        SetPosition({0, 6, 1, 1, 2, 1, 3, 6, 6, 6, 6, 6, 3, 25}, GetParam().blueToMove);
        log.clear();
        sow();
        return {game().Board, log, Fields(window->History()),
                window->findChild<QLabel*>("Label2")->text(), Picture()};
    }
};

TEST_P(KeySowing, GivesTheMoveSownByClicks) {
    const SowingCase& c = GetParam();
    const Outcome byClicks = Play([&] {
        const int32_t beans = game().Board[c.startPit];
        int32_t pit = c.startPit;
        Click(pit);
        for (int32_t bean = 0; bean < beans; ++bean)
            Click(pit = pit % 12 + 1);
    });
    ASSERT_EQ(window->History().size(), 3u) << "the human move and the computer's answer";
    const Outcome byKeys = Play([&] {
        for (const QKeySequence& key : c.keys)
            Press(key);
    });
    EXPECT_EQ(byKeys.board, byClicks.board);
    EXPECT_EQ(byKeys.log, byClicks.log);
    EXPECT_EQ(byKeys.history, byClicks.history);
    EXPECT_EQ(byKeys.lastMove, byClicks.lastMove);
    EXPECT_TRUE(byKeys.picture == byClicks.picture) << "the carried beans left a trace";
    EXPECT_FALSE(game().Carrying);
}

INSTANTIATE_TEST_SUITE_P(
    Keyboard, KeySowing,
    ::testing::Values(
        SowingCase{"RedBeanByBean",
                   false,
                   4,
                   {QKeySequence("4"), QKeySequence("Return"), QKeySequence("Space")}},
        SowingCase{"RedAllAtOnce", false, 4, {QKeySequence("4"), QKeySequence("Shift+Return")}},
        SowingCase{"BlueOverTheEndOfTheRow",
                   true,
                   12,
                   {QKeySequence("6"), QKeySequence("Enter"), QKeySequence("Return"),
                    QKeySequence("Return")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyboardTest, KeysPressedDuringAnimationsChangeNothing) {
    // Red sows pit 4 by keys and captures two pits; the computer answers. Once quietly, once
    // with every play and game key pressed in each pause of the captures and of the answer.
    const QKeySequence keys[] = {
        QKeySequence("1"),      QKeySequence("4"),      QKeySequence("6"),
        QKeySequence("Return"), QKeySequence("Space"),  QKeySequence("Shift+Return"),
        QKeySequence("Escape"), QKeySequence("Alt+2"),  QKeySequence("F5"),
        QKeySequence("Ctrl+Z"), QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z"),
        QKeySequence("F3"),     QKeySequence("Ctrl+N"),
    };
    auto play = [&](bool pressDuringPauses) {
        OpenActive();
        SetPosition({0, 6, 1, 1, 2, 1, 3, 6, 6, 6, 6, 6, 3, 25});
        window->Image6Click(); // hints on: Alt+2 would rate if it were let through
        log.clear();
        int pauses = 0;
        window->OnPause = [&] {
            log.push_back("pause" + Rings());
            ++pauses;
            if (!pressDuringPauses) return;
            for (const QKeySequence& key : keys)
                Press(key);
        };
        Press(Qt::Key_4);
        Press(Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_GT(pauses, 4);
        return std::make_tuple(game().Board, log, Fields(window->History()), boxes.Calls.size(),
                               game().HoverPit, Picture());
    };
    const auto quiet = play(false);
    const auto pressed = play(true);
    EXPECT_EQ(std::get<0>(pressed), std::get<0>(quiet));
    EXPECT_EQ(std::get<1>(pressed), std::get<1>(quiet));
    EXPECT_EQ(std::get<2>(pressed), std::get<2>(quiet));
    EXPECT_EQ(std::get<3>(pressed), std::get<3>(quiet)) << "a question was asked";
    EXPECT_EQ(std::get<4>(pressed), std::get<4>(quiet));
    EXPECT_TRUE(std::get<5>(pressed) == std::get<5>(quiet));
}

// The beans in hand wait just below the pit the next bean goes to, leaving that pit's own
// beans in sight, and a screen reader hears how many are in hand and where the next one goes.
TEST_F(KeyboardTest, CarriedBeansWaitBesideTheNextPitAndEscapeTakesTheMoveBack) {
    OpenActive();
    game().AutoAnswer = false;
    const QImage start = Picture();
    const BoardSlots before = game().Board;
    auto spriteBeside = [&](int32_t pit) {
        const PixelRect r = window->Sprite().CarryRect;
        return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2) == At(pit) + QPoint(0, 45);
    };
    // The square of a pit's bean glyphs.
    auto beansOf = [&](int32_t pit) { return QRect(At(pit) - QPoint(20, 20), QSize(41, 41)); };
    auto spoken = [&] {
        return QAccessible::queryAccessibleInterface(image)->text(QAccessible::Description);
    };

    Press(Qt::Key_3);
    ASSERT_TRUE(game().Carrying);
    EXPECT_EQ(game().StartPit, 3);
    EXPECT_TRUE(spriteBeside(4));
    EXPECT_EQ(spoken(), "6 Bohnen in der Hand, nächste Mulde 4.");
    EXPECT_TRUE(Picture().copy(beansOf(4)) == start.copy(beansOf(4)))
        << "the beans of the next pit stay in sight";
    const QRect below(At(4) + QPoint(-30, 15), QSize(60, 45));
    EXPECT_FALSE(Picture().copy(below) == start.copy(below)) << "the beans in hand are not shown";
    Press(Qt::Key_Return);
    EXPECT_EQ(game().Board[4], 7);
    EXPECT_TRUE(spriteBeside(5));
    EXPECT_EQ(spoken(), "5 Bohnen in der Hand, nächste Mulde 5.");

    // A number names a pit of the row as a click would: neither next nor start, ignored.
    Press(Qt::Key_6);
    EXPECT_EQ(game().BeansInHand, 5);
    EXPECT_TRUE(spriteBeside(5)) << "the beans must come back after an ignored key";

    Press(Qt::Key_Escape);
    EXPECT_FALSE(game().Carrying);
    EXPECT_EQ(game().Board, before);
    EXPECT_EQ(game().MoverOffset, 0);
    EXPECT_TRUE(Picture() == start);
    EXPECT_EQ(spoken(), "Zug zurückgenommen, die Bohnen liegen wieder in Mulde 3. ROT ist am Zug.");

    // In Blue's row the beans in hand lie in the gap between the rows, clear of the next pit.
    SetPosition({0, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 0}, true);
    const QImage blue = Picture();
    Press(Qt::Key_2);
    EXPECT_TRUE(spriteBeside(9));
    EXPECT_TRUE(Picture().copy(beansOf(9)) == blue.copy(beansOf(9)));
    Press(Qt::Key_Escape);
}

TEST_F(KeyboardTest, BlueCountsItsPitsFromSeven) {
    OpenActive();
    game().AutoAnswer = false;
    SetPosition({0, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 0}, true);
    Press(Qt::Key_1);
    EXPECT_EQ(game().StartPit, 7);
    Press(Qt::Key_Escape);
    Press(Qt::Key_6);
    EXPECT_EQ(game().StartPit, 12);
    Press(Qt::Key_Return);
    EXPECT_EQ(game().Board[1], 7) << "after pit 12 comes pit 1";
}

TEST_F(KeyboardTest, HintsRateThePitAKeyNames) {
    // The same position rated by the mouse and by keys shows the same ring and face.
    auto rate = [&](const std::function<void()>& point) {
        OpenActive();
        game().AutoAnswer = false;
        SetPosition({0, 1, 2, 3, 4, 5, 6, 6, 6, 6, 6, 6, 6, 15});
        window->Image6Click();
        point();
        return std::make_tuple(Rings(), game().HoverPit, Indicator(), game().Carrying);
    };
    std::vector<QImage> faces; // the different ones
    for (int32_t pit = 1; pit <= 6; ++pit) {
        const auto byMouse = rate([&] { MoveTo(At(pit)); });
        const auto byKey =
            rate([&] { Press(static_cast<Qt::Key>(Qt::Key_0 + pit), Qt::AltModifier); });
        EXPECT_EQ(byKey, byMouse) << "pit " << pit;
        EXPECT_EQ(std::get<1>(byKey), pit);
        EXPECT_NE(std::get<0>(byKey), "") << "no target ring";
        if (std::find(faces.begin(), faces.end(), std::get<2>(byKey)) == faces.end())
            faces.push_back(std::get<2>(byKey));
        if (pit != 2 && pit != 6) continue;

        // Picking up by key rates the pit first, as the pointer resting there would.
        const auto pickedByMouse = rate([&] {
            MoveTo(At(pit));
            Click(pit);
        });
        const auto pickedByKey = rate([&] { Press(static_cast<Qt::Key>(Qt::Key_0 + pit)); });
        EXPECT_EQ(std::get<2>(pickedByKey), std::get<2>(pickedByMouse)) << "pit " << pit;
        EXPECT_TRUE(std::get<3>(pickedByKey));
    }
    // The pits are rated differently here, so the faces above were really compared.
    EXPECT_GE(faces.size(), 2u);
}

TEST_F(KeyboardTest, RatingKeyNeedsHintsAndNoBeansInHand) {
    OpenActive();
    game().AutoAnswer = false;
    Press(Qt::Key_3, Qt::AltModifier);
    EXPECT_EQ(game().HoverPit, 0) << "hints are off";
    EXPECT_EQ(Rings(), "");
    window->Image6Click();
    Press(Qt::Key_3);
    const PixelRect carried = window->Sprite().CarryRect;
    Press(Qt::Key_5, Qt::AltModifier);
    EXPECT_TRUE(game().Carrying);
    EXPECT_EQ(window->Sprite().CarryRect.left, carried.left) << "the beans moved";
}

TEST_F(KeyboardTest, TheLevelChangesOnlyOnTheTrackBar) {
    OpenActive();
    EXPECT_EQ(QApplication::focusWidget(), image) << "the board holds the focus at start-up";
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_End, Qt::Key_PageUp})
        QTest::keyClick(QApplication::focusWidget(), key);
    EXPECT_EQ(game().Level, 6);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    auto* trackBar = window->findChild<QWidget*>("TrackBar1");
    ASSERT_EQ(QApplication::focusWidget(), trackBar);
    QTest::keyClick(trackBar, Qt::Key_Right);
    EXPECT_EQ(game().Level, 7);
    // The play keys still reach the board while the track bar has the focus.
    QTest::keyClick(trackBar, Qt::Key_3);
    EXPECT_TRUE(game().Carrying);
    EXPECT_EQ(game().Level, 7);
}

// --- every key against its twin, in every state ----------------------------------------

enum StateBit { Idle = 1, Carrying = 2, Busy = 4, Finishing = 8 };

struct Snapshot {
    BoardSlots board;
    bool carrying, hintsOn, open;
    int32_t inHand, currentPit, historyIndex, records, mover, hoverPit, maxDepth;
    size_t boxes, helps, sounds;
    QString lastMove;
    bool operator==(const Snapshot&) const = default;
};

void PrintTo(const Snapshot& s, std::ostream* os) {
    *os << "carrying " << s.carrying << " hints " << s.hintsOn << " open " << s.open << " inHand "
        << s.inHand << " current " << s.currentPit << " index " << s.historyIndex << " records "
        << s.records << " mover " << s.mover << " hover " << s.hoverPit << " maxDepth "
        << s.maxDepth << " boxes " << s.boxes << " helps " << s.helps << " sounds " << s.sounds
        << " text " << s.lastMove.toStdString();
}

class KeyTwins;

struct KeyCase {
    const char* name;
    QKeySequence key;
    // The mouse or menu twin in the fixture's position (Blue to move, pits 8 and 9 full);
    // empty where the key has no twin and must do nothing.
    std::function<void(KeyTwins&)> twin;
    int actsIn; // StateBits in which the key changes something
};

class KeyTwins : public KeyboardTest, public ::testing::WithParamInterface<KeyCase> {
  public:
    using KeyboardTest::At;
    using KeyboardTest::Click;
    using KeyboardTest::game;
    using KeyboardTest::MoveTo;
    using KeyboardTest::Tool;
    using KeyboardTest::window;

  protected:
    // Two moves played and one taken back: back, forward and a new game all can act; Blue
    // is to move. Then the state under test.
    void Prepare(StateBit state) {
        OpenActive();
        game().AutoAnswer = false;
        for (int32_t pit : {3, 4, 5, 6, 7, 8, 9})
            Click(pit);
        for (int32_t pit : {10, 11, 12, 1, 2, 3, 4})
            Click(pit);
        window->findChild<QAction*>("Zugzurck1")->trigger();
        ASSERT_EQ(game().HistoryIndex, 1);
        window->Image6Click();
        game().MaxDepth = 7;
        if (state == Carrying) Click(8);
        if (state == Busy) game().Busy = true;
        if (state == Finishing) window->Finishing = true;
    }
    Snapshot Take() {
        const GameState& g = game();
        return {g.Board,
                g.Carrying,
                g.HintsOn,
                window->isVisible(),
                g.BeansInHand,
                g.CurrentPit,
                g.HistoryIndex,
                static_cast<int32_t>(window->History().size()),
                g.MoverOffset,
                g.HoverPit,
                g.MaxDepth,
                boxes.Calls.size(),
                help.Calls.size(),
                sound.Calls.size(),
                window->findChild<QLabel*>("Label2")->text()};
    }
    void TearDown() override {
        if (window) window->Finishing = false;
        KeyboardTest::TearDown();
    }
};

TEST_P(KeyTwins, DoesWhatItsTwinDoesAndIsRefusedWhereItIs) {
    const KeyCase& c = GetParam();
    for (StateBit state : {Idle, Carrying, Busy, Finishing}) {
        SCOPED_TRACE(::testing::Message() << "state " << state);
        Prepare(state);
        const Snapshot before = Take();
        if (c.twin) c.twin(*this);
        const Snapshot byTwin = Take();
        window.reset();
        boxes.Calls.clear();
        help.Calls.clear();
        sound.Calls.clear();

        Prepare(state);
        Press(c.key);
        const Snapshot byKey = Take();
        EXPECT_EQ(byKey, byTwin);
        EXPECT_EQ(!(byKey == before), (c.actsIn & state) != 0);
        window.reset();
        boxes.Calls.clear();
        help.Calls.clear();
        sound.Calls.clear();
    }
}

void NextPitClick(KeyTwins& t) {
    if (t.game().Carrying) t.Click(t.game().CurrentPit % 12 + 1);
}

const KeyCase kKeyCases[] = {
    {"PitNumber", QKeySequence("3"),
     [](KeyTwins& t) {
         if (!t.game().Carrying) t.MoveTo(t.At(9));
         t.Click(9);
     },
     Idle | Carrying},
    {"Return", QKeySequence("Return"), NextPitClick, Carrying},
    {"Space", QKeySequence("Space"), NextPitClick, Carrying},
    {"ShiftReturn", QKeySequence("Shift+Return"),
     [](KeyTwins& t) {
         while (t.game().Carrying)
             NextPitClick(t);
     },
     Carrying},
    {"Escape", QKeySequence("Escape"),
     [](KeyTwins& t) {
         if (t.game().Carrying) t.Click(8);
     },
     Carrying},
    {"AltNumber", QKeySequence("Alt+3"),
     [](KeyTwins& t) {
         if (!t.game().Carrying) t.MoveTo(t.At(9));
     },
     Idle},
    {"H", QKeySequence("H"), [](KeyTwins& t) { t.window->Image6Click(); },
     Idle | Carrying | Busy | Finishing},
    {"F5", QKeySequence("F5"), [](KeyTwins& t) { t.Tool("ToolButton5"); }, Idle | Busy},
    {"CtrlZ", QKeySequence("Ctrl+Z"), [](KeyTwins& t) { t.Tool("ToolButton2"); }, Idle},
    {"CtrlY", QKeySequence("Ctrl+Y"), [](KeyTwins& t) { t.Tool("ToolButton3"); }, Idle},
    {"CtrlShiftZ", QKeySequence("Ctrl+Shift+Z"), [](KeyTwins& t) { t.Tool("ToolButton3"); }, Idle},
    {"F3", QKeySequence("F3"), [](KeyTwins& t) { t.Tool("ToolButton1"); }, Idle},
    {"CtrlN", QKeySequence("Ctrl+N"), [](KeyTwins& t) { t.Tool("ToolButton1"); }, Idle},
    {"CtrlQ", QKeySequence("Ctrl+Q"),
     [](KeyTwins& t) { t.window->findChild<QAction*>("Beenden1")->trigger(); },
     Idle | Carrying | Busy},
    {"F1", QKeySequence("F1"), [](KeyTwins& t) { t.Tool("ToolButton4"); },
     Idle | Carrying | Busy | Finishing},
};

INSTANTIATE_TEST_SUITE_P(Keyboard, KeyTwins, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace grubix::testing
