// Guards the move hints: the face chosen from the six ratings, the target ring and face
// shown while hovering, one depth-6 search per newly reached pit, and the indicator's
// switch, which works even while the computer moves.

#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <functional>

#include "board_mouse.h"
#include "engine/rules/rules.h"
#include "ui/dialogs/bounit2.h"
#include "ui/widgets/hint_face.h"

namespace grubix::testing {
namespace {

TEST(HintFaceRule, BestWorstAndNeither) {
    struct Case {
        const char* name;
        std::array<int32_t, 7> scores;
        int32_t index;
        HintFace face;
    };
    const Case cases[] = {
        {"best", {0, 7, 3, 7, 1, 2, 2}, 1, HintFace::Beaming},
        {"best shared", {0, 7, 3, 7, 1, 2, 2}, 3, HintFace::Beaming},
        {"worst", {0, 7, 3, 7, 1, 2, 2}, 4, HintFace::Angry},
        {"neither", {0, 7, 3, 7, 1, 2, 2}, 2, HintFace::Neutral},
        {"all equal is best before worst", {0, 5, 5, 5, 5, 5, 5}, 4, HintFace::Beaming},
        {"negative ratings", {0, -5, -3, -9, -9, -1, -2}, 4, HintFace::Angry},
        {"an empty pit: the lowest playable is not worst",
         {0, -10000, 3, 8, 1, 2, 2},
         4,
         HintFace::Neutral},
        {"an empty pit: best still beams", {0, 3, 8, -10000, 1, 2, 2}, 2, HintFace::Beaming},
        {"only one playable move",
         {0, -10000, -10000, 4, -10000, -10000, -10000},
         3,
         HintFace::Beaming},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RateHint(c.scores, c.index), c.face);
    }
}

class HintsTest : public BoardMouseTest {
  protected:
    TForm2 form2;
    QLabel* indicator = nullptr;
    int searches = 0;

    void SetUp() override {
        OpenShown();
        window->Form2 = &form2;
        indicator = window->findChild<QLabel*>("Image6");
        // Every search starts the gauge at 1, shown or not.
        QObject::connect(window->findChild<QProgressBar*>("Gauge1"), &QProgressBar::valueChanged,
                         [this](int value) { searches += value == 1; });
    }

    bool Shows(const char* store) {
        return indicator->pixmap().toImage() ==
               window->findChild<QLabel*>(store)->pixmap().toImage();
    }

    const char* FaceStore(char face) {
        switch (face) {
        case 'B':
            return "Image3";
        case 'A':
            return "Image4";
        default:
            return "Image2";
        }
    }
};

TEST_F(HintsTest, HoveringRatesEachPlayablePitOnceWithDepthSix) {
    // The ratings of a depth-6 search and the face each pit gets: B beaming, N neutral,
    // A angry, - an empty pit. The start position's ratings are the known ones; the others
    // are those of the analysis tool.
    struct Case {
        const char* name;
        BoardSlots board;
        bool blue;
        std::array<int32_t, 7> ratings;
        const char* faces;
    };
    const Case cases[] = {
        {"start position",
         {0, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 0},
         false,
         {0, 0, 0, -2, -2, -2, -4},
         "BBNNNA"},
        {"Blue with an empty pit: no angry face",
         {10, 3, 1, 0, 4, 2, 7, 5, 1, 2, 0, 12, 2, 23},
         true,
         {0, 8, 5, 9, -10000, 10, 12},
         "NNN-NB"},
        {"Red in a late game: two best moves",
         {20, 1, 2, 1, 3, 1, 9, 0, 2, 0, 1, 0, 0, 32},
         false,
         {0, -7, -8, -8, -12, -7, -10},
         "BNNABN"},
    };
    SetLevel(1); // the hint ignores the playing level
    window->Image6Click();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetPosition(c.board, c.blue);
        for (int32_t k = 1; k <= 6; ++k) {
            const int32_t pit = game().MoverOffset + k;
            if (game().Board[pit] == 0) continue;
            SCOPED_TRACE(pit);
            const int before = searches;
            MoveTo(At(pit));
            MoveTo(At(pit) + QPoint(4, 3)); // still the same pit: no new search
            EXPECT_EQ(searches, before + 1);
            EXPECT_EQ(game().MaxDepth, 6);
            EXPECT_EQ(game().HoverPit, pit);
            EXPECT_EQ(game().RootScore, c.ratings);
            const int32_t target = TargetPit(pit, game().Board[pit]);
            EXPECT_EQ(game().CurrentPit, target);
            EXPECT_EQ(Rings(), " " + std::to_string(target) + "Y");
            EXPECT_TRUE(Shows(FaceStore(c.faces[k - 1]))) << c.faces[k - 1];
        }
    }
}

TEST_F(HintsTest, NoHintOffThePlayablePits) {
    SetPosition({0, 6, 0, 6, 6, 6, 6, 6, 6, 6, 6, 6, 12, 0});
    window->Image6Click();
    ASSERT_TRUE(Shows("Image2"));
    // Nothing on show yet: the face stays, no ring, no search.
    for (QPoint at : {At(2), At(9), At(kRedStore), QPoint(250, 100)}) {
        MoveTo(at);
        EXPECT_EQ(Rings(), "");
        EXPECT_EQ(game().HoverPit, 0);
    }
    EXPECT_EQ(searches, 0);

    MoveTo(At(4));
    EXPECT_EQ(Rings(), " 10Y");
    // Onto an empty pit: the ring goes and the face turns neutral.
    MoveTo(At(2));
    EXPECT_EQ(Rings(), "");
    EXPECT_TRUE(Shows("Image2"));
    EXPECT_EQ(game().HoverPit, 0);
    EXPECT_EQ(searches, 1);
}

TEST_F(HintsTest, TwelveBeansRingTheirOwnPit) {
    SetPosition({0, 1, 1, 12, 1, 1, 1, 1, 1, 1, 1, 1, 1, 49});
    window->Image6Click();
    MoveTo(At(3));
    EXPECT_EQ(Rings(), " 3Y");
}

TEST_F(HintsTest, TheIndicatorSwitchMirrorsTheDialogAndTakesTheRingAway) {
    EXPECT_TRUE(Shows("Image5"));
    QTest::mouseClick(indicator, Qt::LeftButton);
    EXPECT_TRUE(game().HintsOn);
    EXPECT_TRUE(form2.CheckBox2->isChecked());
    EXPECT_TRUE(Shows("Image2"));

    MoveTo(At(1));
    EXPECT_EQ(Rings(), " 7Y");
    QTest::mouseClick(indicator, Qt::LeftButton);
    EXPECT_FALSE(game().HintsOn);
    EXPECT_FALSE(form2.CheckBox2->isChecked());
    EXPECT_TRUE(Shows("Image5"));
    EXPECT_EQ(Rings(), "");
    EXPECT_EQ(game().HoverPit, 1); // kept: no hint for pit 1 until the mouse left it

    QTest::mouseClick(indicator, Qt::LeftButton);
    const int before = searches;
    MoveTo(At(1) + QPoint(2, 2));
    EXPECT_EQ(searches, before);
    EXPECT_EQ(Rings(), "");
    MoveTo(At(2));
    EXPECT_EQ(searches, before + 1);
}

TEST_F(HintsTest, NoFaceWhenHintsWentOffDuringTheSearch) {
    window->Image6Click();
    // Posted events are handled at the search's root steps.
    QTimer::singleShot(0, window.get(), [this] { QTest::mouseClick(indicator, Qt::LeftButton); });
    MoveTo(At(1));
    EXPECT_EQ(searches, 1);
    EXPECT_FALSE(game().HintsOn);
    EXPECT_TRUE(Shows("Image5"));
    EXPECT_EQ(Rings(), "");
}

TEST_F(HintsTest, APickUpTakesTheHintRingAway) {
    window->Image6Click();
    MoveTo(At(1));
    ASSERT_EQ(Rings(), " 7Y");
    Click(1);
    EXPECT_TRUE(game().Carrying);
    EXPECT_EQ(Rings(), "");
}

// The pit under the mouse is rated again, without the mouse leaving it, once the position
// has changed under it.
TEST_F(HintsTest, APitIsRatedAfreshAfterAMoveAndAfterANewGame) {
    struct Case {
        const char* name;
        int32_t pit;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"a move of each side", 6,
         [this] {
             window->BitBtn6Click();
             window->BitBtn6Click();
         }},
        {"a new game", 2, [this] { window->BitBtn1Click(); }},
    };
    SetLevel(1);
    game().SoundOn = false;
    window->Image6Click();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MoveTo(At(c.pit));
        ASSERT_EQ(game().HoverPit, c.pit);
        c.change();
        ASSERT_EQ(game().MoverOffset, 0);
        const int before = searches;
        MoveTo(At(c.pit) + QPoint(3, 3));
        EXPECT_EQ(searches, before + 1);
        EXPECT_EQ(game().HoverPit, c.pit);
        EXPECT_EQ(Rings(), " " + std::to_string(TargetPit(c.pit, game().Board[c.pit])) + "Y");
    }
}

TEST_F(HintsTest, TheSwitchWorksWhileTheComputerMoves) {
    // During the animation: switch on, then off again, which takes the target's ring away at once.
    int pauses = 0;
    std::string ringsAfterSwitchOff;
    bool onDuringMove = false;
    window->OnPause = [&] {
        ++pauses;
        if (pauses == 1) {
            QTest::mouseClick(indicator, Qt::LeftButton);
            onDuringMove = game().HintsOn && Shows("Image2") && form2.CheckBox2->isChecked();
        } else if (pauses == 3) {
            QTest::mouseClick(indicator, Qt::LeftButton);
            ringsAfterSwitchOff = Rings();
        }
    };
    SetLevel(1);
    window->BitBtn6Click();
    EXPECT_GE(pauses, 3);
    EXPECT_TRUE(onDuringMove);
    EXPECT_FALSE(game().HintsOn);
    EXPECT_TRUE(Shows("Image5"));
    // The red ring of the pit being sown stays; the yellow target ring is gone.
    EXPECT_EQ(ringsAfterSwitchOff.find('Y'), std::string::npos) << ringsAfterSwitchOff;
}

} // namespace
} // namespace grubix::testing
