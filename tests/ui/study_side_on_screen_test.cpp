// Guards the study side at the screen's edge: opened on its own beside a window that stands at
// the right edge of a 1280 x 1024 screen, the analysis panel widens the window, the window
// moves to stay on the screen, and the panel is seen whole, at every size; it once stood 4
// pixels off the screen, placed for a narrower panel than it was.

#include <QAction>
#include <QApplication>
#include <QTest>

#include "board_mouse.h"
#include "ui/study/analysis_panel.h"
#include "ui/study/game_study.h"
#include "ui/study/study_side.h"

namespace grubix::testing {
namespace {

class StudySideOnScreenTest : public BoardMouseTest {};

TEST_F(StudySideOnScreenTest, ThePanelAloneBesideAWindowAtTheRightEdgeStaysOnTheScreen) {
    OpenShown();
    game().AutoAnswer = false;
    const QRect screen(0, 0, 1280, 1024);
    window->Area = screen;
    for (const char* size : {"Groesse100", "Groesse150", "Groesse200"}) {
        window->findChild<QAction*>(size)->trigger();
        QApplication::processEvents();
        const QSize alone = window->frameGeometry().size();
        window->move(screen.right() + 1 - alone.width(), screen.bottom() + 1 - alone.height());
        QApplication::processEvents();
        ASSERT_EQ(window->frameGeometry().right(), screen.right()) << size;

        window->findChild<QAction*>("Analyse1")->trigger();
        QApplication::processEvents();
        AnalysisPanel* panel = window->AnalysisWindow();
        ASSERT_TRUE(panel->isVisible()) << size;
        EXPECT_GT(window->frameGeometry().width(), alone.width()) << size;
        EXPECT_TRUE(screen.contains(window->frameGeometry()))
            << size << ": window at " << window->frameGeometry().x() << ", "
            << window->frameGeometry().width() << " wide";
        // The panel as wide as it asks to be where the screen has room for it beside the board
        // (at 200 % it has not, and the side takes what is left), and all of it inside the window.
        if (alone.width() + panel->sizeHint().width() + 10 <= screen.width()) {
            EXPECT_GE(panel->width(), panel->sizeHint().width()) << size;
        }
        const QRect seen(panel->mapTo(window.get(), QPoint(0, 0)), panel->size());
        EXPECT_TRUE(window->rect().contains(seen)) << size;
        EXPECT_EQ(panel->visibleRegion().boundingRect().width(), panel->width()) << size;

        window->findChild<QAction*>("Analyse1")->trigger();
        QApplication::processEvents();
        EXPECT_FALSE(window->Study().Side()->isVisible()) << size;
        EXPECT_EQ(window->frameGeometry().size(), alone) << size;
    }
}

} // namespace
} // namespace grubix::testing
