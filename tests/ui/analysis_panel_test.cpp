// Guards the analysis panel: its values are the analysis tool's for the same positions, it
// follows the position shown, it searches only while open, and opening it changes nothing in
// the recorded order of rings, pauses and cues of a computer move.

#include <QAction>
#include <QLabel>
#include <QTest>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/rules/rules.h"
#include "engine/tables/endgame_table.h"
#include "ui/study/analysis_panel.h"
#include "window_fixture.h"

namespace grubix::testing {
namespace {

class AnalysisPanelTest : public WindowTest {
  protected:
    QString TablePath() { return programDir.path() + "/" + kEndgameTableFileName; }

    void OpenWithTables() {
        static const std::optional<EndgameTable> table = EndgameTable::Build(8);
        ASSERT_TRUE(table->Save(TablePath().toStdString()));
        Open();
        game().AutoAnswer = false;
    }

    AnalysisPanel& OpenPanel() {
        window->Analyse1Click();
        AnalysisPanel* panel = window->AnalysisWindow();
        panel->SearchBudget = {0, 20000};
        window->StartFromPosition({game().Board, game().MoverOffset}); // searched anew
        return *panel;
    }

    bool Answered(AnalysisPanel& panel) {
        return QTest::qWaitFor([&panel] { return !panel.Searching(); }, 20000);
    }

    // "best" of the analysis tool with the same tables: the pit and its value.
    std::string ToolBest(const StartPosition& position) {
        const std::string base = programDir.path().toStdString() + "/tool";
        std::ofstream(base + ".in") << "best 200 " << PositionText(position) << "\n";
        const std::string command = "GRUBIX_ENDGAME_TABLE='" + TablePath().toStdString() + "' '" +
                                    GRUBIX_ENGINE_TOOL + "' analyse < '" + base + ".in' > '" +
                                    base + ".out' 2>/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0);
        std::stringstream answer;
        answer << std::ifstream(base + ".out").rdbuf();
        std::string text = answer.str();
        if (!text.empty() && text.back() == '\n') text.pop_back();
        return text;
    }
};

TEST_F(AnalysisPanelTest, ItsValuesAreTheAnalysisToolsWithinTheTables) {
    OpenWithTables();
    AnalysisPanel& panel = OpenPanel();
    const std::vector<StartPosition> positions = {
        {{32, 1, 0, 1, 1, 0, 2, 0, 0, 1, 1, 0, 1, 32}, 0},
        {{30, 0, 0, 2, 0, 0, 1, 0, 0, 3, 0, 0, 2, 34}, kRowLength},
        {{20, 0, 3, 0, 0, 1, 0, 2, 0, 0, 1, 0, 0, 45}, 0},
    };
    for (const StartPosition& position : positions) {
        window->StartFromPosition(position);
        ASSERT_TRUE(Answered(panel));
        const MasterResult* result = panel.Result();
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(ToolBest(position),
                  std::to_string(result->pit) + " " + std::to_string(result->value));
        EXPECT_EQ(panel.ExactText(), QStringLiteral("exakt"));
        // Best first: the first row is the tool's move with its value.
        const QStringList moves = panel.MoveTexts();
        ASSERT_EQ(moves.size(), 6);
        EXPECT_TRUE(moves[0].endsWith(
            QStringLiteral(": %1").arg(result->value > 0 ? QStringLiteral("+%1").arg(result->value)
                                                         : QString::number(result->value))))
            << moves[0].toStdString();
        EXPECT_TRUE(
            panel.LineText().startsWith(QStringLiteral("Beste Folge: %1").arg(result->pit)));
    }
    // 38 : 34 is a win by 4 for Red, the side to move.
    window->StartFromPosition(positions[0]);
    ASSERT_TRUE(Answered(panel));
    EXPECT_EQ(panel.ScoreText(), QStringLiteral("Erwarteter Endstand: ROT 38 - BLAU 34"));
}

// Where the side to move cannot move, the value is the difference the game ends with.
TEST_F(AnalysisPanelTest, APositionWithoutAMoveShowsTheDifferenceAtTheEnd) {
    OpenWithTables();
    AnalysisPanel& panel = OpenPanel();
    window->StartFromPosition({{30, 0, 0, 0, 0, 0, 0, 2, 3, 4, 5, 4, 4, 20}, 0});
    ASSERT_TRUE(Answered(panel));
    EXPECT_EQ(panel.ScoreText(),
              QStringLiteral("ROT kann nicht mehr ziehen: Unterschied am Ende -12"));
}

TEST_F(AnalysisPanelTest, FollowsThePositionShownAndSearchesOnlyWhileOpen) {
    OpenWithTables();
    AnalysisPanel& panel = OpenPanel();
    EXPECT_TRUE(window->findChild<QAction*>(QStringLiteral("Analyse1"))->isChecked());
    const StartPosition start{{32, 1, 0, 1, 1, 0, 2, 0, 0, 1, 1, 0, 1, 32}, 0};
    window->StartFromPosition(start);
    ASSERT_TRUE(Answered(panel));
    window->PitKey(3);
    window->DropAllKey();
    ASSERT_TRUE(Answered(panel));
    // Blue's pits, 7 to 12, best first.
    const int firstPit = panel.MoveTexts()[0].section(QLatin1Char(' '), 1, 1).chopped(1).toInt();
    EXPECT_GE(firstPit, 7);
    EXPECT_LE(firstPit, 12);
    EXPECT_EQ(panel.findChild<QLabel*>("AmZug")->text(), QStringLiteral("BLAU am Zug"));
    window->BitBtn4Click();
    EXPECT_EQ(panel.findChild<QLabel*>("AmZug")->text(), QStringLiteral("ROT am Zug"));
    ASSERT_TRUE(Answered(panel));

    window->Analyse1Click();
    EXPECT_TRUE(panel.isHidden());
    EXPECT_FALSE(window->findChild<QAction*>(QStringLiteral("Analyse1"))->isChecked());
    window->BitBtn5Click();
    EXPECT_FALSE(panel.Searching());
    EXPECT_EQ(panel.Result(), nullptr);
}

TEST_F(AnalysisPanelTest, OpeningItChangesNothingInAComputerMove) {
    // The same computer move twice: once with the panel closed, once with it open and
    // searching the opening, which is far too large for its budget to end soon.
    std::vector<std::string> logs[2];
    for (bool panelOpen : {false, true}) {
        log.clear();
        Open();
        SetLevel(3);
        random.Values = {0.1};
        if (panelOpen) {
            window->Analyse1Click();
            window->AnalysisWindow()->SearchBudget = {0, 0};
            window->StartFromPosition(StandardStart());
            EXPECT_TRUE(window->AnalysisWindow()->Searching());
        }
        window->BitBtn6Click();
        logs[panelOpen ? 1 : 0] = log;
        window.reset();
    }
    EXPECT_FALSE(logs[0].empty());
    EXPECT_EQ(logs[0], logs[1]);
}

} // namespace
} // namespace grubix::testing
