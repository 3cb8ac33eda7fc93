// Guards the texts that name sides and pits when Blue is to move: the analysis panel's expected
// final score gives each side its own beans, and the beans carried from pit 12 go on to pit 1.

#include <QAccessible>
#include <QTest>

#include "engine/rules/rules.h"
#include "engine/tables/endgame_table.h"
#include "ui/study/analysis_panel.h"
#include "window_fixture.h"

namespace grubix::testing {
namespace {

class BlueToMoveTextsTest : public WindowTest {};

// The same position with the colours swapped: the side to move wins 38 : 34 either way.
TEST_F(BlueToMoveTextsTest, TheExpectedScoreGivesEachSideItsOwnBeans) {
    static const std::optional<EndgameTable> table = EndgameTable::Build(8);
    ASSERT_TRUE(table->Save((programDir.path() + "/" + kEndgameTableFileName).toStdString()));
    Open();
    game().AutoAnswer = false;
    window->Analyse1Click();
    AnalysisPanel& panel = *window->AnalysisWindow();
    panel.SearchBudget = {0, 20000};
    const std::pair<StartPosition, QString> cases[] = {
        {{{32, 1, 0, 1, 1, 0, 2, 0, 0, 1, 1, 0, 1, 32}, 0}, QStringLiteral("ROT 38 - BLAU 34")},
        {{{32, 0, 0, 1, 1, 0, 1, 1, 0, 1, 1, 0, 2, 32}, kRowLength},
         QStringLiteral("ROT 34 - BLAU 38")},
    };
    for (const auto& [position, score] : cases) {
        window->StartFromPosition(position);
        ASSERT_TRUE(QTest::qWaitFor([&panel] { return !panel.Searching(); }, 20000));
        EXPECT_TRUE(panel.ScoreText().endsWith(score)) << panel.ScoreText().toStdString();
    }
}

// Blue picks up the beans of its last pit: a screen reader hears that the next one goes into
// Red's pit 1, and the next key drops it there.
TEST_F(BlueToMoveTextsTest, BeansCarriedFromPitTwelveGoOnToPitOne) {
    Open();
    game().AutoAnswer = false;
    SetPosition({30, 0, 0, 2, 0, 0, 1, 0, 0, 3, 0, 0, 2, 34}, true);
    window->PitKey(6);
    ASSERT_TRUE(game().Carrying);
    QWidget* board = window->findChild<QWidget*>("Image1");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(board)->text(QAccessible::Description),
              QStringLiteral("2 Bohnen in der Hand, nächste Mulde 1."));
    window->Press("DropKey");
    EXPECT_EQ(game().Board[1], 1);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(board)->text(QAccessible::Description),
              QStringLiteral("1 Bohne in der Hand, nächste Mulde 2."));
}

} // namespace
} // namespace grubix::testing
