// Guards the graph of an analysed game ("Verlauf"): one point per position with the values of
// the analysis seen from Red, exact points solid and estimates hollow, the marks where the move
// list has them; a click on a point and the arrow keys show that position as the move list
// does; it is drawn in the sides' colours at every size; the screen reader hears the summary,
// the point shown and the end of the analysis.

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/rules/rules.h"
#include "engine/tables/endgame_table.h"
#include "ui/platform/language.h"
#include "ui/search/search_service.h"
#include "ui/study/game_study.h"
#include "ui/widgets/game_graph.h"
#include "ui/widgets/move_list.h"
#include "ui/widgets/value_certainty.h"
#include "window_fixture.h"

namespace grubix::testing {
namespace {

// Red to move with 12 beans in the pits: the first positions lie beyond the 8-bean tables.
const StartPosition kStart{{30, 2, 1, 2, 1, 0, 0, 1, 2, 1, 0, 1, 1, 30}, 0};

class GameGraphTest : public WindowTest {
  protected:
    void OpenWithTables() {
        PutSmallTablesNextToProgram();
        Open();
        game().AutoAnswer = false;
        window->Study().NodesPerPosition = kNodes;
    }

    // Both sides play their rightmost pit with beans until the game is over; saved and
    // opened again.
    void PlaySavedGame() {
        window->StartFromPosition(kStart);
        while (window->History().size() < 40) {
            const int32_t offset = game().MoverOffset;
            int32_t key = 0;
            for (int32_t k = kRowLength; k >= 1 && key == 0; --k)
                if (game().Board[static_cast<size_t>(offset + k)] > 0) key = k;
            if (key == 0) break;
            window->PitKey(key);
            window->DropAllKey();
        }
        const QString path = programDir.path() + "/partie.bsp";
        ASSERT_TRUE(window->SaveGameFile(path));
        window->NewGame();
        ASSERT_TRUE(window->OpenGameFile(path));
        ASSERT_GT(window->History().size(), 10u);
    }

    void Analyse() {
        window->Partieanalysieren1Click();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !window->IsAnalysing(); }, 120000));
    }

    GameGraph& Graph() { return *window->Study().Graph(); }
    MoveList& Moves() { return *window->MoveListWindow(); }

    static constexpr int64_t kNodes = 400;
};

TEST_F(GameGraphTest, OnePointPerPositionWithTheAnalysisValuesFromRed) {
    OpenWithTables();
    PlaySavedGame();
    Analyse();
    ASSERT_NE(window->Study().Graph(), nullptr);
    EXPECT_TRUE(Graph().isVisibleTo(window.get()));
    const int32_t positions = static_cast<int32_t>(window->History().size());
    ASSERT_EQ(Graph().PointCount(), positions);

    // The same game rated apart from the window.
    GameAnalysis reference;
    reference.Follow(window->History(), 0);
    RatingBudget budget{kNodes, window->Searches().Tables(), {}};
    while (reference.RateNext(budget)) {
    }
    ASSERT_TRUE(reference.Complete());
    int32_t exact = 0;
    for (int32_t index = 0; index < positions; ++index) {
        const GameGraph::Point& point = Graph().PointAt(index);
        const PositionRating& rating = *reference.Rating(index);
        const int32_t red = index % 2 == 0 ? rating.value : -rating.value;
        EXPECT_TRUE(point.rated) << index;
        EXPECT_EQ(point.red, red) << index;
        EXPECT_EQ(point.exact, rating.exact) << index;
        exact += point.exact ? 1 : 0;
        if (index > 0) {
            // The mark is the move list's; the row's words say how sure its verdict is.
            EXPECT_EQ(QString::fromStdString(MarkText(point.mark)), Moves().RowTexts(index)[5])
                << index;
            const MoveVerdict verdict = *reference.Verdict(index);
            EXPECT_EQ(Moves().RowTexts(index)[3].startsWith(QStringLiteral("≈")), !verdict.exact)
                << index;
            EXPECT_TRUE(
                Moves().RowSpeech(index).contains(ValueCertaintyText(verdict.exact, verdict.depth)))
                << index;
        }
    }
    // Within the tables exact, before them estimates.
    EXPECT_GT(exact, 0);
    EXPECT_LT(exact, positions);
    EXPECT_TRUE(Graph().PointAt(positions - 1).exact);
}

TEST_F(GameGraphTest, AClickAndTheArrowKeysShowThePosition) {
    OpenWithTables();
    PlaySavedGame();
    Analyse();
    const int32_t last = Graph().PointCount() - 1;
    ASSERT_EQ(Graph().ShownPoint(), last);
    QTest::mouseClick(&Graph(), Qt::LeftButton, {}, Graph().PointPlace(3).toPoint());
    EXPECT_EQ(game().HistoryIndex, 3);
    EXPECT_EQ(Moves().MarkedRow(), 3);
    EXPECT_EQ(Graph().ShownPoint(), 3);
    EXPECT_TRUE(Graph().hasFocus() || !Graph().isActiveWindow());
    struct Step {
        Qt::Key key;
        int32_t index;
    };
    for (const Step& step :
         {Step{Qt::Key_Right, 4}, Step{Qt::Key_Left, 3}, Step{Qt::Key_End, last},
          Step{Qt::Key_Right, last}, Step{Qt::Key_Home, 0}, Step{Qt::Key_Left, 0}}) {
        QTest::keyClick(&Graph(), step.key);
        EXPECT_EQ(game().HistoryIndex, step.index) << step.key;
        EXPECT_EQ(Graph().ShownPoint(), step.index) << step.key;
        EXPECT_EQ(Moves().MarkedRow(), step.index) << step.key;
    }
    // The screen reader hears the point shown with the summary.
    EXPECT_TRUE(Graph().accessibleDescription().startsWith(Graph().PointAt(0).text))
        << Graph().accessibleDescription().toStdString();
    EXPECT_TRUE(Graph().accessibleDescription().endsWith(Graph().SummaryText()));
    EXPECT_EQ(Graph().accessibleName(), QStringLiteral("Verlauf"));
}

// Red 3 throws away the won game (see the move list's analysis test); then Blue 12, Red 6,
// Blue 7 end it.
TEST_F(GameGraphTest, ASummaryOfTheGameAndTheEndOfTheAnalysisAreSpoken) {
    OpenWithTables();
    window->StartFromPosition({{32, 1, 0, 1, 1, 0, 2, 0, 0, 1, 1, 0, 1, 32}, 0});
    for (int32_t number : {3, 6, 6, 1}) {
        window->PitKey(number);
        window->DropAllKey();
    }
    Analyse();
    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("Image1"))
                  ->accessibleDescription()
                  .toStdString(),
              "Analyse fertig: ROT 1 grober Fehler, BLAU keine Fehler");
    EXPECT_EQ(Graph().SummaryText(),
              QStringLiteral("ROT lag am Anfang vorn, ROT verlor mit Zug 1 (?\?) 8 Bohnen, "
                             "am Ende BLAU mit 4 Bohnen vorn (exakt)"));
    EXPECT_EQ(Graph().PointAt(1).mark, MoveMark::kBlunder);
    EXPECT_TRUE(Graph().PointAt(1).text.startsWith(
        QStringLiteral("Zug 1, ROT Mulde 3 (?\?, grober Fehler): ROT -4, exakt")))
        << Graph().PointAt(1).text.toStdString();
}

// The summary is a sentence of its own: a capital first, also when the last position is all
// it tells; and "am Ende" only where the game ended, not after a move the game went on from.
TEST_F(GameGraphTest, TheSummarySaysAmEndeOnlyForAFinishedGame) {
    struct Case {
        std::vector<int32_t> keys;
        Language language;
        const char* summary;
    };
    for (const Case& c : std::vector<Case>{
             {{1}, Language::German, "Nach Zug 1 ROT mit 4 Bohnen vorn (exakt)"},
             {{1}, Language::English, "After move 1 RED 4 beans ahead (exact)"},
             {{3, 6},
              Language::German,
              "ROT lag am Anfang vorn, ROT verlor mit Zug 1 (?\?) 8 Bohnen, nach Zug 2 BLAU "
              "mit 4 Bohnen vorn (exakt)"}}) {
        const Translations translations(c.language);
        OpenWithTables();
        window->StartFromPosition({{32, 1, 0, 1, 1, 0, 2, 0, 0, 1, 1, 0, 1, 32}, 0});
        for (int32_t number : c.keys) {
            window->PitKey(number);
            window->DropAllKey();
        }
        Analyse();
        EXPECT_EQ(Graph().SummaryText().toStdString(), c.summary);
        window.reset();
    }
}

// A game of 60 moves from the starting position, saved and opened, analysed with F6: the graph
// has a point for each of its 61 positions, and each point (value from Red, exact or not, the
// mark of the move before it) is what the analysis tool answers for the same saved game.
TEST_F(GameGraphTest, AfterF6OnASavedGameEveryPointIsTheAnalysisToolsAnswer) {
    OpenWithTables();
    // Each side in turn plays the non-empty pit that the move number picks among its pits.
    constexpr int32_t kPlies = 60;
    for (int32_t ply = 0; ply < kPlies; ++ply) {
        std::vector<int32_t> keys;
        for (int32_t k = 1; k <= kRowLength; ++k)
            if (game().Board[static_cast<size_t>(game().MoverOffset + k)] > 0) keys.push_back(k);
        ASSERT_FALSE(keys.empty()) << "the game ended after " << ply << " moves";
        window->PitKey(keys[static_cast<size_t>(ply * 3 % 7) % keys.size()]);
        window->DropAllKey();
    }
    const QString path = programDir.path() + "/sechzig.bsp";
    ASSERT_TRUE(window->SaveGameFile(path));
    window->NewGame();
    ASSERT_TRUE(window->OpenGameFile(path));
    ASSERT_EQ(window->History().size(), static_cast<size_t>(kPlies + 1));

    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_F6);
    ASSERT_NE(window->Study().Graph(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window->IsAnalysing(); }, 120000));
    ASSERT_EQ(Graph().PointCount(), kPlies + 1);

    const std::string base = programDir.path().toStdString() + "/analyse";
    const std::string command = "GRUBIX_ENDGAME_TABLE='" + programDir.path().toStdString() + "/" +
                                kEndgameTableFileName + "' '" + GRUBIX_ENGINE_TOOL +
                                "' analyse-game '" + path.toStdString() + "' --nodes " +
                                std::to_string(kNodes) + " > '" + base + ".out' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream answers(base + ".out");
    int32_t exact = 0, marked = 0;
    for (int32_t index = 0; index <= kPlies; ++index) {
        std::string line;
        ASSERT_TRUE(std::getline(answers, line)) << index;
        std::istringstream words(line);
        int32_t number = 0, red = 0;
        std::string mover, certainty, pit, mark;
        words >> number >> mover >> red >> certainty;
        if (certainty == "estimate") words >> pit; // the depth
        words >> pit >> mark;
        const GameGraph::Point& point = Graph().PointAt(index);
        ASSERT_EQ(number, index) << line;
        EXPECT_TRUE(point.rated) << line;
        EXPECT_EQ(point.red, red) << line;
        EXPECT_EQ(point.exact, certainty == "exact") << line;
        if (index > 0) {
            EXPECT_EQ(MarkText(point.mark), mark == "." ? "" : mark) << line;
        }
        exact += point.exact ? 1 : 0;
        marked += point.mark != MoveMark::kNone ? 1 : 0;
    }
    // Estimates in the middle game, exact values once the tables reach, and marked moves.
    EXPECT_GT(exact, 0);
    EXPECT_LT(exact, kPlies + 1);
    EXPECT_GT(marked, 0);

    // A click on a point shows its position.
    QTest::mouseClick(&Graph(), Qt::LeftButton, {}, Graph().PointPlace(17).toPoint());
    EXPECT_EQ(game().HistoryIndex, 17);
    EXPECT_EQ(game().Board, window->History()[17].Board);
}

TEST(GameStudyTexts, TheEndOfTheAnalysisCountsEachSidesMistakesInBothLanguages) {
    struct Case {
        Language language;
        SideSummary red, blue;
        const char* text;
    };
    for (const Case& c :
         std::vector<Case>{{Language::German,
                            {10, 2, 0},
                            {10, 0, 1},
                            "Analyse fertig: ROT 2 Fehler, BLAU 1 grober Fehler"},
                           {Language::German,
                            {10, 1, 2},
                            {10, 0, 0},
                            "Analyse fertig: ROT 1 Fehler und 2 grobe Fehler, BLAU keine Fehler"},
                           {Language::English,
                            {10, 2, 0},
                            {10, 0, 1},
                            "Analysis done: RED 2 mistakes, BLUE 1 blunder"},
                           {Language::English,
                            {10, 1, 2},
                            {10, 0, 0},
                            "Analysis done: RED 1 mistake and 2 blunders, BLUE no mistakes"}}) {
        const Translations translations(c.language);
        EXPECT_EQ(GameStudy::FinishedText(c.red, c.blue).toStdString(), c.text);
    }
    // The words for a value's certainty are the same wherever they are shown.
    const Translations english(Language::English);
    EXPECT_EQ(ValueCertaintyText(false, 1).toStdString(), "estimated, 1 move deep");
    EXPECT_EQ(ValueCertaintyText(true, 9).toStdString(), "exact");
}

// Where each side's lead is drawn, found in the pixels: in the column of a point well away
// from the zero line, the dark grey of the point and the line lies in the half of the side
// that leads there (Red's above, Blue's below).
TEST_F(GameGraphTest, EachSidesLeadIsDrawnInItsOwnHalf) {
    OpenWithTables();
    PlaySavedGame();
    Analyse();
    QCoreApplication::processEvents();
    const QImage picture = Graph().grab().toImage();
    const qreal ratio = picture.devicePixelRatio();
    const qreal middle = Graph().height() / 2.0; // the zero line
    int32_t most = 0;
    for (int32_t index = 0; index < Graph().PointCount(); ++index)
        most = std::max(most, std::abs(Graph().PointAt(index).red));
    const qreal shownX = Graph().PointPlace(Graph().ShownPoint()).x();
    int32_t redLeads = 0, blueLeads = 0;
    for (int32_t index = 0; index < Graph().PointCount(); ++index) {
        const GameGraph::Point& point = Graph().PointAt(index);
        const qreal x = Graph().PointPlace(index).x();
        // A marked move's ring is drawn over its point in the mistake's colour.
        if (!point.rated || point.mark != MoveMark::kNone || std::abs(point.red) * 3 < most ||
            std::abs(x - shownX) < 4)
            continue;
        qreal top = Graph().height(), bottom = 0;
        for (qreal y = 2; y < Graph().height() - 2; y += 1) {
            // The line and the point's rim are smoothed: the darkest of the columns next to
            // the point's.
            bool drawn = false;
            for (qreal dx = -1; dx <= 1; dx += 1) {
                const QColor here = picture.pixelColor((QPointF(x + dx, y) * ratio).toPoint());
                const bool grey = std::abs(here.red() - here.green()) < 16 &&
                                  std::abs(here.green() - here.blue()) < 16;
                drawn = drawn || (grey && here.lightness() <= 120);
            }
            if (!drawn) continue;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
        ASSERT_LE(top, bottom) << "nothing drawn for point " << index;
        if (point.red > 0) {
            ++redLeads;
            EXPECT_LT(bottom, middle) << "Red leads by " << point.red << " at " << index;
        } else {
            ++blueLeads;
            EXPECT_GT(top, middle) << "Blue leads by " << -point.red << " at " << index;
        }
    }
    EXPECT_GT(redLeads, 0);
    EXPECT_GT(blueLeads, 0);
}

// Pixels of the graph at 100 % and 200 %: the halves in the sides' colours, a solid point for
// an exact value and a hollow one for an estimate.
TEST_F(GameGraphTest, DrawnInTheSidesColoursAtEverySize) {
    OpenWithTables();
    PlaySavedGame();
    Analyse();
    for (int percent : {100, 200}) {
        window->SizeChange(percent);
        QCoreApplication::processEvents();
        EXPECT_GE(Graph().height(), 50 * percent / 100);
        const QImage picture = Graph().grab().toImage();
        if (const char* keep = std::getenv("GRUBIX_KEEP_PICTURES"))
            picture.save(QStringLiteral("%1/graph-%2.png").arg(keep).arg(percent));
        const qreal ratio = picture.devicePixelRatio();
        auto colour = [&](QPointF place) { return picture.pixelColor((place * ratio).toPoint()); };
        const qreal scale = percent / 100.0;
        // Down the left edge of the plot: the line may cross it, the shading fills the rest.
        int32_t redAbove = 0, blueBelow = 0, rows = 0;
        const qreal middle = Graph().height() / 2.0; // the zero line
        for (qreal y = 17 * scale; y < Graph().height() - 17 * scale; y += 1, ++rows) {
            const QColor here = colour(QPointF(36 * scale, y));
            redAbove += y < middle - 2 && here.red() > here.blue() + 20 ? 1 : 0;
            blueBelow += y > middle + 2 && here.blue() > here.red() + 20 ? 1 : 0;
        }
        EXPECT_GT(redAbove, rows / 4) << percent;
        EXPECT_GT(blueBelow, rows / 4) << percent;
        const QColor base = Graph().palette().base().color();
        for (int32_t index = 0; index < Graph().PointCount(); ++index) {
            const QColor centre = colour(Graph().PointPlace(index));
            if (Graph().PointAt(index).exact)
                EXPECT_LT(centre.lightness(), 100) << percent << " " << index;
            else
                EXPECT_EQ(centre, base) << percent << " " << index;
        }
    }
}

} // namespace
} // namespace grubix::testing
