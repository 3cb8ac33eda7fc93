// Guards "Spiel > Aufgaben" as a player meets it: the puzzles come easy to hard from the first
// unsolved one, each set up with its question told to the screen reader; a try by key or click
// is judged (a worse move with its value, the best praised, the answer after three tries or
// on request); a solved puzzle, and only a solved one, is written to the list in the
// application data folder; a damaged list is no error, an unwritable folder is told once, a
// missing set is refused, and leaving the puzzles gives the game back, also in the middle of
// a hint's search.

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "board_mouse.h"
#include "engine/records/puzzle.h"
#include "engine/records/solved_puzzles.h"
#include "engine/tables/endgame_table.h"
#include "engine/tables/table_stamps.h"
#include "support/engine/small_table.h"
#include "support/source_file.h"
#include "table_move_value.h"
#include "ui/lessons/trial_lessons.h"
#include "ui/search/search_service.h"

namespace grubix::testing {
namespace {

Puzzle Read(const char* line) {
    Puzzle puzzle;
    EXPECT_FALSE(ParsePuzzleLine(line, puzzle)) << line;
    return puzzle;
}

// The set in file order; easy to hard they come as kRed, kBlue, kRedToo.
const Puzzle kBlue = Read("B 28 0 0 0 0 0 1 0 0 1 3 0 1 38 9 16 4 2");
const Puzzle kRed = Read("R 40 1 1 1 1 1 0 0 0 1 1 0 1 24 1 20 4 1");
const Puzzle kRedToo = Read("R 34 1 1 1 0 0 0 0 0 0 0 0 1 34 1 4 4 2");

// The value of a move by the tables as the window names it for a worse try ("+2", "-4").
QString ValueOfMove(const EndgameTable& table, const Puzzle& puzzle, int32_t pit) {
    const int32_t value = TableValueOfMove(puzzle, pit, table).value();
    return value > 0 ? QStringLiteral("+%1").arg(value) : QString::number(value);
}

QString Question(int number, int difficulty, int solved, const char* side) {
    return QStringLiteral("Aufgabe %1 von 3, Schwierigkeit %2, %3 gelöst. %4 am Zug, finden Sie "
                          "den besten Zug.")
        .arg(number)
        .arg(difficulty)
        .arg(solved)
        .arg(QLatin1String(side));
}

class PuzzleModeTest : public BoardMouseTest {
  protected:
    static const EndgameTable& Table() { return SmallTable(); }

    void SetUp() override {
        ASSERT_TRUE(dataHome.isValid());
        oldDataHome = qgetenv("XDG_DATA_HOME");
        hadDataHome = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
        ASSERT_TRUE(Table().Save((programDir.path() + "/" + kEndgameTableFileName).toStdString()));
        WriteSet(PuzzleSetText({kBlue, kRed, kRedToo}, {"three puzzles"}));
        OpenRecorded();
    }

    // A new window, active, whose boxes and what the screen reader hears meanwhile are kept.
    void OpenRecorded() {
        OpenShown();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        game().AutoAnswer = false;
        Puzzles().NodesPerPuzzle = 20000;
        boxes.OnShow = [this](const BoxCall& call) {
            told.push_back(image->accessibleDescription());
            shown.push_back(call.Text);
            kinds.push_back(call.Kind);
        };
        shown.clear();
        told.clear();
        kinds.clear();
    }

    void TearDown() override {
        if (hadDataHome)
            qputenv("XDG_DATA_HOME", oldDataHome);
        else
            qunsetenv("XDG_DATA_HOME");
        BoardMouseTest::TearDown();
    }

    void WriteSet(const std::string& text) {
        std::ofstream((programDir.path() + "/" + kPuzzleSetFileName).toStdString()) << text;
    }

    PuzzleMode& Puzzles() { return window->Trials().Puzzles(); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(window.get(), key, modifiers);
    }
    // F8, then the values of the puzzle's moves from the search.
    void StartPuzzles() {
        Key(Qt::Key_F8);
        ASSERT_TRUE(Puzzles().Active());
        ASSERT_TRUE(QTest::qWaitFor([this] { return Puzzles().Rated(); }, 60000));
    }
    QString ProgressPath() { return dataHome.path() + "/grubix/" + kSolvedPuzzlesFileName; }
    QString Progress() {
        QFile file(ProgressPath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    QString Line(const Puzzle& puzzle) { return QString::fromStdString(PuzzleLine(puzzle)); }

    QTemporaryDir dataHome;
    QByteArray oldDataHome;
    bool hadDataHome = false;
    QStringList shown; // the texts of the boxes, in order
    QStringList told;  // the board's description while each box was open
    std::vector<std::string> kinds;
};

TEST_F(PuzzleModeTest, TheBestMoveByKeyIsPraisedKeptAndTheNextPuzzleShown) {
    StartPuzzles();
    EXPECT_EQ(game().Board, kRed.Position.Board);
    EXPECT_EQ(game().MoverOffset, 0);
    ASSERT_EQ(shown, QStringList{Question(1, 1, 0, "ROT")});
    // Whose turn it is the screen reader hears once, after the question.
    EXPECT_EQ(told[0], QStringLiteral("Aufgabe 1 von 3, Schwierigkeit 1, 0 gelöst. Finden Sie den "
                                      "besten Zug. ROT ist am Zug."));
    EXPECT_FALSE(QFile::exists(ProgressPath())) << "nothing is written before a puzzle is solved";

    Key(Qt::Key_1);
    ASSERT_EQ(shown.size(), 3);
    // The tables answer at once: the line is the move alone, and no line is named.
    EXPECT_EQ(shown[1], QStringLiteral("Richtig! Mulde 1 ist der beste Zug, Wert +20."));
    EXPECT_EQ(kinds[1], "information");
    EXPECT_EQ(told[1], shown[1]);
    EXPECT_EQ(Progress(), Line(kRed) + "\n");
    // Judged, not sown.
    EXPECT_FALSE(game().Carrying);

    EXPECT_EQ(shown[2], Question(2, 2, 1, "BLAU"));
    EXPECT_EQ(told[2], QStringLiteral("Aufgabe 2 von 3, Schwierigkeit 2, 1 gelöst. Finden Sie den "
                                      "besten Zug. BLAU ist am Zug."));
    EXPECT_EQ(game().Board, kBlue.Position.Board);
    EXPECT_EQ(game().MoverOffset, 6);
    EXPECT_EQ(Shown(kBlueStore), 38);
}

TEST_F(PuzzleModeTest, WorseTriesGetTheirValuesThenTheAnswerAndNothingIsKept) {
    StartPuzzles();
    Click(2);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1], QStringLiteral("Versuchen Sie es noch einmal. Mulde 2 hätte den Wert %1. "
                                       "Noch 2 Versuche.")
                            .arg(ValueOfMove(Table(), kRed, 2)));
    EXPECT_EQ(kinds[1], "warning");
    EXPECT_EQ(told[1], shown[1]);
    EXPECT_EQ(game().Board, kRed.Position.Board);
    // An empty pit and one of Blue's are no tries, and say why.
    Click(6);
    Click(9);
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown[2], QStringLiteral("Mulde 6 ist leer, das ist kein Zug."));
    EXPECT_EQ(shown[3], QStringLiteral("Mulde 9 gehört BLAU; ROT ist am Zug."));
    EXPECT_EQ(told[3], shown[3]);
    EXPECT_EQ(Puzzles().Trial()->TriesLeft(), 2);
    Click(3);
    EXPECT_EQ(shown[4], QStringLiteral("Versuchen Sie es noch einmal. Mulde 3 hätte den Wert %1. "
                                       "Noch ein Versuch.")
                            .arg(ValueOfMove(Table(), kRed, 3)));
    Click(4);
    ASSERT_EQ(shown.size(), 7);
    EXPECT_TRUE(shown[5].startsWith(QStringLiteral("Mulde 4 hätte den Wert %1. Die Lösung: Mulde "
                                                   "1, Wert +20.")
                                        .arg(ValueOfMove(Table(), kRed, 4))))
        << shown[5].toStdString();
    EXPECT_EQ(kinds[5], "warning");
    EXPECT_EQ(told[5], shown[5]);
    EXPECT_EQ(shown[6], Question(2, 2, 0, "BLAU"));

    // "Lösung zeigen" by its key answers the second; the third follows.
    Key(Qt::Key_F7, Qt::ShiftModifier);
    ASSERT_EQ(shown.size(), 9);
    EXPECT_TRUE(shown[7].startsWith(QStringLiteral("Die Lösung: Mulde 9, Wert +16.")))
        << shown[7].toStdString();
    EXPECT_EQ(kinds[7], "information");
    EXPECT_EQ(shown[8], Question(3, 2, 0, "ROT"));
    EXPECT_FALSE(QFile::exists(ProgressPath()));
    // The folder may hold the searches' record of the table files they checked, nothing else.
    const QStringList kept =
        QDir(dataHome.path() + "/grubix").entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    EXPECT_TRUE(kept.isEmpty() || kept == QStringList{QString::fromUtf8(TableStamps::kFileName)})
        << "nothing without a solution: " << kept.join(' ').toStdString();

    // Unsolved, the first comes again. Leaving is shown on screen.
    Key(Qt::Key_F8);
    EXPECT_FALSE(Puzzles().Active());
    EXPECT_EQ(shown.back(), QStringLiteral("Aufgaben beendet."));
    StartPuzzles();
    EXPECT_EQ(shown.back(), Question(1, 1, 0, "ROT"));
}

TEST_F(PuzzleModeTest, TheyContinueAtTheFirstUnsolvedAndADamagedListIsNoError) {
    // A damaged line among the solved ones is skipped.
    ASSERT_TRUE(QDir().mkpath(dataHome.path() + "/grubix"));
    {
        QFile file(ProgressPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\x01\xff garbage\n" + Line(kRed).toUtf8() + "\nR 1 2 3\n");
    }
    StartPuzzles();
    EXPECT_EQ(shown, QStringList{Question(2, 2, 1, "BLAU")});
    Click(kBlue.BestPit);
    EXPECT_EQ(shown.back(), Question(3, 2, 2, "ROT"));
    Click(kRedToo.BestPit);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "warning"), 0);
    EXPECT_FALSE(Puzzles().Active());
    EXPECT_TRUE(
        image->accessibleDescription().startsWith(QStringLiteral("Alle 3 Aufgaben gelöst.")));
    EXPECT_EQ(shown.back(), QStringLiteral("Alle 3 Aufgaben gelöst."));
    EXPECT_EQ(Progress(), Line(kRed) + "\n" + Line(kBlue) + "\n" + Line(kRedToo) + "\n");

    shown.clear();
    Key(Qt::Key_F8);
    EXPECT_FALSE(Puzzles().Active());
    EXPECT_EQ(shown, QStringList{QStringLiteral("Sie haben alle 3 Aufgaben gelöst.")});

    // Opened again with a list that is no text at all: it counts nothing.
    {
        QFile file(ProgressPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, '\0'));
    }
    OpenRecorded();
    StartPuzzles();
    EXPECT_EQ(shown, QStringList{Question(1, 1, 0, "ROT")});
}

TEST_F(PuzzleModeTest, AnUnwritableFolderIsToldOnceAndTheGameComesBack) {
    // The data home is a file: no folder can be made in it.
    const QString blocked = dataHome.path() + "/file";
    {
        QFile file(blocked);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    qputenv("XDG_DATA_HOME", QFile::encodeName(blocked));
    window->PitKey(2);
    window->DropAllKey();
    const std::vector<HistoryRecord> history = window->History();
    const BoardSlots board = game().Board;
    ASSERT_EQ(history.size(), 2u);
    shown.clear();
    told.clear();
    kinds.clear();

    StartPuzzles();
    Click(kRed.BestPit);
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(kinds[2], "warning");
    EXPECT_EQ(shown[2], QStringLiteral("Die gelösten Aufgaben lassen sich nicht speichern:\r%1")
                            .arg(blocked + "/grubix"));
    EXPECT_EQ(told[2], shown[2]);
    EXPECT_EQ(shown[3], Question(2, 2, 1, "BLAU"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return Puzzles().Rated(); }, 60000));
    Click(kBlue.BestPit);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "warning"), 1);
    EXPECT_EQ(shown.back(), Question(3, 2, 2, "ROT"));

    Key(Qt::Key_Escape);
    EXPECT_FALSE(Puzzles().Active());
    EXPECT_EQ(window->History(), history);
    EXPECT_EQ(game().HistoryIndex, 1);
    EXPECT_EQ(game().Board, board);
    EXPECT_EQ(game().MoverOffset, 6);
    EXPECT_TRUE(image->accessibleDescription().startsWith(QStringLiteral("Aufgaben beendet.")));

    // What could not be saved stays solved while the program runs.
    StartPuzzles();
    EXPECT_EQ(shown.back(), Question(3, 2, 2, "ROT"));
}

TEST_F(PuzzleModeTest, AnotherCommandEndsThePuzzlesAndAMissingSetIsRefused) {
    StartPuzzles();
    Key(Qt::Key_F3);
    EXPECT_FALSE(Puzzles().Active());
    EXPECT_EQ(game().Board, StandardStart().Board);

    // F7 with no analysis: the lesson refuses, and the puzzles are over first.
    StartPuzzles();
    Key(Qt::Key_F7);
    EXPECT_FALSE(Puzzles().Active());
    EXPECT_EQ(game().Board, StandardStart().Board);

    // A window whose program folder has no set.
    ASSERT_TRUE(QFile::remove(programDir.path() + "/" + kPuzzleSetFileName));
    OpenRecorded();
    window->Press(QStringLiteral("Aufgaben1"));
    EXPECT_FALSE(window->Trials().Puzzles().Active());
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(kinds[0], "warning");
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Die Aufgaben lassen sich nicht laden:")))
        << shown[0].toStdString();
}

// The hint search for a hovered pit lets the window take keys meanwhile. Escape then ends the
// puzzle and gives the game back with Blue to move, so Red's pit 1 is no longer one of the six
// moves rated: no face may be read for it.
TEST_F(PuzzleModeTest, LeavingThePuzzlesDuringAHintSearchShowsNoFace) {
    window->PitKey(2);
    window->DropAllKey();
    ASSERT_EQ(game().MoverOffset, 6);
    StartPuzzles();
    ASSERT_EQ(game().MoverOffset, 0);
    ASSERT_GT(game().Board[1], 0);
    window->Image6Click();
    const auto* indicator = window->findChild<QLabel*>("Image6");
    const QImage neutral = indicator->pixmap().toImage();

    bool duringTheSearch = false;
    // Posted events are handled at the search's root steps.
    QTimer::singleShot(0, window.get(), [&] {
        duringTheSearch = game().Busy;
        Key(Qt::Key_Escape);
    });
    MoveTo(At(1));
    ASSERT_TRUE(duringTheSearch);
    EXPECT_FALSE(Puzzles().Active());
    EXPECT_EQ(game().MoverOffset, 6);
    EXPECT_EQ(indicator->pixmap().toImage(), neutral);
    EXPECT_TRUE(image->accessibleDescription().startsWith(QStringLiteral("Aufgaben beendet.")))
        << image->accessibleDescription().toStdString();
}

// A game set up with Blue to move comes back from the puzzles (whose first is Red's) with Blue
// to move, and Blue's pits are the ones that play.
TEST_F(PuzzleModeTest, EscapeGivesASetUpGameBackWithItsOwnSideToMove) {
    const StartPosition blueToMove{{30, 1, 0, 2, 0, 1, 0, 1, 1, 0, 2, 0, 1, 33}, 6};
    window->StartFromPosition(blueToMove);
    ASSERT_EQ(game().MoverOffset, 6);
    const std::vector<HistoryRecord> history = window->History();
    StartPuzzles();
    ASSERT_EQ(game().MoverOffset, 0);

    Key(Qt::Key_Escape);
    EXPECT_FALSE(Puzzles().Active());
    EXPECT_EQ(window->History(), history);
    EXPECT_EQ(game().Board, blueToMove.Board);
    EXPECT_EQ(game().MoverOffset, 6);
    EXPECT_EQ(game().MoverStore, kBlueStore);
    window->PitKey(1);
    EXPECT_TRUE(game().Carrying) << "Blue's pit 7 picked up";
    EXPECT_EQ(game().StartPit, 7);
}

// A puzzle solved before its search answered: that search's answer, which still comes, is not
// taken for the next puzzle's values; the next puzzle's own answer is.
TEST_F(PuzzleModeTest, TheAnswerForAPuzzleLeftIsNotTakenForTheNext) {
    std::vector<bool> ratedAtAnswer;
    std::vector<int32_t> puzzleAtAnswer;
    QObject::connect(&window->Searches(), &SearchService::Found, window.get(),
                     [&](SearchService::Ticket, const MasterResult&) {
                         ratedAtAnswer.push_back(Puzzles().Rated());
                         puzzleAtAnswer.push_back(Puzzles().Current());
                     });
    Key(Qt::Key_F8);
    ASSERT_TRUE(Puzzles().Active());
    ASSERT_EQ(Puzzles().Current(), 0);
    ASSERT_FALSE(Puzzles().Rated());
    Key(Qt::Key_1); // kRed's answer, at once
    ASSERT_EQ(Puzzles().Current(), 1);
    ASSERT_FALSE(Puzzles().Rated());
    ASSERT_TRUE(ratedAtAnswer.empty()) << "the answers come through the event loop";

    // The requests are answered in turn: the first puzzle's, stopped, then the second's.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ratedAtAnswer.size() == 2; }, 60000));
    EXPECT_EQ(puzzleAtAnswer, (std::vector<int32_t>{1, 1}));
    EXPECT_FALSE(ratedAtAnswer[0]) << "the first puzzle's values taken for the second";
    EXPECT_TRUE(ratedAtAnswer[1]);
}

TEST_F(PuzzleModeTest, TheShippedSetIsOfferedFromItsEasiestPuzzle) {
    std::vector<Puzzle> shipped;
    const QString path = SourceFile(QStringLiteral("data/") + kPuzzleSetFileName);
    ASSERT_FALSE(LoadPuzzleSet(QFile::encodeName(path).toStdString(), shipped));
    ASSERT_TRUE(QFile::remove(programDir.path() + "/" + kPuzzleSetFileName));
    ASSERT_TRUE(QFile::copy(path, programDir.path() + "/" + kPuzzleSetFileName));
    window->Press(QStringLiteral("Aufgaben1"));
    ASSERT_TRUE(Puzzles().Active());
    ASSERT_EQ(Puzzles().Puzzles().size(), shipped.size());
    EXPECT_TRUE(std::is_sorted(
        Puzzles().Puzzles().begin(), Puzzles().Puzzles().end(),
        [](const Puzzle& a, const Puzzle& b) { return a.Difficulty < b.Difficulty; }));
    const Puzzle& first = Puzzles().Puzzles().front();
    EXPECT_EQ(game().Board, first.Position.Board);
    EXPECT_TRUE(shown.back().startsWith(QStringLiteral("Aufgabe 1 von %1, ").arg(shipped.size())))
        << shown.back().toStdString();
}

} // namespace
} // namespace grubix::testing
