// Guards the window's sizes: at 100 % every pixel of the window stays as it was, each size of
// "Optionen > Größe" scales the whole content with the board drawn at the matching ratio,
// the keys step through the sizes, and clicks map back to the same pits at every size.

#include <QAccessible>
#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include <QMessageBox>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QTreeWidget>

#include "board_mouse.h"
#include "engine/tables/endgame_table.h"
#include "modal_driver.h"
#include "ui/dialogs/about.h"
#include "ui/dialogs/bounit2.h"
#include "ui/look/program_size.h"
#include "ui/platform/html_help_viewer.h"
#include "ui/platform/qt_message_boxes.h"
#include "ui/study/analysis_panel.h"
#include "ui/study/game_study.h"
#include "ui/study/study_side.h"
#include "ui/widgets/board_image.h"
#include "ui/widgets/move_list.h"

namespace grubix::testing {
namespace {

class WindowSizeTest : public BoardMouseTest {
  protected:
    QAction* Item(const char* name) { return window->findChild<QAction*>(name); }
    QWidget* Client() { return window->findChild<QWidget*>("ClientArea"); }
    QImage Grab() { return window->grab().toImage(); }
};

TEST_F(WindowSizeTest, WindowAtFullSizeIsUnchanged) {
    OpenShown();
    const QImage original = Grab();
    if (qEnvironmentVariableIsSet("GRUBIX_GRAB_DIR"))
        original.save(qEnvironmentVariable("GRUBIX_GRAB_DIR") + "/window.png");
    ASSERT_NE(Item("Groesse100"), nullptr);
    EXPECT_TRUE(Item("Groesse100")->isChecked());
    EXPECT_EQ(Item("Groesse100")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));
    EXPECT_EQ(Item("Groesser1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Plus));
    EXPECT_EQ(Item("Kleiner1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Minus));

    // There and back: the same pixels, the same places, the same keyboard focus.
    window->activateWindow();
    window->findChild<QWidget*>("TrackBar1")->setFocus();
    QApplication::processEvents();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    const QImage focused = Grab();
    Item("Groesse200")->trigger();
    EXPECT_EQ(Client()->size(), QSize(990, 524));
    Item("Groesse100")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(Client()->size(), QSize(495, 262));
    EXPECT_EQ(window->findChild<QWidget*>("Image1")->geometry(), QRect(0, 30, 495, 204));
    EXPECT_EQ(QApplication::focusWidget(), focus);
    EXPECT_EQ(Grab(), focused);
}

TEST_F(WindowSizeTest, EverySizeScalesTheWholeContent) {
    OpenShown();
    struct Case {
        const char* item;
        qreal zoom;
    };
    for (const Case& c : {Case{"Groesse150", 1.5}, Case{"Groesse200", 2}, Case{"Groesse300", 3}}) {
        Item(c.item)->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(Item(c.item)->isChecked());
        EXPECT_EQ(Client()->size(), QSize(qRound(495 * c.zoom), qRound(262 * c.zoom))) << c.item;
        EXPECT_EQ(image->geometry(),
                  QRect(0, qRound(30 * c.zoom), qRound(495 * c.zoom), qRound(204 * c.zoom)));
        const QImage& picture = window->Display().BoardPicture.Image();
        EXPECT_EQ(picture.devicePixelRatio(), c.zoom);
        EXPECT_EQ(picture.width(), qRound(495 * c.zoom));
        auto* button = window->findChild<QToolButton*>("ToolButton1");
        EXPECT_EQ(button->geometry(), QRect(0, 0, qRound(27 * c.zoom), qRound(26 * c.zoom)));
        EXPECT_EQ(button->iconSize(), QSize(qRound(20 * c.zoom), qRound(20 * c.zoom)));
        auto* indicator = window->findChild<QLabel*>("Image6");
        EXPECT_EQ(indicator->pixmap().deviceIndependentSize().toSize(),
                  QSize(qRound(19 * c.zoom), qRound(19 * c.zoom)));
        EXPECT_EQ(indicator->pixmap().toImage().size(),
                  QSize(qRound(19 * c.zoom), qRound(19 * c.zoom)))
            << "the indicator is drawn with the screen's own pixels";
        EXPECT_EQ(window->findChild<QLabel*>("Label1")->font().pixelSize(), qRound(11 * c.zoom));
    }
}

TEST_F(WindowSizeTest, KeysStepThroughTheSizes) {
    OpenShown();
    auto percent = [this] {
        for (const char* name : {"Groesse100", "Groesse150", "Groesse200", "Groesse300"})
            if (Item(name)->isChecked()) return QString::fromLatin1(name).mid(7).toInt();
        return 0;
    };
    for (int expected : {150, 200, 300, 300}) {
        Item("Groesser1")->trigger();
        EXPECT_EQ(percent(), expected);
    }
    for (int expected : {200, 150, 100, 100}) {
        Item("Kleiner1")->trigger();
        EXPECT_EQ(percent(), expected);
    }
    Item("Groesse300")->trigger();
    QTest::keyClick(window.get(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(percent(), 100);
    QTest::keyClick(window.get(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(percent(), 150);
    QTest::keyClick(window.get(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(percent(), 100);
}

// The board as the control shows it at 150 % and 200 %: the outline at the top and the bottom
// of every slot is as thin as at its sides, one logical pixel; a picture row repeated on the
// screen would show there as a thick flat bar.
TEST_F(WindowSizeTest, OutlinesStayThinWhereTheBoardIsShownTaller) {
    OpenShown();
    for (const char* name : {"Groesse150", "Groesse200"}) {
        Item(name)->trigger();
        QApplication::processEvents();
        const qreal zoom = window->Display().BoardPicture.Ratio();
        const int pen = qRound(zoom);
        const QImage shown = image->grab().toImage();
        ASSERT_EQ(shown.height(), qRound(204 * zoom)) << name;
        for (int32_t slot = 0; slot < kSlotCount; ++slot) {
            const QColor outline = slot == kRedStore ? kRed : slot == kBlueStore ? kBlue : kBlack;
            const int x = static_cast<int>((At(slot).x() + 0.5) * zoom);
            const double centre = (At(slot).y() + 0.5) * zoom * 204 / 201;
            auto thickness = [&](int direction) {
                // From the middle of the slot outwards to the first outline pixel, then across it.
                int y = static_cast<int>(centre);
                while (shown.pixelColor(x, y) != outline && std::abs(y - centre) < 40 * zoom)
                    y += direction;
                int rows = 0;
                for (; shown.pixelColor(x, y) == outline; y += direction)
                    ++rows;
                return rows;
            };
            EXPECT_EQ(thickness(-1), pen) << name << ": top of slot " << slot;
            EXPECT_EQ(thickness(1), pen) << name << ": bottom of slot " << slot;
        }
    }
}

// The size is the program's: the settings, the info box, the move list, the help, message
// boxes and the track bar's handle follow it, and all go back to their own size at 100 %.
TEST_F(WindowSizeTest, EveryWindowOfTheProgramTakesTheSize) {
    OpenShown();
    TForm2 settings;
    window->Form2 = &settings;
    const QSize settingsAtOne = settings.size();
    const int fieldFont = settings.SpinEdit1->font().pixelSize() > 0
                              ? settings.SpinEdit1->font().pixelSize()
                              : QFontInfo(settings.SpinEdit1->font()).pixelSize();
    auto* slider = window->findChild<QSlider*>("TrackBar1");
    auto handle = [slider] {
        QStyleOptionSlider option;
        option.initFrom(slider);
        option.orientation = slider->orientation();
        option.minimum = slider->minimum();
        option.maximum = slider->maximum();
        option.sliderPosition = slider->value();
        option.tickPosition = slider->tickPosition();
        return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle,
                                               slider);
    };
    const QSize handleAtOne = handle().size();
    Item("Partieverlauf1")->trigger();
    QApplication::processEvents();
    auto* rows = window->MoveListWindow()->findChild<QTreeWidget*>("MoveRows");
    const int rowFont = QFontInfo(rows->font()).pixelSize();
    const int listWidth = window->MoveListWindow()->width();

    Item("Groesse200")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(ProgramZoom(), 2);
    EXPECT_EQ(settings.size(), settingsAtOne * 2);
    EXPECT_EQ(settings.SpinEdit1->geometry().size(), QSize(78, 44));
    EXPECT_NEAR(QFontInfo(settings.SpinEdit1->font()).pixelSize(), 2 * fieldFont, 1);
    EXPECT_EQ(handle().size(), handleAtOne * 2);
    EXPECT_NEAR(QFontInfo(rows->font()).pixelSize(), 2 * rowFont, 1);
    EXPECT_EQ(window->MoveListWindow()->width(), 2 * listWidth);

    QSize aboutSize;
    WhenModal<TAboutBox>([&](TAboutBox* box) {
        aboutSize = box->size();
        box->close();
    });
    window->Programminfor1Click();
    EXPECT_EQ(aboutSize, QSize(642, 724));

    QtMessageBoxes boxes(window.get());
    int boxFont = 0;
    WhenModal<QMessageBox>([&](QMessageBox* box) {
        boxFont = QFontInfo(box->font()).pixelSize();
        box->close();
    });
    boxes.Information(QStringLiteral("Groß"));
    EXPECT_NEAR(boxFont, 2 * QFontInfo(QApplication::font()).pixelSize(), 1);

    Item("Groesse100")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(settings.size(), settingsAtOne);
    EXPECT_EQ(handle().size(), handleAtOne);
    EXPECT_EQ(QFontInfo(rows->font()).pixelSize(), rowFont);
    EXPECT_EQ(window->MoveListWindow()->width(), listWidth);
}

// The help at the program's size, but inside the screen's free area whatever the size.
TEST_F(WindowSizeTest, TheHelpWindowFitsTheScreen) {
    QTemporaryDir dir;
    QFile file(dir.filePath("Grubix.hlp"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><body><a name=\"id_content\"></a>Hilfe</body></html>");
    file.close();
    HtmlHelpViewer viewer;
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    viewer.ShowTopic(file.fileName(), "id_content");
    const QSize atOne = viewer.Window()->size();
    for (const qreal zoom : {1.5, 3.0}) {
        SetProgramZoom(zoom);
        viewer.ShowTopic(file.fileName(), "id_content");
        EXPECT_TRUE(room.contains(viewer.Window()->frameGeometry())) << zoom;
        EXPECT_GT(QFontInfo(viewer.Browser()->font()).pixelSize(),
                  QFontInfo(QApplication::font()).pixelSize());
    }
    SetProgramZoom(1);
    viewer.ShowTopic(file.fileName(), "id_content");
    EXPECT_EQ(viewer.Window()->size(), atOne);
    EXPECT_EQ(QFontInfo(viewer.Browser()->font()).pixelSize(),
              QFontInfo(QApplication::font()).pixelSize());
}

// A whole move sown by clicks at 150 % and 300 %: every click lands in the pit the logical
// geometry puts under it, and the board shows the move.
TEST_F(WindowSizeTest, ClicksHitTheSamePitsAtEverySize) {
    OpenShown();
    game().AutoAnswer = false;
    for (const char* name : {"Groesse150", "Groesse300"}) {
        Item(name)->trigger();
        QApplication::processEvents();
        const qreal zoom = window->Display().BoardPicture.Ratio();
        auto at = [&](int32_t pit, int dx = 0, int dy = 0) {
            const QPoint centre = At(pit);
            return QPoint(qCeil((centre.x() + dx) * zoom), qCeil((centre.y() + dy) * zoom));
        };
        const int32_t start = game().MoverOffset + 1;
        const int32_t beans = game().Board[start];
        ClickAt(at(start, 29, -29)); // the corner of the hit square
        ASSERT_TRUE(game().Carrying) << name;
        MoveTo(at(start, 5, 5));
        for (int32_t i = 1; i <= beans; ++i)
            ClickAt(at((start + i - 1) % 12 + 1, -29, 29));
        EXPECT_FALSE(game().Carrying) << name;
        EXPECT_EQ(game().Board[start], 0);
        EXPECT_EQ(window->History().size(), name == std::string("Groesse150") ? 2u : 3u);
        // Just outside a hit square nothing happens: also on the last pixel of the control
        // before the square's first board column, which lies in the column before it.
        const int32_t next = game().MoverOffset + 2;
        ClickAt(at(next, 30, 0));
        EXPECT_FALSE(game().Carrying);
        ClickAt(at(next, -29) - QPoint(1, 0));
        EXPECT_FALSE(game().Carrying) << name;
        ClickAt(at(next, -29));
        EXPECT_TRUE(game().Carrying) << name;
        window->CancelKey();
        ASSERT_FALSE(game().Carrying);
    }
}

// A screen reader finds each slot where it is drawn, at every size.
TEST_F(WindowSizeTest, SlotsLieWhereTheyAreDrawnAtEverySize) {
    OpenShown();
    auto* board = QAccessible::queryAccessibleInterface(image);
    ASSERT_NE(board, nullptr);
    for (const char* name : {"Groesse150", "Groesse200", "Groesse300"}) {
        Item(name)->trigger();
        QApplication::processEvents();
        const qreal zoom = window->Display().BoardPicture.Ratio();
        for (int i = 0; i < 14; ++i) {
            // Picture rows are spread over the control's rows: 201 over 204.
            const QPoint centre = image->mapToGlobal(
                QPoint(qRound(At(i).x() * zoom), qRound(At(i).y() * 204 / 201.0 * zoom)));
            const QRect slot = board->child(i)->rect();
            EXPECT_TRUE(slot.contains(centre)) << name << " slot " << i;
            EXPECT_NEAR(slot.width(), 60 * zoom, 1) << name << " slot " << i;
        }
    }
}

// On a screen of 1280 x 1024 the window at 300 % would not fit: the size is offered
// disabled, refused by the key, and a window grown near an edge moves inside the screen.
TEST_F(WindowSizeTest, WindowsStayOnTheScreen) {
    const QRect screen(0, 0, 1280, 1024);
    OpenShown();
    window->Area = screen;
    Item("Groesse200")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(Item("Groesse200")->isChecked());
    window->findChild<QMenu*>("Groesse1")->aboutToShow();
    EXPECT_TRUE(Item("Groesse150")->isEnabled());
    EXPECT_TRUE(Item("Groesse200")->isEnabled());
    EXPECT_FALSE(Item("Groesse300")->isEnabled());
    Item("Groesser1")->trigger();
    EXPECT_TRUE(Item("Groesse200")->isChecked());
    window->SizeChange(300);
    EXPECT_TRUE(Item("Groesse200")->isChecked());
    EXPECT_EQ(Client()->width(), 990);

    // Grown at the bottom right corner.
    Item("Groesse100")->trigger();
    QApplication::processEvents();
    window->move(screen.right() - window->frameGeometry().width(),
                 screen.bottom() - window->frameGeometry().height());
    Item("Groesse200")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(screen.contains(window->frameGeometry())) << window->frameGeometry().x();
}

// The study side widens the window beside the board, the window as a whole moved inside the
// screen; hidden again, the window is its own size.
TEST_F(WindowSizeTest, TheStudySideLiesBesideTheBoard) {
    static const std::optional<EndgameTable> table = EndgameTable::Build(8);
    ASSERT_TRUE(table->Save((programDir.path() + "/" + kEndgameTableFileName).toStdString()));
    OpenShown();
    game().AutoAnswer = false;
    window->Study().NodesPerPosition = 2000;
    const QRect screen(0, 0, 1280, 1024);
    window->Area = screen;
    for (int32_t number : {1, 1}) {
        window->PitKey(number);
        window->DropAllKey();
    }
    // What the player sees of a widget, in the window's coordinates.
    auto inWindow = [this](const QWidget* widget) {
        const QRect seen = widget->visibleRegion().boundingRect();
        return QRect(widget->mapTo(window.get(), seen.topLeft()), seen.size());
    };
    for (const char* size : {"Groesse100", "Groesse150", "Groesse200"}) {
        Item(size)->trigger();
        QApplication::processEvents();
        const QSize alone = window->frameGeometry().size();
        window->move(screen.right() - alone.width(), screen.bottom() - alone.height());

        window->Partieanalysieren1Click(); // F6
        ASSERT_TRUE(QTest::qWaitFor([this] { return !window->IsAnalysing(); }, 60000));
        Item("Analyse1")->trigger();
        QApplication::processEvents();
        QWidget* list = window->MoveListWindow();
        QWidget* panel = window->AnalysisWindow();
        ASSERT_TRUE(list->isVisible() && panel->isVisible()) << size;
        EXPECT_GT(window->frameGeometry().width(), alone.width()) << size;
        EXPECT_EQ(window->frameGeometry().height(), alone.height()) << size;
        EXPECT_TRUE(screen.contains(window->frameGeometry())) << size;
        const QRect board = inWindow(image);
        EXPECT_FALSE(inWindow(list).intersects(board)) << size;
        EXPECT_FALSE(inWindow(panel).intersects(board)) << size;
        EXPECT_FALSE(inWindow(list).intersects(inWindow(panel))) << size;
        EXPECT_GT(inWindow(list).height(), 50) << size;
        EXPECT_GT(inWindow(panel).height(), 50) << size;
        EXPECT_TRUE(window->rect().contains(inWindow(list))) << size;

        Item("Partieverlauf1")->trigger();
        Item("Analyse1")->trigger();
        QApplication::processEvents();
        EXPECT_FALSE(window->Study().Side()->isVisible()) << size;
        EXPECT_EQ(window->frameGeometry().size(), alone) << size;
    }
    Item("Groesse100")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(Client()->size(), QSize(495, 262));
}

// A size change in the middle of a move in hand: the carried beans follow, the move goes on at
// the new size, and back at 100 % the board is exactly a fresh drawing of the position.
TEST_F(WindowSizeTest, SizeChangeWhileCarryingLeavesNoTrace) {
    OpenShown();
    game().AutoAnswer = false;
    ClickAt(At(3));
    MoveTo(At(3) + QPoint(20, -40));
    Item("Groesse200")->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(game().Carrying);
    EXPECT_EQ(window->Sprite().CarrySprite.Image().size(), QSize(120, 122));
    auto at = [](QPoint board) { return board * 2; };
    MoveTo(at(At(4) + QPoint(0, -40)));
    for (int32_t pit = 4; pit <= 9; ++pit) {
        ClickAt(at(At(pit)));
        MoveTo(at(At(pit) + QPoint(10, -35)));
    }
    EXPECT_FALSE(game().Carrying);
    EXPECT_EQ(game().Board[3], 0);
    const QImage atTwo = window->Display().BoardPicture.Image().copy();
    Item("Groesse100")->trigger();
    QApplication::processEvents();
    const QImage atOne = window->Display().BoardPicture.Image().copy();
    window->RedrawAllSlots();
    EXPECT_EQ(atOne, window->Display().BoardPicture.Image());
    // Painted afresh at 200 %, the board is what the carried move left there: no trace.
    Item("Groesse200")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(window->Display().BoardPicture.Image(), atTwo);
}

} // namespace
} // namespace grubix::testing
