// Guards the study side as a player uses it on a screen of 1280 x 1024: at 100 %, 150 % and
// 200 % the move list shows twelve rows with every column whole, the graph has room for its
// points and marks, the summary and the panel are whole with no scroll bar around them, and
// the board keeps its size and place; a size at which that cannot be is not offered while the
// side shows, and says why. With the keyboard: the board's keys work wherever the focus is in
// the side while beans are carried, every Tab stop is named and shows that it has the focus,
// the graph keeps the focus a click gave it and is a chart to a screen reader, and the rows'
// letters follow the size.

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <cstdlib>
#include <iostream>
#include <map>

#include "board_mouse.h"
#include "engine/tables/endgame_table.h"
#include "ui/look/program_size.h"
#include "ui/study/analysis_panel.h"
#include "ui/study/game_study.h"
#include "ui/study/study_side.h"
#include "ui/widgets/game_graph.h"
#include "ui/widgets/move_list.h"

namespace grubix::testing {
namespace {

constexpr int32_t kPlies = 60;

class StudySideRoomTest : public BoardMouseTest {
  protected:
    void OpenWithTables() {
        static const std::optional<EndgameTable> table = EndgameTable::Build(8);
        ASSERT_TRUE(table->Save((programDir.path() + "/" + kEndgameTableFileName).toStdString()));
        OpenShown();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        game().AutoAnswer = false;
        window->Study().NodesPerPosition = 400;
        window->Area = kScreen;
    }

    // Sixty moves from the starting position, each side playing the pit the move number picks.
    void PlayLongGame() {
        for (int32_t ply = 0; ply < kPlies; ++ply) {
            std::vector<int32_t> keys;
            for (int32_t k = 1; k <= kRowLength; ++k)
                if (game().Board[static_cast<size_t>(game().MoverOffset + k)] > 0)
                    keys.push_back(k);
            ASSERT_FALSE(keys.empty());
            window->PitKey(keys[static_cast<size_t>(ply * 3 % 7) % keys.size()]);
            window->DropAllKey();
        }
    }

    void Analyse() {
        window->Press(QStringLiteral("Partieanalysieren1"));
        ASSERT_TRUE(QTest::qWaitFor([this] { return !window->IsAnalysing(); }, 120000));
        QApplication::processEvents();
    }

    // The list, the graph and the panel shown, the analysis done.
    void ShowWholeSide() {
        OpenWithTables();
        PlayLongGame();
        Analyse();
        window->Press(QStringLiteral("Analyse1"));
        QApplication::processEvents();
    }

    QAction* Item(const char* name) { return window->findChild<QAction*>(name); }
    QTreeWidget* Rows() { return window->MoveListWindow()->findChild<QTreeWidget*>("MoveRows"); }
    GameGraph* Graph() { return window->Study().Graph(); }
    StudySide* Side() { return window->Study().Side(); }

    // What the player sees of a widget, in the window's coordinates.
    QRect Seen(const QWidget* widget) {
        const QRect seen = widget->visibleRegion().boundingRect();
        return QRect(widget->mapTo(window.get(), seen.topLeft()), seen.size());
    }
    QRect Whole(const QWidget* widget) {
        return QRect(widget->mapTo(window.get(), QPoint(0, 0)), widget->size());
    }

    int Percent() {
        for (const char* name : {"Groesse100", "Groesse150", "Groesse200", "Groesse300"})
            if (Item(name)->isChecked()) return QString::fromLatin1(name).mid(7).toInt();
        return 0;
    }

    static constexpr QRect kScreen{0, 0, 1280, 1024};
};

// Rows of the list seen whole.
int WholeRows(QTreeWidget* rows) {
    int whole = 0;
    for (int row = 0; row < rows->topLevelItemCount(); ++row) {
        const QRect place = rows->visualItemRect(rows->topLevelItem(row));
        whole += rows->viewport()->rect().contains(place) ? 1 : 0;
    }
    return whole;
}

// The first cell of a column whose text does not fit, as "row/column", or "".
std::string CutCell(QTreeWidget* rows) {
    for (int row = 1; row < rows->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = rows->topLevelItem(row);
        for (int column = 0; column < rows->columnCount(); ++column) {
            const QFont font =
                item->data(column, Qt::FontRole).isValid() ? item->font(column) : rows->font();
            const int needs = QFontMetrics(font).horizontalAdvance(item->text(column)) + 4;
            if (needs > rows->columnWidth(column))
                return std::to_string(row) + "/" + std::to_string(column) + " " +
                       item->text(column).toStdString();
        }
    }
    for (int column = 0; column < rows->columnCount(); ++column)
        if (rows->header()->sectionSizeHint(column) > rows->header()->sectionSize(column))
            return "header " + std::to_string(column);
    return {};
}

TEST_F(StudySideRoomTest, TheSideHasRoomForListGraphAndSummaryAtEverySize) {
    OpenWithTables();
    PlayLongGame();
    const char* keep = std::getenv("GRUBIX_KEEP_PICTURES");
    std::map<int, QRect> boards; // the board's place at each size, alone
    for (int percent : {100, 150, 200}) {
        // The size chosen with the side closed, then the side opened: F6 and "Analyse".
        if (Side() != nullptr && Side()->isVisible()) {
            window->Press(QStringLiteral("Partieverlauf1"));
            window->Press(QStringLiteral("Analyse1"));
        }
        window->SizeChange(percent);
        QApplication::processEvents();
        ASSERT_EQ(Percent(), percent);
        boards[percent] = Whole(image);
        Analyse();
        window->Press(QStringLiteral("Analyse1"));
        QApplication::processEvents();
        const int shown = Percent();
        const qreal zoom = shown / 100.0;
        std::cout << "[ measured ] chose " << percent << " %, shown at " << shown << " %: window "
                  << window->frameGeometry().width() << " x " << window->frameGeometry().height()
                  << ", list " << window->MoveListWindow()->width() << " x "
                  << window->MoveListWindow()->height() << ", rows seen " << WholeRows(Rows())
                  << ", graph " << Graph()->width() << " x " << Graph()->height() << ", panel "
                  << window->AnalysisWindow()->width() << " x "
                  << window->AnalysisWindow()->height() << std::endl;
        if (keep != nullptr &&
            QTest::qWaitFor([this] { return window->AnalysisWindow()->Result(); }, 20000))
            window->grab().save(QStringLiteral("%1/study-%2.png").arg(keep).arg(percent));

        if (shown != percent) {
            // Not offered while the side shows, with the reason; the largest size that fits
            // is shown, and the chosen one comes back with the side closed.
            EXPECT_LT(shown, percent);
            const QString name = QStringLiteral("Groesse%1").arg(percent);
            EXPECT_FALSE(window->findChild<QAction*>(name)->isEnabled());
            EXPECT_EQ(window->findChild<QAction*>(name)->toolTip(),
                      QStringLiteral("Zu groß für den Bildschirm, solange „Partieverlauf“ oder "
                                     "„Analyse“ gezeigt wird"));
            EXPECT_TRUE(window->findChild<QMenu*>("Groesse1")->toolTipsVisible());
        }
        // The board: its size and its place.
        EXPECT_EQ(Whole(image), boards[shown]) << percent;
        EXPECT_EQ(Seen(image), Whole(image)) << percent;
        EXPECT_TRUE(kScreen.contains(window->frameGeometry())) << percent;

        // Twelve rows and more, every column whole, no scroll bar across.
        QTreeWidget* rows = Rows();
        EXPECT_GE(WholeRows(rows), MoveList::kRowsShown) << percent;
        EXPECT_EQ(CutCell(rows), "") << percent;
        EXPECT_FALSE(rows->horizontalScrollBar()->isVisible()) << percent;
        EXPECT_EQ(Seen(rows), Whole(rows)) << percent;
        int columns = 0;
        for (int column = 0; column < rows->columnCount(); ++column)
            columns += rows->columnWidth(column);
        EXPECT_LE(columns, rows->viewport()->width()) << percent;

        // The graph: 320 x 160 at 100 %, as much more as the size, all of it seen.
        EXPECT_GE(Graph()->width(), qRound(320 * zoom)) << percent;
        EXPECT_GE(Graph()->height(), qRound(160 * zoom)) << percent;
        EXPECT_EQ(Seen(Graph()), Whole(Graph())) << percent;
        // Points and rings apart: a ply's step wider than a point.
        const qreal step = Graph()->PointPlace(1).x() - Graph()->PointPlace(0).x();
        EXPECT_GE(step, 4 * zoom) << percent;

        // The summary and the panel whole; the only scroll bars are the lists' own.
        auto* summary = window->MoveListWindow()->findChild<QLabel*>("Zusammenfassung");
        ASSERT_TRUE(summary->isVisible());
        EXPECT_GE(summary->height(), summary->heightForWidth(summary->width())) << percent;
        EXPECT_EQ(Seen(summary), Whole(summary)) << percent;
        EXPECT_EQ(Seen(window->AnalysisWindow()), Whole(window->AnalysisWindow())) << percent;
        for (QAbstractScrollArea* area : Side()->findChildren<QAbstractScrollArea*>())
            EXPECT_TRUE(qobject_cast<QAbstractItemView*>(area) != nullptr)
                << percent << " " << area->metaObject()->className();
        // Nothing of the side over the board.
        EXPECT_FALSE(Seen(Side()).intersects(Seen(image))) << percent;
    }
    // Closed, the side gives the window back its own size, at the size chosen last.
    window->Press(QStringLiteral("Partieverlauf1"));
    window->Press(QStringLiteral("Analyse1"));
    QApplication::processEvents();
    EXPECT_EQ(Percent(), 200);
    EXPECT_EQ(window->findChild<QWidget*>("ClientArea")->size(), QSize(990, 524));
    EXPECT_TRUE(Item("Groesse200")->isEnabled());
    EXPECT_TRUE(Item("Groesse200")->toolTip().isEmpty() ||
                Item("Groesse200")->toolTip() == Item("Groesse200")->text().remove('&'));
}

// While beans are carried, the board's keys do their work whichever part of the side has the
// focus: Return and Space drop a bean, Escape takes the move back.
TEST_F(StudySideRoomTest, TheBoardsKeysWorkWhereverTheFocusIsWhileCarrying) {
    ShowWholeSide();
    window->MoveListWindow()->ClickRow(0); // six beans in every pit
    std::vector<QWidget*> stops{Rows(), Graph()};
    for (QWidget* widget : window->AnalysisWindow()->findChildren<QWidget*>())
        if (widget->focusPolicy() & Qt::TabFocus) stops.push_back(widget);
    ASSERT_GE(stops.size(), 3u);
    const int32_t shown = game().HistoryIndex;
    for (QWidget* stop : stops) {
        const std::string name = stop->objectName().toStdString();
        stop->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), stop) << name;
        QTest::keyClick(stop, Qt::Key_1);
        ASSERT_TRUE(game().Carrying) << name;
        const int32_t inHand = game().BeansInHand;
        QTest::keyClick(stop, Qt::Key_Return);
        EXPECT_EQ(game().BeansInHand, inHand - 1) << name << ": Return";
        QTest::keyClick(stop, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(game().BeansInHand, inHand - 2) << name << ": Enter";
        QTest::keyClick(stop, Qt::Key_Space);
        EXPECT_EQ(game().BeansInHand, inHand - 3) << name << ": Space";
        QTest::keyClick(stop, Qt::Key_Escape);
        EXPECT_FALSE(game().Carrying) << name << ": Escape";
        EXPECT_EQ(game().HistoryIndex, shown) << name;
    }
}

// Tab from the board goes through named parts that show the focus, and back to the board.
TEST_F(StudySideRoomTest, EveryTabStopIsNamedAndShowsTheFocus) {
    ShowWholeSide();
    window->findChild<QWidget*>("Image1")->setFocus();
    QApplication::processEvents();
    std::vector<QWidget*> stops{QApplication::focusWidget()};
    QStringList names;
    for (int step = 0; step < 12; ++step) {
        QWidget* here = QApplication::focusWidget();
        const QImage focused = here->grab().toImage();
        QTest::keyClick(here, Qt::Key_Tab);
        QApplication::processEvents();
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(here);
        const QString name = face != nullptr ? face->text(QAccessible::Name) : QString();
        names << name;
        EXPECT_FALSE(name.isEmpty()) << here->metaObject()->className();
        EXPECT_TRUE(here->isVisible()) << name.toStdString();
        // The board shows the slot the keys explore, not the focus itself: its pixels are the
        // game's own.
        if (here != image) {
            EXPECT_NE(here->grab().toImage(), focused)
                << name.toStdString() << " looks the same with and without the focus";
        }
        if (QApplication::focusWidget() == stops.front()) break;
        stops.push_back(QApplication::focusWidget());
    }
    EXPECT_EQ(QApplication::focusWidget(), stops.front()) << names.join(", ").toStdString();
    EXPECT_EQ(names, (QStringList{"Spielbrett", "Spielstufe", "Züge der Partie", "Verlauf",
                                  "Züge mit ihren Werten"}));
}

// A click on the graph gives it the focus and it keeps it: the list marks the row shown but
// tells no screen reader that one of its rows has the focus. The graph is a chart.
TEST_F(StudySideRoomTest, TheGraphKeepsTheFocusAndIsAChart) {
    ShowWholeSide();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(Graph());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Chart);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Verlauf"));

    // The view tells a screen reader of the focus on its new current row when its selection
    // model reports the row; the graph has the focus, so the list must report nothing.
    int reported = 0;
    QObject::connect(Rows()->selectionModel(), &QItemSelectionModel::currentChanged,
                     [&reported] { ++reported; });
    QTest::mouseClick(Graph(), Qt::LeftButton, {}, Graph()->PointPlace(20).toPoint());
    QTest::keyClick(Graph(), Qt::Key_Right);
    QTest::qWait(100);
    EXPECT_EQ(reported, 0);
    EXPECT_EQ(game().HistoryIndex, 21);
    EXPECT_EQ(window->MoveListWindow()->MarkedRow(), 21);
    EXPECT_EQ(QApplication::focusWidget(), Graph());
    EXPECT_TRUE(Graph()->accessibleDescription().startsWith(Graph()->PointAt(21).text));

    // Tabbed to, the list's current row is the row shown.
    Rows()->setFocus();
    EXPECT_EQ(Rows()->currentIndex().row(), 21);
}

// Rows stepped through at 100 % take the letters of 150 %: only the marked row has letters of
// its own, bold at the size.
TEST_F(StudySideRoomTest, TheRowsLettersFollowTheSize) {
    OpenWithTables();
    PlayLongGame();
    window->Press(QStringLiteral("Partieverlauf1"));
    for (int32_t row : {3, 10, 20, 5})
        window->MoveListWindow()->ClickRow(row);
    for (const char* size : {"Groesse150", "Groesse100"}) {
        Item(size)->trigger();
        QApplication::processEvents();
        QTreeWidget* rows = Rows();
        const int letters = QFontInfo(rows->font()).pixelSize();
        for (int row = 0; row < rows->topLevelItemCount(); ++row) {
            QTreeWidgetItem* item = rows->topLevelItem(row);
            for (int column = 0; column < rows->columnCount(); ++column) {
                if (!item->data(column, Qt::FontRole).isValid()) continue;
                EXPECT_EQ(row, 5) << size;
                EXPECT_EQ(QFontInfo(item->font(column)).pixelSize(), letters) << size << " " << row;
                EXPECT_TRUE(item->font(column).bold());
            }
        }
    }
}

} // namespace
} // namespace grubix::testing
