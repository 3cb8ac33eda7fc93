// Guards what a screen reader is given: German names for the controls, the 14 slots of the
// board with their counts and places, and the board's account of the last move, the turn
// and the result.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QTest>
#include <map>
#include <set>

#include "board_mouse.h"
#include "ui/widgets/board_accessible.h"

namespace grubix::testing {
namespace {

class AccessibilityTest : public BoardMouseTest {
  protected:
    void SetUp() override {
        OpenShown();
        game().AutoAnswer = false;
    }
    QAccessibleInterface* Board() { return QAccessible::queryAccessibleInterface(image); }
    QString Name(const char* control) {
        return QAccessible::queryAccessibleInterface(window->findChild<QWidget*>(control))
            ->text(QAccessible::Name);
    }
    // "Mulde 1: 6 Bohnen" for each of the 14 slots, in slot order.
    QStringList Slots() {
        QStringList listed;
        for (int i = 0; i < Board()->childCount(); ++i)
            listed << Board()->child(i)->text(QAccessible::Name) + ": " +
                          Board()->child(i)->text(QAccessible::Description);
        return listed;
    }
    QString Spoken() { return Board()->text(QAccessible::Description); }
};

TEST_F(AccessibilityTest, ControlsHaveGermanNames) {
    const std::pair<const char*, const char*> names[] = {
        {"ToolButton1", "Neues Spiel"},
        {"ToolButton2", "Zug zurück"},
        {"ToolButton3", "Zug vor"},
        {"ToolButton5", "Computerzug"},
        {"ToolButton4", "Hilfe"},
        {"TrackBar1", "Spielstufe"},
        {"Image6", "Hinweis ein/aus"},
        {"Image1", "Spielbrett"},
        {"Label1", "Spielstufe: 6"},
        {"Shape1", "Noch hat niemand gezogen"},
        {"Shape2", "ROT ist am Zug"},
        {"Label3", "Wer ist am Zug?"},
        {"Gauge1", "Rechenfortschritt des Computers"},
    };
    for (const auto& [control, name] : names)
        EXPECT_EQ(Name(control), QString::fromUtf8(name)) << control;
    auto* indicator = QAccessible::queryAccessibleInterface(window->findChild<QWidget*>("Image6"));
    EXPECT_EQ(indicator->text(QAccessible::Description), "H: Hinweise aus");
    window->Image6Click();
    EXPECT_EQ(indicator->text(QAccessible::Description), "Neutrales Gesicht");
}

TEST_F(AccessibilityTest, TheBoardListsItsSlotsWithTheirCounts) {
    QAccessibleInterface* board = Board();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->role(), QAccessible::List);
    ASSERT_EQ(board->childCount(), 14);
    QStringList start;
    start << "Speicher ROT: 0 Bohnen";
    for (int pit = 1; pit <= 12; ++pit)
        start << QStringLiteral("Mulde %1: 6 Bohnen").arg(pit);
    start << "Speicher BLAU: 0 Bohnen";
    EXPECT_EQ(Slots(), start);
    EXPECT_EQ(board->text(QAccessible::Description), "ROT ist am Zug.");

    for (int i = 0; i < 14; ++i) {
        QAccessibleInterface* slot = board->child(i);
        EXPECT_EQ(slot->parent(), board);
        EXPECT_EQ(board->indexOfChild(slot), i);
        // Each slot lies on the screen where its circle is drawn.
        const QPoint centre = image->mapToGlobal(At(i));
        EXPECT_TRUE(slot->rect().contains(centre.x(), centre.y() + 1)) << i;
        EXPECT_EQ(board->childAt(centre.x(), centre.y() + 1), slot) << i;
    }

    // Red sows pit 4 (2 beans): pit 5 makes 2, pit 6 makes 4; both go to Red's store.
    SetPosition({0, 6, 6, 6, 2, 1, 3, 6, 6, 6, 6, 6, 18, 0});
    for (int pit : {4, 5, 6})
        Click(pit);
    QStringList after = Slots();
    EXPECT_EQ(after[0], "Speicher ROT: 6 Bohnen");
    EXPECT_EQ(after[4], "Mulde 4: 0 Bohnen");
    EXPECT_EQ(after[12], "Mulde 12: 18 Bohnen");
    EXPECT_EQ(board->text(QAccessible::Description),
              "ROT zog 4(2)-6. Gefangen aus den Mulden 6 und 5: 6 Bohnen in Speicher ROT. "
              "BLAU ist am Zug.");
    SetPosition({0, 1, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 11, 0});
    EXPECT_EQ(Slots()[1], "Mulde 1: 1 Bohne");
}

// The events themselves reach a screen reader only through the platform's accessibility
// bridge, which the offscreen platform lacks; the real-window test listens to them.
TEST_F(AccessibilityTest, TheBoardTellsTheComputersMove) {
    window->findChild<QAction*>("Computerzug1")->trigger();
    ASSERT_EQ(window->History().size(), 2u);
    const HistoryRecord& move = window->History().back();
    const QString text = QStringLiteral("%1(6)-%2").arg(move.StartPit).arg(move.CurrentPit);
    EXPECT_EQ(window->findChild<QLabel*>("Label2")->text(), text);
    EXPECT_EQ(Name("Label2"), text);
    EXPECT_EQ(Spoken(), "ROT zog " + text + ". BLAU ist am Zug.");
    EXPECT_EQ(Name("Shape1"), "ROT hat zuletzt gezogen");
    EXPECT_EQ(Name("Shape2"), "BLAU ist am Zug");

    // Back to the start: the step back is told, and no move before it.
    window->findChild<QAction*>("Zugzurck1")->trigger();
    EXPECT_EQ(Spoken(), "Zug zurückgenommen. ROT ist am Zug.");
    EXPECT_EQ(Name("Shape1"), "Noch hat niemand gezogen");
    EXPECT_EQ(Slots()[move.StartPit], SlotName(move.StartPit) + ": 6 Bohnen");
    window->findChild<QAction*>("Zugvor1")->trigger();
    EXPECT_EQ(Spoken(), "ROT zog " + text + ". BLAU ist am Zug.");
}

// Exploring by keyboard: the keys move the focus among the slots, each read with its count,
// and pick nothing up; a frame shows the slot while the keyboard is used, and the mouse takes
// it away, so that in mouse use the board looks exactly as ever.
TEST_F(AccessibilityTest, KeysExploreTheSlotsWithoutPickingAnythingUp) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ASSERT_TRUE(image->hasFocus());
    const QImage shown = image->grab().toImage();
    const QImage picture = Picture();
    const GameState before = game();
    auto focused = [&] {
        QStringList found;
        for (int i = 0; i < Board()->childCount(); ++i)
            if (Board()->child(i)->state().focused)
                found << Board()->child(i)->text(QAccessible::Name) + ": " +
                             Board()->child(i)->text(QAccessible::Description);
        return found;
    };
    EXPECT_EQ(focused(), QStringList{"Mulde 1: 6 Bohnen"});

    struct Step {
        Qt::Key key;
        const char* slot;
    };
    for (const Step& step :
         {Step{Qt::Key_Down, "Mulde 2"}, Step{Qt::Key_Left, "Mulde 3"},
          Step{Qt::Key_Right, "Mulde 2"}, Step{Qt::Key_Up, "Mulde 1"},
          Step{Qt::Key_Right, "Speicher ROT"}, Step{Qt::Key_Right, "Speicher ROT"},
          Step{Qt::Key_Up, "Speicher ROT"}, Step{Qt::Key_End, "Speicher BLAU"},
          Step{Qt::Key_Down, "Speicher BLAU"}, Step{Qt::Key_Left, "Mulde 12"},
          Step{Qt::Key_Home, "Speicher ROT"}}) {
        QTest::keyClick(image, step.key);
        const QString name = QString::fromUtf8(step.slot);
        ASSERT_NE(Board()->focusChild(), nullptr);
        EXPECT_EQ(Board()->focusChild()->text(QAccessible::Name), name) << step.key;
        const QString count = name.startsWith("Speicher") ? "0 Bohnen" : "6 Bohnen";
        EXPECT_EQ(focused(), QStringList{name + ": " + count});
    }
    EXPECT_EQ(game().Board, before.Board);
    EXPECT_FALSE(game().Carrying);
    EXPECT_EQ(Picture(), picture) << "the board picture itself never shows the frame";
    EXPECT_NE(image->grab().toImage(), shown) << "the frame shows while the keyboard is used";

    // Explored at 200 %, the frame lies around the slot's circle there.
    window->findChild<QAction*>("Groesse200")->trigger();
    QApplication::processEvents();
    QTest::keyClick(image, Qt::Key_Down);
    const QImage large = image->grab().toImage();
    const QColor frame = image->palette().color(QPalette::Highlight);
    const QPoint mulde1 = At(1) * 2;
    EXPECT_EQ(large.pixelColor(mulde1.x(), qRound((At(1).y() - 31) * 2 * 204 / 201.0)), frame);
    EXPECT_NE(large.pixelColor(mulde1.x(), qRound(At(1).y() * 2 * 204 / 201.0)), frame);
    window->findChild<QAction*>("Groesse100")->trigger();
    QApplication::processEvents();

    MoveTo(At(5) + QPoint(0, 40));
    EXPECT_EQ(image->grab().toImage(), shown) << "the mouse takes the frame away";
    Click(3);
    EXPECT_TRUE(game().Carrying) << "the mouse plays as ever";
}

// Hints are told with their pit and face, the switch with its new state.
TEST_F(AccessibilityTest, HintsAndTheHintSwitchAreTold) {
    window->Image6Click();
    EXPECT_EQ(Spoken(), "Hinweise ein");
    auto* indicator = QAccessible::queryAccessibleInterface(window->findChild<QWidget*>("Image6"));
    const std::map<QString, QString> faces = {
        {"Neutrales Gesicht", "neutrales Gesicht"},
        {"Strahlendes Gesicht: einer der besten Züge",
         "strahlendes Gesicht, einer der besten Züge"},
        {"Wütendes Gesicht: der schlechteste Zug", "wütendes Gesicht, der schlechteste Zug"},
    };
    std::set<QString> heard;
    for (int32_t pit = 1; pit <= 6; ++pit) {
        MoveTo(At(pit));
        const QString shown = indicator->text(QAccessible::Description);
        ASSERT_EQ(faces.count(shown), 1u) << shown.toStdString();
        EXPECT_EQ(Spoken(), QStringLiteral("Mulde %1: ").arg(pit) + faces.at(shown));
        heard.insert(faces.at(shown));
    }
    EXPECT_EQ(heard.count("strahlendes Gesicht, einer der besten Züge"), 1u);
    MoveTo(QPoint(5, 5));
    window->Image6Click();
    EXPECT_EQ(Spoken(), "Hinweise aus");
}

TEST_F(AccessibilityTest, TheBoardTellsTheResult) {
    // Red's last two beans meet in pit 6 and are captured; Blue then cannot move.
    SetPosition({30, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 40});
    Click(5);
    Click(6);
    EXPECT_EQ(Spoken(), "Spielende. Spielstand: ROT 32 - BLAU 40. BLAU gewinnt mit 8 Stein(en).");
}

} // namespace
} // namespace grubix::testing
