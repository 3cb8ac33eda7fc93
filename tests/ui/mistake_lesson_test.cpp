// Guards "Aus Fehlern lernen": after an analysis the player is taken through their own mistakes
// of a played game (against the computer the side it did not play, else the side to move in the
// position shown, said so), asked for the best move; a try by mouse or key is judged (a worse
// move with its value in a warning, a better one than the game's told so, the best praised
// with its line, a click that is no move explained, the answer after three tries or on
// request), the screen reader hears each text, the end is shown, and the game comes back
// exactly as it was; without an analysis or a mistake the command says why it does nothing.

#include <QFile>
#include <QTest>

#include "board_mouse.h"
#include "engine/records/game_analysis.h"
#include "engine/rules/rules.h"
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
        PutSmallTablesNextToProgram();
        OpenShown();
        game().AutoAnswer = false;
        window->Study().NodesPerPosition = 20000;
        // What the screen reader has been told while each box is open.
        boxes.OnShow = [this](const BoxCall& call) {
            told.push_back(image->accessibleDescription());
            shown.push_back(call.Text);
            kinds.push_back(call.Kind);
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
        kinds.clear();
    }

    MistakeLesson& Lesson() { return window->Trials().Lessons(); }

    // The best move before the blunder, and its value, as the analysis rated them.
    int32_t BestPit() { return window->Study().Analysis.Rating(0)->bestPit; }

    QStringList shown; // the texts of the boxes, in order
    QStringList told;  // the board's description while each box was open
    std::vector<std::string> kinds;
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
    // Two players: the side to move in the position shown, and the question says so.
    const QString question = QStringLiteral(
        "Die Fehler von ROT, der Seite am Zug in der gezeigten Stellung. Aus Fehlern lernen, 1 "
        "von 1: Im Zug 1 zog ROT Mulde 3 (??, Wert -4). Finden Sie den besten Zug.");
    ASSERT_EQ(shown, QStringList{question});
    EXPECT_TRUE(told[0].startsWith(question)) << told[0].toStdString();

    Click(3);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1], QStringLiteral("Versuchen Sie es noch einmal. Mulde 3 hätte den Wert -4. "
                                       "Noch 2 Versuche."));
    EXPECT_EQ(kinds[1], "warning");
    EXPECT_EQ(told[1], shown[1]);
    EXPECT_EQ(Lesson().Trial()->TriesLeft(), 2);
    // Only judged: nothing was picked up or sown.
    EXPECT_FALSE(game().Carrying);
    EXPECT_EQ(game().Board, kBlunderStart.Board);
    // An empty pit and one of Blue's are no tries; each says why.
    Click(2);
    Click(9);
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown[2], QStringLiteral("Mulde 2 ist leer, das ist kein Zug."));
    EXPECT_EQ(shown[3], QStringLiteral("Mulde 9 gehört BLAU; ROT ist am Zug."));
    EXPECT_EQ(told[2], shown[2]);
    EXPECT_EQ(Lesson().Trial()->TriesLeft(), 2);
    // Pit 4 (0) beats the game's pit 3 (-4) but not the best (+4).
    Click(4);
    ASSERT_EQ(shown.size(), 5);
    EXPECT_EQ(shown[4], QStringLiteral("Versuchen Sie es noch einmal. Mulde 4 hätte den Wert 0: "
                                       "besser als Mulde 3 in der Partie (-4), aber nicht der "
                                       "beste Zug. Noch ein Versuch."));
    EXPECT_EQ(kinds[4], "warning");

    Click(BestPit());
    ASSERT_EQ(shown.size(), 7);
    // The tables answer at once: the line is the move alone, and no line is named.
    ASSERT_EQ(window->Study().Analysis.Rating(0)->line, std::vector<int32_t>{BestPit()});
    EXPECT_EQ(shown[5],
              QStringLiteral("Richtig! Mulde %1 ist der beste Zug, Wert +4.").arg(BestPit()));
    EXPECT_EQ(kinds[5], "information");
    EXPECT_EQ(told[5], shown[5]);

    // That was the only mistake: the end is shown, and the game is back as it was,
    // counted-out stores included.
    EXPECT_EQ(shown[6], QStringLiteral("Alle Fehler durchgesehen."));
    EXPECT_EQ(kinds[6], "information");
    EXPECT_FALSE(Lesson().Active());
    EXPECT_EQ(window->History(), history);
    EXPECT_EQ(game().HistoryIndex, index);
    EXPECT_EQ(game().Board, board);
    EXPECT_EQ(Shown(kRedStore), board[kRedStore]);
    EXPECT_TRUE(image->accessibleDescription().startsWith(QStringLiteral("Alle Fehler "
                                                                         "durchgesehen.")));
}

// In a game of two players with mistakes on both sides, the lesson takes the side to move in
// the position shown: its own mistakes, each asked with that side to move.
TEST_F(MistakeLessonTest, TheShownPositionsSideHasItsOwnMistakesAsked) {
    // Red 6 (??), Blue 7 (?), Red 3 (??), Blue 12: the game is over with Red to move.
    Play(kBlunderStart, {6, 1, 3, 6});
    Analyse();
    const GameAnalysis& analysis = window->Study().Analysis;
    ASSERT_TRUE(analysis.Complete());
    // The mistakes of each side, as the analysis marks them.
    const auto mistakesOf = [&](int32_t side) {
        std::vector<int32_t> found;
        for (int32_t index = 1; index < analysis.Positions(); ++index)
            if (analysis.Verdict(index)->mark != MoveMark::kNone &&
                MoverOffsetOfPosition(index - 1) == side)
                found.push_back(index);
        return found;
    };
    ASSERT_EQ(mistakesOf(0), (std::vector<int32_t>{1, 3}));
    ASSERT_EQ(mistakesOf(kRowLength), std::vector<int32_t>{2});

    for (const int32_t side : {0, kRowLength}) {
        if (side == kRowLength) window->Press("Zugzurck1"); // Blue to move
        ASSERT_EQ(game().MoverOffset, side);
        window->Press("AusFehlernlernen1");
        ASSERT_TRUE(Lesson().Active()) << side;
        EXPECT_EQ(Lesson().Mistakes(), mistakesOf(side)) << side;
        // The first of them is asked, the side that made it to move.
        const int32_t first = mistakesOf(side).front();
        EXPECT_EQ(game().Board, analysis.PositionAt(first - 1).board) << side;
        EXPECT_EQ(game().MoverOffset, side) << side;
        window->Press("CancelKey");
        ASSERT_FALSE(Lesson().Active()) << side;
    }
}

TEST_F(MistakeLessonTest, ThreeWrongTriesByKeyShowTheAnswerAsDoesTheRequest) {
    PlayBlunderGame();
    Analyse();
    const QString answer = QStringLiteral("Die Lösung: Mulde %1, Wert +4.").arg(BestPit());

    window->Press("AusFehlernlernen1");
    for (int tries = 0; tries < 3; ++tries)
        window->PitKey(3);
    ASSERT_EQ(shown.size(), 5);
    EXPECT_EQ(shown[2], QStringLiteral("Versuchen Sie es noch einmal. Mulde 3 hätte den Wert -4. "
                                       "Noch ein Versuch."));
    EXPECT_EQ(shown[3], QStringLiteral("Mulde 3 hätte den Wert -4. ") + answer);
    EXPECT_EQ(kinds[3], "warning");
    EXPECT_EQ(told[3], shown[3]);
    EXPECT_FALSE(Lesson().Active());

    shown.clear();
    kinds.clear();
    window->Press("AusFehlernlernen1");
    window->Press("Loesungzeigen1");
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[1], answer);
    EXPECT_EQ(kinds[1], "information");
    EXPECT_EQ(shown[2], QStringLiteral("Alle Fehler durchgesehen."));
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
                                                "Sie zuerst „Partie analysieren“ (F6).")});
    EXPECT_EQ(told, shown);

    Play(kOnlyMoveStart, {6});
    Analyse();
    window->Press("AusFehlernlernen1");
    EXPECT_FALSE(Lesson().Active());
    EXPECT_EQ(shown, QStringList{QStringLiteral("In der Partie gibt es keinen Fehler (?) und "
                                                "keinen groben Fehler (?\?).")});
}

// Against the computer the lesson is the player's own, whichever side is to move in the
// position shown.
TEST_F(MistakeLessonTest, AgainstTheComputerThePlayersOwnMistakesAreTaken) {
    game().AutoAnswer = true;
    SetLevel(1);
    // Red plays its first pit with beans each time; the computer answers at level 1.
    for (int32_t move = 0; move < 10; ++move) {
        const int32_t pit =
            static_cast<int32_t>(std::find_if(game().Board.begin() + 1, game().Board.begin() + 7,
                                              [](int32_t beans) { return beans > 0; }) -
                                 game().Board.begin());
        if (pit > 6 || game().MoverOffset != 0) break;
        window->PitKey(pit);
        window->DropAllKey();
    }
    Analyse();
    const GameAnalysis& analysis = window->Study().Analysis;
    const SideSummary red = analysis.Summary(0);
    const SideSummary blue = analysis.Summary(kRowLength);
    ASSERT_GT(red.mistakes + red.blunders, 0);
    ASSERT_GT(blue.mistakes + blue.blunders, 0) << "the computer should have erred too";
    // The position before the computer's last answer: Blue to move.
    window->Press("Zugzurck1");
    ASSERT_EQ(game().MoverOffset, kRowLength);

    window->Press("AusFehlernlernen1");
    ASSERT_TRUE(Lesson().Active());
    EXPECT_EQ(Lesson().Mistakes().size(), static_cast<size_t>(red.mistakes + red.blunders));
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Ihre Fehler als ROT gegen den Computer. Aus "
                                                   "Fehlern lernen, 1 von ")))
        << shown[0].toStdString();
    EXPECT_EQ(game().MoverOffset, 0);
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
