// Guards the end of a game that goes round in circles: the question on a position's third
// occurrence (and on a later one, named so), the score as the stores stand on Ja, play going
// on after Nein, the count following the game as it stands after steps back, and the analysis
// of a game so ended agreeing with its end.

#include <QAccessible>
#include <QTest>

#include "engine/tables/endgame_table.h"
#include "ui/study/analysis_panel.h"
#include "ui/study/game_study.h"
#include "window_fixture.h"

namespace grubix::testing {
namespace {

// One bean for each side, going round the board: after twelve plies the position is back.
const BoardSlots kCycle{40, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 30};
const std::string kRepeated = "Die Stellung hat sich dreimal wiederholt.";
const std::string kResult = "Spielstand: ROT 40 - BLAU 30\rROT gewinnt mit 10 Stein(en).";

class RepetitionTest : public WindowTest {
  protected:
    void SetUp() override {
        Open();
        game().AutoAnswer = false;
        SetPosition(kCycle);
    }
    // Both sides move their one bean on by a pit, six times each, by keys.
    void PlayRound() {
        for (int32_t ply = 0; ply < 12; ++ply) {
            window->PitKey(ply / 2 + 1);
            window->DropAllKey();
        }
    }
};

TEST_F(RepetitionTest, TheThirdOccurrenceAsksAndJaEndsWithTheStoresAsTheyStand) {
    PlayRound();
    EXPECT_EQ(Questions(), 0);
    PlayRound();
    ASSERT_EQ(game().Board, kCycle);
    ASSERT_EQ(Questions(), 1);
    EXPECT_EQ(boxes.Calls[0].Text.toStdString(),
              kRepeated + "\rPartie beenden? Die Bohnen auf dem Brett zählen dann für niemanden.");
    EXPECT_EQ(Informations(), std::vector<std::string>{kResult});
    // The beans stay where they are and count for nobody; no award, no sound of one.
    EXPECT_EQ(game().Board, kCycle);
    EXPECT_EQ(std::count(log.begin(), log.end(), "sync butt.wav stores 40 30"), 0);
    EXPECT_EQ(window->findChild<QWidget*>("Image1")->accessibleDescription().toStdString(),
              "Spielende. Spielstand: ROT 40 - BLAU 30. ROT gewinnt mit 10 Stein(en).");

    // Ended: no pit can be picked up, and a computer move shows the result again.
    window->PitKey(1);
    EXPECT_FALSE(game().Carrying);
    window->Press("Computerzug1");
    EXPECT_EQ(Informations(), (std::vector<std::string>{kResult, kResult}));
    EXPECT_EQ(game().Board, kCycle);

    // A step back leaves the ended position; playing on from there is a game again, here
    // one that ends as every game does.
    window->Press("Zugzurck1");
    window->PitKey(1);
    window->DropAllKey();
    EXPECT_EQ(game().HistoryIndex, 24);
    EXPECT_EQ(Questions(), 1);
    EXPECT_EQ(Informations().back(), "Spielstand: ROT 40 - BLAU 32\rROT gewinnt mit 8 Stein(en).");
}

TEST_F(RepetitionTest, NeinPlaysOnAndTheNextOccurrenceAsksAgain) {
    boxes.Answers = {BoxAnswer::Nein, BoxAnswer::Nein};
    PlayRound();
    PlayRound();
    ASSERT_EQ(Questions(), 1);
    EXPECT_TRUE(Informations().empty());
    // Every position of the round after it is on its third occurrence: not asked again until
    // the refused one comes back for the fourth time.
    window->PitKey(1);
    window->DropAllKey();
    EXPECT_EQ(game().HistoryIndex, 25);
    EXPECT_EQ(Questions(), 1);
    for (int32_t ply = 1; ply < 12; ++ply) {
        window->PitKey(ply / 2 + 1);
        window->DropAllKey();
    }
    EXPECT_EQ(game().HistoryIndex, 36);
    EXPECT_EQ(Questions(), 2);
    EXPECT_EQ(boxes.Calls.back().Text.toStdString(),
              "Die Stellung ist jetzt zum 4. Mal auf dem Brett.\rPartie beenden? Die Bohnen auf "
              "dem Brett zählen dann für niemanden.");
    EXPECT_TRUE(Informations().empty());
}

// The endgame tables know nothing of repetitions: by them Red's 2 beans left would not stay
// level. The game ended with the stores as they stood, and its analysis and the panel say so.
TEST_F(RepetitionTest, TheAnalysisOfAGameEndedByRepetitionAgreesWithItsEnd) {
    static const std::optional<EndgameTable> table = EndgameTable::Build(2);
    ASSERT_TRUE(table->Save((programDir.path() + "/" + kEndgameTableFileName).toStdString()));
    PlayRound();
    PlayRound();
    ASSERT_EQ(Informations(), std::vector<std::string>{kResult});
    window->Study().NodesPerPosition = 20000;
    window->Press("Partieanalysieren1");
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window->IsAnalysing(); }, 60000));
    const GameAnalysis& analysis = window->Study().Analysis;
    ASSERT_TRUE(analysis.Complete());
    const PositionRating* last = analysis.Rating(analysis.Positions() - 1);
    EXPECT_EQ(last->value, 10) << "RED 40 - BLUE 30, the beans on the board for nobody";
    EXPECT_TRUE(last->exact);

    window->Press("Analyse1");
    const AnalysisPanel* panel = window->Study().AnalysisWindow();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([panel] { return panel->Result() != nullptr; }, 30000));
    EXPECT_EQ(panel->ScoreText().toStdString(),
              "Die Stellung hat sich dreimal wiederholt: Endstand ROT 40 - BLAU 30");
}

// A Nein holds for the game it was given in: the next game, set up on the same cycle with
// other stores, is asked at its own third occurrence.
TEST_F(RepetitionTest, ANeinDoesNotCarryIntoTheNextGame) {
    boxes.Answers = {BoxAnswer::Nein, BoxAnswer::Nein};
    PlayRound();
    PlayRound();
    ASSERT_EQ(Questions(), 1);
    BoardSlots other = kCycle;
    other[kRedStore] = 39;
    other[kBlueStore] = 31;
    window->StartFromPosition(StartPosition{other, 0});
    ASSERT_EQ(window->History().size(), 1u);
    PlayRound();
    EXPECT_EQ(Questions(), 1);
    PlayRound();
    ASSERT_EQ(game().Board, other);
    EXPECT_EQ(Questions(), 2);
}

TEST_F(RepetitionTest, PositionsStepBackOverCountOnlyAsThePlayedOnGameHoldsThem) {
    PlayRound();
    for (int32_t step = 0; step < 12; ++step)
        window->Press("Zugzurck1");
    ASSERT_EQ(game().HistoryIndex, 0);
    PlayRound();
    PlayRound();
    EXPECT_EQ(game().HistoryIndex, 24);
    EXPECT_EQ(Questions(), 1);
    EXPECT_EQ(Informations(), std::vector<std::string>{kResult});
}

TEST_F(RepetitionTest, TheComputersMoveReachingTheThirdOccurrenceAsksToo) {
    // The same cycle from the position where Blue is to move with a bean in pits 7 and 12;
    // Red's move that closes each round, 6 to 7, is its only one: the computer's.
    window->StartFromPosition({{40, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 30}, 6});
    const auto blueRed = [this](int32_t blueKey, int32_t redKey) {
        for (const int32_t key : {blueKey, redKey}) {
            window->PitKey(key);
            window->DropAllKey();
        }
    };
    for (int32_t round = 0; round < 2; ++round) {
        blueRed(6, 1);
        for (int32_t key = 1; key <= 4; ++key)
            blueRed(key, key + 1);
        window->PitKey(5);
        window->DropAllKey();
        if (round == 0) {
            window->PitKey(6);
            window->DropAllKey();
        }
    }
    ASSERT_EQ(game().HistoryIndex, 23);
    ASSERT_EQ(Questions(), 0);
    window->Press("Computerzug1");
    EXPECT_EQ(game().HistoryIndex, 24);
    EXPECT_EQ(Questions(), 1);
    EXPECT_EQ(Informations(), std::vector<std::string>{kResult});
}

} // namespace
} // namespace grubix::testing
