// Guards "Partie analysieren": the verdicts reach the move list (a blunder marked "??", best
// play unmarked, a summary per side, a spoken text per row), the analysis keeps the window
// Busy so that playing commands are refused, Escape and "Neu" cut it short, and stepping
// through the history keeps it while a new move cuts it where the history is cut.

#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include "engine/rules/rules.h"
#include "engine/tables/endgame_table.h"
#include "ui/search/search_service.h"
#include "ui/study/game_study.h"
#include "ui/widgets/move_list.h"
#include "window_fixture.h"

namespace grubix::testing {
namespace {

// Red to move with 8 beans in the pits: pit 3 loses by 4 where the best move wins by 4.
const StartPosition kBlunderStart{{32, 1, 0, 1, 1, 0, 2, 0, 0, 1, 1, 0, 1, 32}, 0};

class GameAnalysisTest : public WindowTest {
  protected:
    void OpenWithTables() {
        static const std::optional<EndgameTable> table = EndgameTable::Build(8);
        ASSERT_TRUE(table->Save((programDir.path() + "/" + kEndgameTableFileName).toStdString()));
        Open();
        game().AutoAnswer = false;
        window->Study().NodesPerPosition = 20000;
    }

    // Red 3 (the blunder), Blue 12, Red 6, Blue 7: the game is over.
    void PlayBlunderGame() {
        window->StartFromPosition(kBlunderStart);
        for (int32_t number : {3, 6, 6, 1}) {
            window->PitKey(number);
            window->DropAllKey();
        }
        ASSERT_EQ(window->History().size(), 5u);
    }

    // The analysis runs on the search service; the window waits for its last answer.
    void Analyse() {
        window->Partieanalysieren1Click();
        EXPECT_TRUE(QTest::qWaitFor([this] { return !window->IsAnalysing(); }, 60000));
    }

    // Runs `act` while the analysis runs, at the window's first look at its messages.
    void DuringAnalysis(std::function<void()> act) {
        QTimer::singleShot(0, window.get(), act);
        Analyse();
    }

    MoveList& Moves() { return *window->MoveListWindow(); }
};

TEST_F(GameAnalysisTest, TheMoveListShowsValuesBestMovesMarksAndASummary) {
    OpenWithTables();
    PlayBlunderGame();
    Analyse();
    ASSERT_NE(window->MoveListWindow(), nullptr);
    EXPECT_TRUE(Moves().isVisibleTo(window.get()));
    EXPECT_TRUE(window->Study().Analysis.Complete());
    EXPECT_FALSE(game().Busy);

    const QStringList blunder = Moves().RowTexts(1);
    ASSERT_EQ(blunder.size(), 6);
    EXPECT_EQ(blunder[2], QStringLiteral("3(1)-4"));
    EXPECT_EQ(blunder[3], QStringLiteral("-4"));
    EXPECT_TRUE(blunder[4].endsWith(QStringLiteral(" (+4)"))) << blunder[4].toStdString();
    EXPECT_EQ(blunder[5], QStringLiteral("??"));
    for (int32_t row = 2; row < Moves().RowCount(); ++row)
        EXPECT_EQ(Moves().RowTexts(row)[5], QString()) << row;
    EXPECT_EQ(Moves().SummaryTexts(),
              (QStringList{QStringLiteral("ROT: 2 Züge, 0 Fehler (?), 1 grober Fehler (?\?)"),
                           QStringLiteral("BLAU: 2 Züge, 0 Fehler (?), 0 grobe Fehler (?\?)")}));
    EXPECT_TRUE(Moves().RowSpeech(1).startsWith(QStringLiteral("Zug 1, ROT, 3(1)-4, Wert -4, "
                                                               "bester Zug ")));
    EXPECT_TRUE(Moves().RowSpeech(1).endsWith(QStringLiteral("mit +4, exakt, grober Fehler")));

    // The values are those of the engine's analysis of the same game.
    GameAnalysis reference;
    reference.Follow(window->History(), 0);
    RatingBudget budget{20000, window->Searches().Tables(), {}};
    while (reference.RateNext(budget)) {
    }
    for (int32_t row = 1; row < Moves().RowCount(); ++row)
        EXPECT_EQ(Moves().RowTexts(row)[3].toInt(), reference.Verdict(row)->value) << row;
}

TEST_F(GameAnalysisTest, SteppingKeepsTheVerdictsANewMoveCutsThem) {
    OpenWithTables();
    PlayBlunderGame();
    Analyse();
    for (int step = 0; step < 3; ++step)
        window->BitBtn4Click();
    ASSERT_EQ(game().HistoryIndex, 1);
    EXPECT_EQ(Moves().RowTexts(1)[5], QStringLiteral("??"));
    EXPECT_FALSE(Moves().RowTexts(4)[3].isEmpty());
    EXPECT_EQ(Moves().SummaryTexts().size(), 2);
    // Blue plays pit 9 instead of 12: the positions before it keep their ratings, so both
    // moves are judged; the rest of the old game is gone.
    window->PitKey(3);
    window->DropAllKey();
    ASSERT_EQ(window->History().size(), 3u);
    ASSERT_EQ(Moves().RowCount(), 3);
    EXPECT_EQ(Moves().RowTexts(1)[5], QStringLiteral("??"));
    EXPECT_EQ(Moves().RowTexts(2)[2], QStringLiteral("9(1)-10"));
    EXPECT_FALSE(Moves().RowTexts(2)[3].isEmpty());
    EXPECT_FALSE(window->Study().Analysis.Complete());
    // A new game has no verdicts: the list is as it always was.
    window->NewGame();
    EXPECT_EQ(Moves().RowTexts(0).size(), 3);
    EXPECT_TRUE(Moves().SummaryTexts().isEmpty());
}

TEST_F(GameAnalysisTest, RefusedWithoutMovesAndWhileOccupied) {
    OpenWithTables();
    window->Partieanalysieren1Click();
    EXPECT_EQ(window->MoveListWindow(), nullptr);
    window->PitKey(3);
    ASSERT_TRUE(game().Carrying);
    window->Partieanalysieren1Click();
    EXPECT_EQ(window->MoveListWindow(), nullptr);
}

TEST_F(GameAnalysisTest, PlayingCommandsAreRefusedAndEscapeCutsItShort) {
    Open(); // no tables: the opening position takes long to rate
    window->Study().NodesPerPosition = 0;
    window->PitKey(3);
    window->DropAllKey();
    game().AutoAnswer = false;
    const GameState before = game();
    bool gaugeShown = false;
    DuringAnalysis([&] {
        gaugeShown = !window->findChild<QProgressBar*>("Gauge1")->isHidden();
        window->PitKey(2);
        window->BitBtn4Click();
        window->BitBtn6Click();
        window->CancelKey();
    });
    EXPECT_TRUE(gaugeShown);
    EXPECT_FALSE(window->IsAnalysing());
    EXPECT_FALSE(game().Busy);
    EXPECT_FALSE(game().Carrying);
    EXPECT_EQ(game().Board, before.Board);
    EXPECT_EQ(game().HistoryIndex, before.HistoryIndex);
    EXPECT_FALSE(window->Study().Analysis.Complete());
    EXPECT_TRUE(window->findChild<QProgressBar*>("Gauge1")->isHidden());
    EXPECT_EQ(window->findChild<QProgressBar*>("Gauge1")->maximum(), 12);
}

TEST_F(GameAnalysisTest, NeuCutsItShortAndThenAsksForTheNewGame) {
    Open();
    window->Study().NodesPerPosition = 0;
    window->PitKey(3);
    window->DropAllKey();
    boxes.Calls.clear();
    DuringAnalysis([&] { window->BitBtn1Click(); });
    EXPECT_EQ(Questions(), 1);
    EXPECT_EQ(boxes.Calls.front().Text, QStringLiteral("Neues Spiel?"));
    EXPECT_EQ(window->History().size(), 1u);
    EXPECT_FALSE(game().Busy);
}

} // namespace
} // namespace grubix::testing
