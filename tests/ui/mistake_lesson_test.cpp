// Guards "Aus Fehlern lernen": after an analysis the player is taken through the mistakes of a
// played game, a try by mouse or key is judged (a worse move with its value, a move as good as
// the best praised, the answer after three tries or on request), the screen reader hears each
// text, and the game comes back exactly as it was; without an analysis or a mistake the
// command says why it does nothing.

#include <QFile>
#include <QTest>

#include "board_mouse.h"
#include "engine/tables/endgame_table.h"
#include "ui/lessons/trial_lessons.h"
#include "ui/study/game_study.h"

namespace grubix::testing {
namespace {

// Red to move with 8 beans in the pits: pit 3 loses by 4 where the best move wins by 4.
const StartPosition kBlunderStart{{32, 1, 0, 1, 1, 0, 2, 0, 0, 1, 1, 0, 1, 32}, 0};
// Red's only move is pit 6: nothing to regret.
const StartPosition kOnlyMoveStart{{34, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 36}, 0};

class MistakeLessonTest : public BoardMouseTest {
  protected:
    void SetUp() override {
        static const std::optional<EndgameTable> table = EndgameTable::Build(8);
        ASSERT_TRUE(table->Save((programDir.path() + "/" + kEndgameTableFileName).toStdString()));
        OpenShown();
        game().AutoAnswer = false;
        window->Study().NodesPerPosition = 20000;
        // What the screen reader has been told while each box is open.
        boxes.OnShow = [this](const BoxCall& call) {
            told.push_back(image->accessibleDescription());
            shown.push_back(call.Text);
        };
    }

    void Play(const StartPosition& start, std::initializer_list<int32_t> numbers) {
        window->StartFromPosition(start);
        for (int32_t number : numbers) {
            window->PitKey(number);
            window->DropAllKey();
        }
    }

    // Red 3 (the blunder), Blue 12, Red 6, Blue 7: the game is over and counted out.
    void PlayBlunderGame() { Play(kBlunderStart, {3, 6, 6, 1}); }

    void Analyse() {
        window->Press("Partieanalysieren1");
        ASSERT_TRUE(QTest::qWaitFor([this] { return !window->IsAnalysing(); }, 60000));
        shown.clear();
        told.clear();
    }

    MistakeLesson& Lesson() { return window->Trials().Lessons(); }

    // The best move before the blunder, and its value, as the analysis rated them.
    int32_t BestPit() { return window->Study().Analysis.Rating(0)->bestPit; }

    QStringList shown; // the texts of the boxes, in order
    QStringList told;  // the board's description while each box was open
};

TEST_F(MistakeLessonTest, AWorseTryGetsItsValueTheBestIsPraisedAndTheGameComesBack) {
    PlayBlunderGame();
    Analyse();
    const std::vector<HistoryRecord> history = window->History();
    const int32_t index = game().HistoryIndex;
    const BoardSlots board = game().Board;
    ASSERT_NE(board, history.back().Board) << "the count-out should have moved beans";

    window->Press("AusFehlernlernen1");
    ASSERT_TRUE(Lesson().Active());
    EXPECT_EQ(Lesson().Mistakes(), std::vector<int32_t>{1});
    EXPECT_EQ(game().Board, kBlunderStart.Board);
    EXPECT_EQ(game().MoverOffset, 0);
    const QString question = QStringLiteral(
        "Aus Fehlern lernen, 1 von 1: Im Zug 1 zog ROT Mulde 3 (??, Wert -4). Finden Sie einen "
        "besseren Zug.");
    ASSERT_EQ(shown, QStringList{question});
    EXPECT_TRUE(told[0].startsWith(question)) << told[0].toStdString();

    Click(3);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1], QStringLiteral("Versuchen Sie es noch einmal. Mulde 3 hätte den Wert -4. "
                                       "Noch 2 Versuche."));
    EXPECT_EQ(told[1], shown[1]);
    EXPECT_EQ(Lesson().Trial()->TriesLeft(), 2);
    // Only judged: nothing was picked up or sown.
    EXPECT_FALSE(game().Carrying);
    EXPECT_EQ(game().Board, kBlunderStart.Board);
    // An empty pit and one of Blue's are no tries.
    Click(2);
    Click(9);
    EXPECT_EQ(shown.size(), 2);

    Click(BestPit());
    ASSERT_EQ(shown.size(), 3);
    EXPECT_TRUE(shown[2].startsWith(QStringLiteral("Richtig! Mulde %1 ist so gut wie der beste "
                                                   "Zug, Wert +4. Beste Fortsetzung: %1")
                                        .arg(BestPit())))
        << shown[2].toStdString();
    EXPECT_EQ(told[2], shown[2]);

    // That was the only mistake: the game is back as it was, counted-out stores included.
    EXPECT_FALSE(Lesson().Active());
    EXPECT_EQ(window->History(), history);
    EXPECT_EQ(game().HistoryIndex, index);
    EXPECT_EQ(game().Board, board);
    EXPECT_EQ(Shown(kRedStore), board[kRedStore]);
    EXPECT_TRUE(image->accessibleDescription().startsWith(QStringLiteral("Alle Fehler "
                                                                         "durchgesehen.")));
}

TEST_F(MistakeLessonTest, ThreeWrongTriesByKeyShowTheAnswerAsDoesTheRequest) {
    PlayBlunderGame();
    Analyse();
    const QString answer =
        QStringLiteral("Die Lösung: Mulde %1, Wert +4. Beste Fortsetzung: %1").arg(BestPit());

    window->Press("AusFehlernlernen1");
    for (int tries = 0; tries < 3; ++tries)
        window->PitKey(3);
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown[2], QStringLiteral("Versuchen Sie es noch einmal. Mulde 3 hätte den Wert -4. "
                                       "Noch ein Versuch."));
    EXPECT_TRUE(shown[3].startsWith(QStringLiteral("Mulde 3 hätte den Wert -4. ") + answer))
        << shown[3].toStdString();
    EXPECT_EQ(told[3], shown[3]);
    EXPECT_FALSE(Lesson().Active());

    shown.clear();
    window->Press("AusFehlernlernen1");
    window->Press("Loesungzeigen1");
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[1].startsWith(answer)) << shown[1].toStdString();
    EXPECT_FALSE(Lesson().Active());
}

TEST_F(MistakeLessonTest, EscapeTheCommandAgainAndNeuEndTheLesson) {
    // The blunder game saved to disk, shown at its third position with Red to move.
    const QString path = programDir.path() + "/blunder.grubix";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Grubix-Partie 2\nStart R 32 1 0 1 1 0 2 0 0 1 1 0 1 32\n3 12 6 7\nStand 2\n");
    file.close();
    ASSERT_TRUE(window->OpenGameFile(path));
    ASSERT_EQ(game().HistoryIndex, 2);
    Analyse();
    const std::vector<HistoryRecord> history = window->History();
    const BoardSlots board = game().Board;
    for (const char* end : {"CancelKey", "AusFehlernlernen1", "Neu1"}) {
        window->Press("AusFehlernlernen1");
        ASSERT_TRUE(Lesson().Active()) << end;
        boxes.Answers.push_back(BoxAnswer::Nein); // "Neues Spiel?"
        window->Press(end);
        EXPECT_FALSE(Lesson().Active()) << end;
        EXPECT_EQ(window->History(), history) << end;
        EXPECT_EQ(game().Board, board) << end;
        EXPECT_EQ(game().HistoryIndex, 2) << end;
        boxes.Answers.clear();
    }
    EXPECT_TRUE(image->accessibleDescription().contains(QStringLiteral("ist am Zug")));
}

TEST_F(MistakeLessonTest, WithoutAnAnalysisOrAMistakeTheCommandSaysWhy) {
    PlayBlunderGame();
    shown.clear(); // the end of the game's boxes
    told.clear();
    window->Press("AusFehlernlernen1");
    EXPECT_FALSE(Lesson().Active());
    EXPECT_EQ(shown, QStringList{QStringLiteral("Die Partie ist noch nicht analysiert. Wählen "
                                                "Sie zuerst \"Partie analysieren\" (F6).")});
    EXPECT_EQ(told, shown);

    Play(kOnlyMoveStart, {6});
    Analyse();
    window->Press("AusFehlernlernen1");
    EXPECT_FALSE(Lesson().Active());
    EXPECT_EQ(shown, QStringList{QStringLiteral("In der Partie gibt es keinen Fehler (?) und "
                                                "keinen groben Fehler (?\?).")});
}

TEST_F(MistakeLessonTest, RefusedWhileBeansAreCarried) {
    PlayBlunderGame();
    Analyse();
    window->Press("Zugzurck1");
    window->Press("Zugzurck1");
    window->PitKey(6); // Red picks up pit 6, as in the game
    ASSERT_TRUE(game().Carrying);
    window->Press("AusFehlernlernen1");
    EXPECT_FALSE(Lesson().Active());
}

} // namespace
} // namespace grubix::testing
