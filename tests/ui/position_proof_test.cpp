// Guards "Spiel > Stellung beweisen": the key and the menu item prove the position on the board
// on the search service while the window waits, the proof's window shows the bounds as they
// narrow and the result in a player's words (the stores already there counted in the final
// lead), the screen reader hears it, Escape, the command again and the window's button stop it
// with the bounds proven so far, a position inside the tables is answered at once, and the
// study side marks a proven value without changing anything else it draws.

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/master/solver.h"
#include "engine/rules/rules.h"
#include "engine/tables/endgame_table.h"
#include "support/engine/played_games.h"
#include "support/engine/release_build.h"
#include "ui/prove/position_proof.h"
#include "ui/prove/proof_text.h"
#include "ui/prove/proof_window.h"
#include "ui/search/search_service.h"
#include "ui/study/analysis_panel.h"
#include "ui/study/game_study.h"
#include "ui/widgets/game_graph.h"
#include "window_fixture.h"

namespace grubix::testing {
namespace {

// The first 25 moves of a game of the master against itself (grubix-engine match, seed 25,
// 200 ms a move): then Blue is to move with 30 beans in the pits, a draw that the solver
// proves above the 17-bean tables in about 80,000 positions.
const std::vector<int32_t> kMasterGame{5,  12, 1,  9, 4,  8, 3, 10, 1,  11, 4,  10, 2,
                                       11, 4,  10, 1, 11, 3, 9, 4,  11, 6,  12, 2};
const BoardSlots kMasterGamePly25{22, 0, 0, 2, 2, 3, 1, 16, 3, 0, 2, 1, 0, 20};
// Blue to move with 16 beans in the pits: inside the 17-bean tables.
const StartPosition kInsideTables{{26, 1, 0, 3, 0, 2, 1, 0, 2, 0, 4, 1, 2, 30}, kRowLength};

MasterPosition Position(const StartPosition& start) {
    return {start.Board, start.MoverOffset};
}

SolverResult Proven(int32_t value, int32_t pit) {
    SolverResult result;
    result.solved = true;
    result.value = result.lower = result.upper = value;
    result.pit = pit;
    return result;
}

// The words of a result, from the side to move's value with the stores that are already
// there: the final lead and score are those the value means, whoever is to move.
TEST(ProofText, TheValueIsTheFinalLeadOfTheSideToMove) {
    struct Case {
        StartPosition start;
        SolverResult result;
        const char* text;
    };
    const BoardSlots stores{20, 0, 18, 2, 0, 0, 4, 1, 0, 6, 1, 0, 0, 20};
    BoardSlots redAhead = stores;
    redAhead[kRedStore] = 30;
    redAhead[kBlueStore] = 10;
    const Case cases[] = {
        {{stores, 0},
         Proven(16, 2),
         "Bewiesen: ROT gewinnt mit 16 Bohnen Vorsprung (Endstand ROT 44 - BLAU 28), bester Zug "
         "Mulde 2"},
        {{stores, kRowLength},
         Proven(16, 9),
         "Bewiesen: BLAU gewinnt mit 16 Bohnen Vorsprung (Endstand ROT 28 - BLAU 44), bester Zug "
         "Mulde 9"},
        // Red leads by 20 in the stores and still loses: the value is the final lead.
        {{redAhead, 0},
         Proven(-4, 3),
         "Bewiesen: BLAU gewinnt mit 4 Bohnen Vorsprung (Endstand ROT 34 - BLAU 38), bester Zug "
         "für ROT Mulde 3"},
        {{redAhead, kRowLength},
         Proven(0, 7),
         "Bewiesen: unentschieden (Endstand ROT 36 - BLAU 36), bester Zug für BLAU Mulde 7"},
        {{{30, 0, 0, 0, 0, 0, 0, 4, 4, 4, 4, 4, 2, 20}, 0},
         Proven(-12, 0),
         "Bewiesen: ROT kann nicht mehr ziehen, BLAU gewinnt mit 12 Bohnen Vorsprung (Endstand "
         "ROT 30 - BLAU 42)"},
    };
    for (const Case& item : cases)
        EXPECT_EQ(ResultText(Position(item.start), item.result).toStdString(), item.text);
}

TEST(ProofText, BoundsSayWhatIsProvenSoFar) {
    const MasterPosition red{{20, 0, 18, 2, 0, 0, 4, 1, 0, 6, 1, 0, 0, 20}, 0};
    struct Case {
        int32_t lower, upper;
        const char* text;
    };
    const Case cases[] = {
        {4, 20, "Bisher bewiesen: ROT gewinnt mit 4 bis 20 Bohnen Vorsprung"},
        {-12, -2, "Bisher bewiesen: BLAU gewinnt mit 2 bis 12 Bohnen Vorsprung"},
        {0, 8, "Bisher bewiesen: ROT verliert nicht: unentschieden oder bis zu 8 Bohnen Vorsprung"},
        {-6, 0,
         "Bisher bewiesen: ROT gewinnt nicht: unentschieden oder BLAU gewinnt mit bis zu 6 "
         "Bohnen Vorsprung"},
        {-32, 32,
         "Bisher bewiesen: ROT liegt am Ende zwischen 32 Bohnen zurück und 32 Bohnen vorn"},
    };
    for (const Case& item : cases) {
        SolverResult bounds;
        bounds.lower = item.lower;
        bounds.upper = item.upper;
        EXPECT_EQ(ResultText(red, bounds).toStdString(), item.text);
    }
    // Before any search: the stores as they stand, give or take every bean in the pits.
    const SolverResult trivial = TrivialBounds(red);
    EXPECT_EQ(trivial.lower, -32);
    EXPECT_EQ(trivial.upper, 32);
}

class PositionProofTest : public WindowTest {
  protected:
    // The shipped 17-bean tables of the Release build next to the "program".
    void OpenWithShippedTables() {
        const std::string release = ReleaseFolder();
        if (release.empty())
            GTEST_SKIP() << "needs the Release build with its endgame tables in "
                            "$GRUBIX_RELEASE_DIR (make test sets it to build/)";
        std::filesystem::copy_file(release + "/" + kEndgameTableFileName,
                                   (programDir.path() + "/" + kEndgameTableFileName).toStdString());
        OpenOnOneThread();
    }

    // One solver thread: the same positions and the same answer every run.
    void OpenOnOneThread() {
        Open();
        game().AutoAnswer = false;
        window->Proof().Threads = 1;
        window->Proof().TableMegabytes = 64;
        ActivateWindow();
        QObject::connect(&window->Searches(), &SearchService::Proving, window.get(),
                         [this](SearchService::Ticket, const SolverResult& bounds) {
                             progress.push_back(bounds);
                             if (OnProgress) OnProgress();
                         });
        QObject::connect(
            &window->Searches(), &SearchService::Proved, window.get(),
            [this](SearchService::Ticket, const SolverResult& result) { answer = result; });
    }

    // The keys reach the window the player works in.
    void ActivateWindow() {
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void WaitForAnswer() {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !window->Proof().Running(); }, 300000));
        ASSERT_TRUE(answer.has_value());
    }

    ProofWindow& Shown() {
        EXPECT_NE(window->Proof().Window(), nullptr);
        return *window->Proof().Window();
    }
    QString Told() {
        return window->findChild<QWidget*>(QStringLiteral("Image1"))->accessibleDescription();
    }

    std::vector<SolverResult> progress;
    std::function<void()> OnProgress;
    std::optional<SolverResult> answer;
};

// A position of 30 beans from a real game, by the key: the game waits while the proof runs
// in the background, the bounds narrow on its window, and the result is told in words.
TEST_F(PositionProofTest, TheKeyProvesARealGamesPositionAndTellsTheResult) {
    OpenWithShippedTables();
    if (IsSkipped()) return;
    const QString path = programDir.path() + "/meister.grubix";
    {
        std::ofstream file(path.toStdString());
        file << GameText(kMasterGame);
    }
    ASSERT_TRUE(window->OpenGameFile(path));
    ASSERT_EQ(game().Board, kMasterGamePly25);
    const MasterPosition shown{kMasterGamePly25, kRowLength};
    QStringList boundsShown;
    OnProgress = [&] { boundsShown << Shown().BoundsText(); };
    QTest::keyClick(window.get(), Qt::Key_F9);
    ASSERT_TRUE(window->Proof().Running());
    EXPECT_TRUE(game().Busy) << "playing commands wait for the proof";
    EXPECT_TRUE(Shown().isVisible());
    EXPECT_EQ(Shown().PositionText(),
              QStringLiteral("BLAU am Zug, 30 Bohnen in den Mulden, Stand ROT 22 - BLAU 20"));
    EXPECT_EQ(Shown().BoundsText(),
              QStringLiteral("Bisher bewiesen: BLAU liegt am Ende zwischen 32 Bohnen zurück und "
                             "28 Bohnen vorn"));
    // A pit picked up by its key is refused meanwhile.
    window->PitKey(2);
    EXPECT_FALSE(game().Carrying);

    WaitForAnswer();
    EXPECT_TRUE(answer->solved);
    EXPECT_EQ(answer->value, 0);
    const QString expected = QStringLiteral("Bewiesen: unentschieden (Endstand ROT 36 - BLAU 36), "
                                            "bester Zug für BLAU Mulde %1")
                                 .arg(answer->pit);
    EXPECT_EQ(window->Proof().ResultText(), expected);
    EXPECT_EQ(Shown().BoundsText(), expected);
    EXPECT_EQ(Told(), expected);
    EXPECT_TRUE(Shown().WorkText().contains(QStringLiteral(" Stellungen in ")))
        << Shown().WorkText().toStdString();
    EXPECT_EQ(Shown().ButtonText(), QStringLiteral("S&chließen"));
    EXPECT_FALSE(game().Busy);
    // The bounds narrowed on the window as the solver reported them, each within the last.
    ASSERT_FALSE(progress.empty());
    for (size_t i = 1; i < progress.size(); ++i) {
        EXPECT_GE(progress[i].lower, progress[i - 1].lower);
        EXPECT_LE(progress[i].upper, progress[i - 1].upper);
    }
    EXPECT_TRUE(boundsShown.contains(BoundsText(shown, progress[0].lower, progress[0].upper)));
}

// Escape, the command again and the window's button each stop the proof: the answer is the
// bounds proven so far, in words, and the game is free again.
TEST_F(PositionProofTest, StoppedTheProofAnswersWithTheBoundsProvenSoFar) {
    for (const char* way : {"Escape", "command again", "button"}) {
        SCOPED_TRACE(way);
        OpenOnOneThread();
        const std::string chosen = way;
        const auto stop = [this, chosen] {
            if (chosen == "Escape")
                window->CancelKey();
            else if (chosen == "command again") {
                ActivateWindow();
                QTest::keyClick(window.get(), Qt::Key_F9);
            } else
                Shown().findChild<QPushButton*>(QStringLiteral("BeweisKnopf"))->click();
        };
        // The start position: far from proven.
        answer.reset();
        progress.clear();
        OnProgress = [&] {
            if (progress.size() == 1) stop();
        };
        window->Press(QStringLiteral("Stellungbeweisen1"));
        WaitForAnswer();
        EXPECT_FALSE(answer->solved);
        ASSERT_FALSE(progress.empty());
        EXPECT_GE(answer->lower, progress[0].lower);
        EXPECT_LE(answer->upper, progress[0].upper);
        EXPECT_TRUE(answer->lower > -72 || answer->upper < 72);
        const MasterPosition start{game().Board, 0};
        const QString bounds = BoundsText(start, answer->lower, answer->upper);
        EXPECT_EQ(window->Proof().ResultText(), bounds);
        EXPECT_EQ(Shown().BoundsText(), QStringLiteral("Angehalten. ") + bounds);
        EXPECT_EQ(Told(), bounds);
        EXPECT_EQ(Shown().ButtonText(), QStringLiteral("S&chließen"));
        EXPECT_FALSE(game().Busy);
        window->PitKey(1);
        EXPECT_TRUE(game().Carrying) << "the game goes on";
        window->CancelKey();
        // The button now closes the window.
        Shown().findChild<QPushButton*>(QStringLiteral("BeweisKnopf"))->click();
        EXPECT_FALSE(Shown().isVisible());
        window.reset();
    }
}

// Inside the tables there is nothing to search: the answer comes at once, with the tables'
// value and the stores as they stand.
TEST_F(PositionProofTest, APositionInsideTheTablesIsAnsweredAtOnce) {
    OpenWithShippedTables();
    if (IsSkipped()) return;
    window->StartFromPosition(kInsideTables);
    window->Press(QStringLiteral("Stellungbeweisen1"));
    WaitForAnswer();
    ASSERT_TRUE(answer->solved);
    EXPECT_LT(answer->positions, 1000);
    std::string problem;
    const std::optional<EndgameTable> table = EndgameTable::Load(
        (programDir.path() + "/" + kEndgameTableFileName).toStdString(), &problem);
    ASSERT_TRUE(table) << problem;
    const std::optional<int32_t> looked = table->LookupBoard(kInsideTables.Board, kRowLength);
    ASSERT_TRUE(looked);
    EXPECT_EQ(answer->value, *looked + 30 - 26);
    EXPECT_EQ(window->Proof().ResultText(), ProvenText(Position(kInsideTables), *answer));
}

// Where the study side shows the values of the game's positions, a proven one is marked and
// tells its proof; every other pixel of the graph stays as it was.
TEST_F(PositionProofTest, TheStudySideMarksAProvenValue) {
    PutSmallTablesNextToProgram();
    OpenOnOneThread();
    window->Study().NodesPerPosition = 20000;
    window->StartFromPosition({{32, 1, 0, 1, 1, 0, 2, 0, 0, 1, 1, 0, 1, 32}, 0});
    for (int32_t number : {3, 6, 6, 1}) {
        window->PitKey(number);
        window->DropAllKey();
    }
    window->Partieanalysieren1Click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window->IsAnalysing(); }, 60000));
    window->Analyse1Click();
    GameGraph& graph = *window->Study().Graph();
    ASSERT_TRUE(graph.isVisibleTo(window.get()));
    window->MoveListClick(1);
    QApplication::processEvents();
    const QImage before = graph.grab().toImage();
    EXPECT_EQ(window->AnalysisWindow()->ProofText(), QString());

    window->Press(QStringLiteral("Stellungbeweisen1"));
    WaitForAnswer();
    ASSERT_TRUE(answer->solved);
    const MasterPosition proven = window->Study().Analysis.PositionAt(1);
    const QString text = ProvenText(proven, *answer);
    EXPECT_TRUE(graph.PointAt(1).proven);
    EXPECT_EQ(graph.PointAt(1).proof, text);
    EXPECT_TRUE(graph.PointAt(1).text.endsWith(text));
    for (int32_t index : {0, 2, 3, 4})
        EXPECT_FALSE(graph.PointAt(index).proven) << index;
    EXPECT_EQ(graph.ProvenPointAt(graph.PointPlace(1).toPoint()), 1);
    EXPECT_EQ(graph.ProvenPointAt(graph.PointPlace(2).toPoint()), -1);
    EXPECT_EQ(window->AnalysisWindow()->ProofText(), text);

    // The analysis had the value exact already: only the point's own square changes.
    QApplication::processEvents();
    const QImage after = graph.grab().toImage();
    ASSERT_EQ(before.size(), after.size());
    const QPoint centre = (graph.PointPlace(1) * graph.devicePixelRatioF()).toPoint();
    const QRect square(centre - QPoint(6, 6), QSize(13, 13));
    int32_t changed = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y)) {
                ++changed;
                EXPECT_TRUE(square.contains(x, y)) << x << "," << y;
            }
    EXPECT_GT(changed, 0) << "the point is marked";

    // Another position shown: the panel has no proof for it.
    window->MoveListClick(2);
    EXPECT_EQ(window->AnalysisWindow()->ProofText(), QString());
    // A changed game drops the proof of a position it no longer holds.
    window->MoveListClick(0);
    window->PitKey(4);
    window->DropAllKey();
    EXPECT_EQ(window->Study().ProofAt(1), nullptr);
}

} // namespace
} // namespace grubix::testing
