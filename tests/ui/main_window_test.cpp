// Guards the main window's start-up, layout, help commands and every command's guards and
// questions.

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QSlider>
#include <QToolButton>

#include "ui/platform/language.h"
#include "ui/widgets/circle_shape.h"
#include "window_fixture.h"

namespace grubix::testing {
namespace {

using MainWindowTest = WindowTest;

// Nothing is played or set before the checks, so the values read here are the ones the window
// itself starts with. NewGameKeepsSettingsAndPutsRedToMove relies on them when it picks settings
// that differ from these defaults.
TEST_F(MainWindowTest, StartsWithDefaultsAndTheStartingPosition) {
    Open();
    const GameState& g = game();
    // Slots 1 to 12 are the pits, six beans each and 72 in all. Slots 0 and 13 start empty.
    EXPECT_EQ(g.Board, (BoardSlots{0, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 0}));
    EXPECT_EQ(g.MoverOffset, 0);
    EXPECT_EQ(g.MoverStore, 0);
    EXPECT_EQ(g.Level, 6);
    EXPECT_EQ(g.NumberThreshold, 10);
    EXPECT_EQ(g.MoveDelay, 2);
    EXPECT_TRUE(g.AutoAnswer);
    EXPECT_TRUE(g.SoundOn);
    EXPECT_FALSE(g.HintsOn);
    EXPECT_FALSE(g.Busy);
    EXPECT_FALSE(g.Carrying);
    EXPECT_EQ(g.HistoryIndex, 0);
    // The start counts as the first history record, with start pit 0 because no move led to it.
    // The size is asserted, not just expected, because the next lines index record 0.
    ASSERT_EQ(window->History().size(), 1u);
    EXPECT_EQ(window->History()[0].Board, g.Board);
    EXPECT_EQ(window->History()[0].StartPit, 0);
    EXPECT_TRUE(boxes.Calls.empty());
    EXPECT_EQ(window->HelpFile(), programDir.path() + "/Grubix.hlp");

    EXPECT_EQ(window->findChild<QLabel*>("Label1")->text(), "Spielstufe: 6");
    EXPECT_EQ(window->findChild<QSlider*>("TrackBar1")->value(), 6);
    EXPECT_EQ(window->findChild<QLabel*>("Label2")->text(), "");
    EXPECT_EQ(window->findChild<QLabel*>("Label3")->text(), "?");
    EXPECT_EQ(window->findChild<CircleShape*>("Shape1")->BrushColor(), kBlue);
    EXPECT_EQ(window->findChild<CircleShape*>("Shape2")->BrushColor(), kRed);
    // The indicator shows a copy of the H.
    const QImage h = window->findChild<QLabel*>("Image5")->pixmap().toImage();
    // Two null images compare equal, so without this check the comparison with Image6 would also
    // pass if neither label had a picture.
    EXPECT_FALSE(h.isNull());
    EXPECT_EQ(window->findChild<QLabel*>("Image6")->pixmap().toImage(), h);
    // The board picture shows the starting position: a silver pit and the pit labels.
    EXPECT_EQ(window->Display().BoardPicture.Image().size(), QSize(495, 201));
    EXPECT_EQ(window->Display().BoardPicture.Image().pixelColor(378 + 20, 132 - 20), kSilver);
}

// Opening without the help file gives one warning at start-up and leaves the path empty. Help is
// then asked for in three ways, by menu item, tool button and direct call of a handler, and none
// of them may open a topic or add a second box.
TEST_F(MainWindowTest, MissingHelpFileIsReportedOnceAndHelpStaysSilent) {
    Open(false);
    ASSERT_EQ(boxes.Calls.size(), 1u);
    EXPECT_EQ(boxes.Calls[0].Kind, "warning");
    EXPECT_EQ(boxes.Calls[0].Text, "Die Hilfedatei wurde nicht gefunden");
    EXPECT_TRUE(window->HelpFile().isEmpty());
    window->findChild<QAction*>("Inhalt1")->trigger();
    window->findChild<QToolButton*>("ToolButton4")->click();
    window->Strategien1Click();
    EXPECT_TRUE(help.Calls.empty());
    EXPECT_EQ(boxes.Calls.size(), 1u);
}

// Each menu item must pass its own topic together with the file found at start-up. The tool button
// is tried as well, since it has to lead to the same topic as Inhalt1.
TEST_F(MainWindowTest, HelpCommandsOpenTheirTopics) {
    Open();
    const std::vector<std::pair<const char*, const char*>> items = {
        {"Inhalt1", "id_content"},      {"Allgemein1", "id_common"},
        {"Bedienung1", "id_interface"}, {"Spielregeln1", "id_rules"},
        {"Strategien1", "id_strategy"},
    };
    for (const auto& [item, topic] : items) {
        // Cleared on each pass, so that a count of one and entry 0 belong to the item just
        // triggered.
        help.Calls.clear();
        window->findChild<QAction*>(item)->trigger();
        ASSERT_EQ(help.Calls.size(), 1u) << item;
        EXPECT_EQ(help.Calls[0].Topic, topic);
        EXPECT_EQ(help.Calls[0].File, window->HelpFile());
    }
    help.Calls.clear();
    window->findChild<QToolButton*>("ToolButton4")->click();
    ASSERT_EQ(help.Calls.size(), 1u);
    EXPECT_EQ(help.Calls[0].Topic, "id_content");
    // Help works while the computer thinks.
    game().Busy = true;
    // The call from the tool button is still in the list, so a second entry shows that this one
    // got through although Busy is set.
    window->Allgemein1Click();
    EXPECT_EQ(help.Calls.size(), 2u);
}

TEST_F(MainWindowTest, WindowLayout) {
    Open();
    // Qt reports a child as not visible until its window is shown. Without this line the checks
    // for hidden pictures further down would pass for the wrong reason, and the one for Image6
    // would fail.
    window->show();
    EXPECT_EQ(window->windowTitle(), "Plomwerk: Grubix");
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    // Equal minimum and maximum sizes mean that the user can't resize the window, which the
    // absolute positions below depend on.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    QWidget* client = window->centralWidget();
    EXPECT_EQ(client->size(), QSize(495, 262));
    // QRect::bottom() is the last row inside the rectangle, top + height - 1, so the client area
    // begins one row further down.
    EXPECT_EQ(client->y(), window->menuBar()->geometry().bottom() + 1);
    EXPECT_EQ(window->height(), 262 + window->menuBar()->height());

    struct Place {
        const char* name;
        QRect rect;
    };
    // The rectangles are relative to each control's parent, which is why both CoolBar1 and
    // ToolButton1 can sit at (0, 0). The three bands fill the client height: 30 + 204 + 28 = 262.
    // The tool buttons and their gaps follow one another without space between them, for example
    // 54 + 27 = 81 and 81 + 8 = 89.
    const Place places[] = {
        {"CoolBar1", {0, 0, 495, 30}},    {"Image1", {0, 30, 495, 204}},
        {"Panel1", {0, 234, 495, 28}},    {"ToolButton1", {0, 0, 27, 26}},
        {"ToolButton2", {27, 0, 27, 26}}, {"ToolButton3", {54, 0, 27, 26}},
        {"ToolButton7", {81, 0, 8, 26}},  {"ToolButton5", {89, 0, 27, 26}},
        {"ToolButton8", {116, 0, 8, 26}}, {"ToolButton4", {124, 0, 27, 26}},
        {"ToolButton6", {151, 0, 8, 26}}, {"TrackBar1", {71, 4, 150, 22}},
        {"Image3", {210, 4, 19, 19}},     {"Image2", {228, 4, 19, 19}},
        {"Image4", {250, 4, 19, 19}},     {"Image5", {268, 4, 19, 19}},
        {"Shape1", {286, 6, 17, 17}},     {"Shape2", {352, 6, 17, 17}},
        {"Gauge1", {386, 6, 43, 16}},     {"Image6", {468, 4, 19, 19}},
    };
    for (const Place& place : places) {
        auto* control = window->findChild<QWidget*>(place.name);
        // A renamed or missing control stops the test here with its name, before the pointer is
        // used.
        ASSERT_NE(control, nullptr) << place.name;
        EXPECT_EQ(control->geometry(), place.rect) << place.name;
    }
    // For the labels only the parent and the position are checked; their size is left open.
    for (const char* name : {"Label1", "Label2", "Label3"})
        EXPECT_EQ(window->findChild<QWidget*>(name)->parentWidget()->objectName(), "Panel1");
    EXPECT_EQ(window->findChild<QWidget*>("Label1")->pos(), QPoint(4, 8));
    EXPECT_EQ(window->findChild<QWidget*>("Label2")->pos(), QPoint(306, 8));
    EXPECT_EQ(window->findChild<QWidget*>("Label3")->pos(), QPoint(372, 8));
    // Hidden controls can still hold pictures: the start-up test reads Image5's pixmap and finds
    // the same one in the visible Image6.
    for (const char* name : {"Image2", "Image3", "Image4", "Image5", "Gauge1"})
        EXPECT_FALSE(window->findChild<QWidget*>(name)->isVisible()) << name;
    EXPECT_TRUE(window->findChild<QWidget*>("Image6")->isVisible());
    // Without mouse tracking Qt sends move events only while a button is held down, so a pointer
    // merely resting on a pit would go unnoticed.
    EXPECT_TRUE(window->findChild<QWidget*>("Image1")->hasMouseTracking());

    const std::pair<const char*, const char*> tips[] = {
        {"ToolButton1", "Neues Spiel"}, {"ToolButton2", "Zug zurück"}, {"ToolButton3", "Zug vor"},
        {"ToolButton5", "Computerzug"}, {"ToolButton4", "Hilfe"},      {"TrackBar1", "Spielstufe"},
        {"Image6", "Hinweis ein/aus"},
    };
    for (const auto& [name, tip] : tips)
        EXPECT_EQ(window->findChild<QWidget*>(name)->toolTip(), QString::fromUtf8(tip)) << name;
    auto* slider = window->findChild<QSlider*>("TrackBar1");
    EXPECT_EQ(slider->minimum(), 1);
    EXPECT_EQ(slider->maximum(), 10);
    EXPECT_EQ(slider->tickPosition(), QSlider::TicksBelow);
    EXPECT_EQ(slider->tickInterval(), 1);
    auto* gauge = window->findChild<QProgressBar*>("Gauge1");
    // With the format below, Qt shows the share of this maximum as a percentage. Counting from 0,
    // a value of 3 out of 12 reads 25%.
    EXPECT_EQ(gauge->maximum(), 12);
    EXPECT_EQ(gauge->format(), "%p%");
}

TEST_F(MainWindowTest, MainMenu) {
    Open();
    // Turns a menu into one list, with "name:text" for an item and "-name" for a separator. A
    // single comparison then covers order, object names, texts and access letters. The object
    // names matter because the tests look up actions by them.
    auto texts = [&](const char* menuName) {
        QStringList items;
        for (QAction* action : window->findChild<QMenu*>(menuName)->actions())
            items << (action->isSeparator() ? "-" + action->objectName()
                                            : action->objectName() + ":" + action->text());
        return items;
    };
    QStringList titles;
    for (QAction* action : window->menuBar()->actions())
        titles << action->text();
    EXPECT_EQ(titles, QStringList({"&Spiel", "&Optionen", "&Hilfe"}));
    // The texts are compared character by character. The items here end in three full stops, while
    // the one for the endgame tables under Optionen ends in the single character "…".
    EXPECT_EQ(
        texts("Spiel1"),
        QStringList(
            {"Neu1:&Neu", QString::fromUtf8("Partieffnen1:Partie ö&ffnen..."),
             "Partiespeichern1:Partie &speichern...", "-N1", "Zugvor1:Zug &vor",
             QString::fromUtf8("Zugzurck1:Zug &zurück"), "Computerzug1:&Computerzug", "-N6",
             "Partieanalysieren1:Partie &analysieren", "Stellungbeweisen1:Stellung be&weisen",
             "AusFehlernlernen1:Aus Fehlern &lernen", "Aufgaben1:Auf&gaben",
             QString::fromUtf8("Loesungzeigen1:Lösung ze&igen"),
             "Stellungaufbauen1:Stellung a&ufbauen...", "Kopieren1:Stellung &kopieren",
             QString::fromUtf8("Einfuegen1:Stellung &einfügen"), "-N2", "Beenden1:&Beenden"}));
    // The settings come first; the master level, the window's sizes, the move list and the
    // analysis follow as additions.
    EXPECT_EQ(texts("Optionen1"),
              QStringList({"Spieleinstellungen1:&Spieleinstellungen", "Meisterstufe1:&Meisterstufe",
                           QString::fromUtf8("Groesse1:&Größe"), "Partieverlauf1:&Partieverlauf",
                           "Analyse1:Anal&yse", "-N7",
                           QString::fromUtf8("Endspieltabellen1:&Endspieltabellen erweitern…")}));
    EXPECT_EQ(texts("Hilfe1"),
              QStringList({"Inhalt1:&Inhalt", "-N3", "Allgemein1:&Allgemein",
                           "Bedienung1:&Bedienung", "Spielregeln1:&Spielregeln",
                           "Strategien1:S&trategien", "-N4", "Programminfor1:In&fo"}));
    // shortcut() gives only the first key of an action. The table below compares the whole list,
    // so an added, lost or reordered key shows up there.
    EXPECT_EQ(window->findChild<QAction*>("Neu1")->shortcut(), QKeySequence(Qt::Key_F3));
    EXPECT_EQ(window->findChild<QAction*>("Inhalt1")->shortcut(), QKeySequence(Qt::Key_F1));
    // Keys beside those of the original menu; the first of each item is the one shown.
    const std::pair<const char*, const char*> keys[] = {
        {"Neu1", "F3, Ctrl+N"},       {"Zugvor1", "Ctrl+Y, Ctrl+Shift+Z"},
        {"Zugzurck1", "Ctrl+Z"},      {"Computerzug1", "F5"},
        {"Beenden1", "Ctrl+Q"},       {"Inhalt1", "F1"},
        {"Partieanalysieren1", "F6"}, {"Kopieren1", "Ctrl+C"},
        {"Einfuegen1", "Ctrl+V"},     {"Aufgaben1", "F8"},
    };
    for (const auto& [name, sequence] : keys) {
        QStringList shown;
        // toString() uses Qt's portable form by default, so the expected names stay "Ctrl+..."
        // even where the native text would be "Strg+...".
        for (const QKeySequence& key : window->findChild<QAction*>(name)->shortcuts())
            shown << key.toString();
        EXPECT_EQ(shown.join(", "), sequence) << name;
    }
}

// Each tool button shows the action of its menu item, so both share one path; the picture
// stays on the button (the menus keep no room for pictures), also after the action's text
// changes as a translation changes it.
// Alt and a letter must reach one item: a letter shared within a menu only moves between its
// items. Every menu the menu bar leads to, the menu bar itself included, in both languages.
TEST_F(MainWindowTest, EveryMenusAccessLettersAreUniqueInBothLanguages) {
    // The letter after a single &, lower case; none for a text without one.
    auto letter = [](const QString& text) {
        // The bound leaves room for the character after the &, so an empty text or one ending in &
        // gives no letter. "S&trategien" gives t.
        for (qsizetype i = 0; i + 1 < text.size(); ++i) {
            if (text[i] != QLatin1Char('&')) continue;
            if (text[i + 1] != QLatin1Char('&')) return text[i + 1].toLower();
            // Qt shows && as a plain ampersand. Both characters are skipped, or the second one
            // would be taken for the start of an access letter.
            ++i;
        }
        return QChar();
    };
    for (Language language : {Language::German, Language::English}) {
        // Installed before the window opens, so that the menus are built under this language. The
        // translations go away with the object at the end of each pass.
        const Translations translations(language);
        Open();
        std::vector<std::pair<QString, QList<QAction*>>> menus{
            {QStringLiteral("Menüleiste"), window->menuBar()->actions()}};
        // The list grows while it is walked: submenus found in one entry are appended, and the
        // size is read again on each pass, so they are searched too. This is how Größe is reached,
        // which lies inside Optionen and not on the menu bar.
        for (size_t i = 0; i < menus.size(); ++i)
            for (QAction* action : menus[i].second)
                if (action->menu() != nullptr)
                    menus.push_back({action->text(), action->menu()->actions()});
        ASSERT_GE(menus.size(), 5u); // at least the menu bar, Spiel, Optionen, Größe, Hilfe
        for (const auto& [title, actions] : menus) {
            // Started afresh for each menu, because a letter has to be unique only among the items
            // shown together. The s of "&Spiel" on the menu bar doesn't clash with the s of
            // "Partie &speichern" inside that menu.
            QHash<QChar, QString> taken;
            for (QAction* action : actions) {
                if (action->isSeparator()) continue;
                const QChar key = letter(action->text());
                // An item without any access letter fails here as well, so a new menu text needs
                // one in both languages.
                EXPECT_FALSE(key.isNull()) << action->text().toStdString();
                EXPECT_FALSE(taken.contains(key))
                    << title.toStdString() << ": " << action->text().toStdString() << " and "
                    << taken.value(key).toStdString();
                // The text is kept beside the letter so that a clash can name both items in its
                // message.
                taken.insert(key, action->text());
            }
        }
        // Closes this language's window while its translations are still installed, and the next
        // pass opens a new one.
        window.reset();
    }
}

TEST_F(MainWindowTest, ToolButtonsShowTheirMenuItemsActions) {
    Open();
    const std::pair<const char*, const char*> buttons[] = {
        {"ToolButton1", "Neu1"},         {"ToolButton2", "Zugzurck1"}, {"ToolButton3", "Zugvor1"},
        {"ToolButton5", "Computerzug1"}, {"ToolButton4", "Inhalt1"},
    };
    for (const auto& [name, item] : buttons) {
        auto* button = window->findChild<QToolButton*>(name);
        QAction* action = button->defaultAction();
        ASSERT_NE(action, nullptr) << name;
        // This compares pointers: the button must hold the very action of the menu item. A second
        // action with the same text would not share its shortcuts or its handler.
        EXPECT_EQ(action, window->findChild<QAction*>(item)) << name;
        EXPECT_TRUE(action->icon().isNull()) << name;
        const QImage before = button->icon().pixmap(20, 20).toImage();
        // Guards the comparison below, which two empty pictures would pass.
        ASSERT_FALSE(before.isNull()) << name;
        // A QToolButton takes its properties over from its default action again when that action
        // changes. The action has no icon, so the button would lose its picture here unless the
        // picture is kept or put back.
        action->setText(action->text() + "!");
        EXPECT_EQ(button->icon().pixmap(20, 20).toImage(), before) << name;
    }
}

// Unlike the game commands tested below, the level is not locked while Busy is set. Both the state
// and the label must follow, up to 10, the top of the track bar's range.
TEST_F(MainWindowTest, TrackBarSetsTheLevelAlsoWhileBusy) {
    Open();
    game().Busy = true;
    SetLevel(3);
    EXPECT_EQ(game().Level, 3);
    EXPECT_EQ(window->findChild<QLabel*>("Label1")->text(), "Spielstufe: 3");
    SetLevel(10);
    EXPECT_EQ(window->findChild<QLabel*>("Label1")->text(), "Spielstufe: 10");
}

// Quit is the menu item and Close is the window's own close. They are separate because only the
// former asks: with the history at index 1, QuitCarrying expects a question and CloseCarrying
// none.
enum class Command { New, Back, Forward, Computer, Quit, Close };

struct GuardCase {
    const char* name;
    Command command;
    bool busy, carrying;
    // Index 1 is the position after the computer's move. Index 0 is reached by stepping back once,
    // which keeps both records so that Forward has somewhere to go.
    int32_t indexBefore; // the history holds two records
    // expected
    int questions;
    int32_t indexAfter;
    size_t records;
    // A 7 left as it was means that the command didn't touch the depth. ComputerBusy expects 6,
    // one less, while QuitBusy and CloseBusy expect 1 with the window still open. Computer also
    // ends at 1, after a full move at level 1.
    int32_t maxDepth; // starts at 7
    bool open;
    // The end of a game being counted out after a human move or before a computer move.
    bool finishing = false;
};

// GoogleTest finds this overload by the type of its argument and prints the case's name in failure
// messages, where it would otherwise print raw bytes.
void PrintTo(const GuardCase& c, std::ostream* os) {
    *os << c.name;
}

class CommandGuards : public WindowTest, public ::testing::WithParamInterface<GuardCase> {};

// Plays one move, puts the window into the state of the case, gives the command as a user would
// and compares what is left. A question depends on the current index and not on the number of
// records: NewAtStart and QuitAtStart have two records but stand at index 0, so nothing is asked.
TEST_P(CommandGuards, RefuseOrAct) {
    const GuardCase& c = GetParam();
    Open();
    window->show();
    SetLevel(1);
    window->BitBtn6Click(); // one computer move: two records
    ASSERT_EQ(window->History().size(), 2u);
    // Stepping back has to come before the flags are set, since BackBusy, BackCarrying and
    // BackFinishing show that it is refused afterwards.
    if (c.indexBefore == 0) window->BitBtn4Click();
    ASSERT_EQ(game().HistoryIndex, c.indexBefore);
    // Drops whatever the preparation recorded, so that Questions() counts only what the command
    // under test asks.
    boxes.Calls.clear();
    // Set after the computer's move, because such a move changes MaxDepth itself, as the Computer
    // case shows.
    game().MaxDepth = 7;
    game().Busy = c.busy;
    game().Carrying = c.carrying;
    window->Finishing = c.finishing;
    switch (c.command) {
    case Command::New:
        window->findChild<QAction*>("Neu1")->trigger();
        break;
    case Command::Back:
        window->findChild<QToolButton*>("ToolButton2")->click();
        break;
    case Command::Forward:
        window->findChild<QToolButton*>("ToolButton3")->click();
        break;
    case Command::Computer:
        window->findChild<QToolButton*>("ToolButton5")->click();
        break;
    case Command::Quit:
        window->findChild<QAction*>("Beenden1")->trigger();
        break;
    case Command::Close:
        window->close();
        break;
    }
    // While this flag is set the window refuses to close, as CloseFinishing expects. It is cleared
    // once the command has run, so that it doesn't hold up the end of the test.
    window->Finishing = false;
    EXPECT_EQ(Questions(), c.questions);
    // Closing empties the history but leaves the index where it was, so QuitCarrying expects index
    // 1 together with no records.
    EXPECT_EQ(game().HistoryIndex, c.indexAfter);
    // A refused Quit or Close must keep both records, and one that goes through must leave none.
    EXPECT_EQ(window->History().size(), c.open ? c.records : 0u);
    EXPECT_EQ(game().MaxDepth, c.maxDepth);
    EXPECT_EQ(window->isVisible(), c.open);
}

// Questions are answered Ja.
INSTANTIATE_TEST_SUITE_P(
    MainWindow, CommandGuards,
    ::testing::Values(
        GuardCase{"NewBusy", Command::New, true, false, 1, 0, 1, 2, 7, true},
        GuardCase{"NewCarrying", Command::New, false, true, 1, 0, 1, 2, 7, true},
        GuardCase{"NewAtStart", Command::New, false, false, 0, 0, 0, 2, 7, true},
        GuardCase{"NewAsked", Command::New, false, false, 1, 1, 0, 1, 7, true},
        GuardCase{"BackBusy", Command::Back, true, false, 1, 0, 1, 2, 7, true},
        GuardCase{"BackCarrying", Command::Back, false, true, 1, 0, 1, 2, 7, true},
        GuardCase{"BackAtStart", Command::Back, false, false, 0, 0, 0, 2, 7, true},
        GuardCase{"Back", Command::Back, false, false, 1, 0, 0, 2, 7, true},
        GuardCase{"ForwardBusy", Command::Forward, true, false, 0, 0, 0, 2, 7, true},
        GuardCase{"ForwardCarrying", Command::Forward, false, true, 0, 0, 0, 2, 7, true},
        GuardCase{"ForwardAtEnd", Command::Forward, false, false, 1, 0, 1, 2, 7, true},
        GuardCase{"Forward", Command::Forward, false, false, 0, 0, 1, 2, 7, true},
        GuardCase{"ComputerBusy", Command::Computer, true, false, 1, 0, 1, 2, 6, true},
        GuardCase{"ComputerCarrying", Command::Computer, false, true, 1, 0, 1, 2, 7, true},
        GuardCase{"Computer", Command::Computer, false, false, 1, 0, 2, 3, 1, true},
        GuardCase{"QuitBusy", Command::Quit, true, false, 1, 0, 1, 2, 1, true},
        GuardCase{"QuitCarrying", Command::Quit, false, true, 1, 1, 1, 0, 7, false},
        GuardCase{"QuitAtStart", Command::Quit, false, false, 0, 0, 0, 0, 7, false},
        GuardCase{"CloseBusy", Command::Close, true, false, 1, 0, 1, 2, 1, true},
        GuardCase{"CloseCarrying", Command::Close, false, true, 1, 0, 1, 0, 7, false},
        GuardCase{"NewFinishing", Command::New, false, false, 1, 0, 1, 2, 7, true, true},
        GuardCase{"BackFinishing", Command::Back, false, false, 1, 0, 1, 2, 7, true, true},
        GuardCase{"ForwardFinishing", Command::Forward, false, false, 0, 0, 0, 2, 7, true, true},
        GuardCase{"ComputerFinishing", Command::Computer, false, false, 1, 0, 1, 2, 7, true, true},
        GuardCase{"QuitFinishing", Command::Quit, false, false, 1, 0, 1, 2, 7, true, true},
        GuardCase{"CloseFinishing", Command::Close, false, false, 1, 0, 1, 2, 7, true, true}),
    [](const ::testing::TestParamInfo<GuardCase>& info) { return std::string(info.param.name); });

struct AnswerCase {
    const char* name;
    Command command;
    BoxAnswer answer;
    // Read only in the branch for New; the value in the Quit rows has no effect.
    bool newGame; // for "Neues Spiel?"
    bool open;    // for "Programm beenden?"
};

void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.name;
}

class QuestionAnswers : public WindowTest, public ::testing::WithParamInterface<AnswerCase> {};

// The computer's move puts the history at index 1, without which neither command would ask. Each
// case then gives one answer and checks whether the game or the window is still there.
TEST_P(QuestionAnswers, OnlyTheRightAnswerActs) {
    const AnswerCase& c = GetParam();
    Open();
    window->show();
    SetLevel(1);
    window->BitBtn6Click();
    // Takes the place of the Ja that questions get in the other tests.
    boxes.Answers = {c.answer};
    if (c.command == Command::New) {
        window->BitBtn1Click();
        // The assertion also protects the next line, since back() on an empty list is undefined.
        ASSERT_EQ(Questions(), 1);
        EXPECT_EQ(boxes.Calls.back().Text, "Neues Spiel?");
        EXPECT_EQ(window->History().size(), c.newGame ? 1u : 2u);
        // 0 means that Red is to move and 6 that Blue is. A refused new game leaves Blue to move
        // after the computer's opening move for Red.
        EXPECT_EQ(game().MoverOffset, c.newGame ? 0 : 6);
    } else {
        window->BitBtn7Click();
        ASSERT_EQ(Questions(), 1);
        EXPECT_EQ(boxes.Calls.back().Text, "Programm beenden?");
        EXPECT_EQ(window->isVisible(), c.open);
    }
}

// Closing the box without an answer means something different for each question. For a new game it
// counts as Nein and the game stays, but for quitting it counts as Ja, so only an explicit Nein
// keeps the program open.
INSTANTIATE_TEST_SUITE_P(
    MainWindow, QuestionAnswers,
    ::testing::Values(AnswerCase{"NewJa", Command::New, BoxAnswer::Ja, true, true},
                      AnswerCase{"NewNein", Command::New, BoxAnswer::Nein, false, true},
                      AnswerCase{"NewClosed", Command::New, BoxAnswer::Closed, false, true},
                      AnswerCase{"QuitJa", Command::Quit, BoxAnswer::Ja, false, false},
                      AnswerCase{"QuitNein", Command::Quit, BoxAnswer::Nein, false, true},
                      AnswerCase{"QuitClosed", Command::Quit, BoxAnswer::Closed, false, false}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, NewGameKeepsSettingsAndPutsRedToMove) {
    Open();
    // The level, the delay and the sound are all given values other than the defaults 6, 2 and on.
    // A new game that wrongly reset them would otherwise go unnoticed.
    SetLevel(1);
    game().MoveDelay = 3;
    game().SoundOn = false;
    window->BitBtn6Click();
    // Makes sure that Blue is to move first, so that the 0 expected afterwards proves that the
    // turn was reset.
    ASSERT_EQ(game().MoverOffset, 6);
    // One move has been played, so this asks "Neues Spiel?" and goes on only because the question
    // is answered Ja.
    window->BitBtn1Click();
    EXPECT_EQ(game().Board, (BoardSlots{0, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 0}));
    EXPECT_EQ(game().MoverOffset, 0);
    EXPECT_EQ(game().MoverStore, 0);
    EXPECT_EQ(window->History().size(), 1u);
    EXPECT_EQ(game().Level, 1);
    EXPECT_EQ(game().MoveDelay, 3);
    EXPECT_FALSE(game().SoundOn);
    EXPECT_EQ(window->findChild<QLabel*>("Label2")->text(), "");
    // The circles must show the same colours as at start-up, when Red is also to move.
    EXPECT_EQ(window->findChild<CircleShape*>("Shape1")->BrushColor(), kBlue);
    EXPECT_EQ(window->findChild<CircleShape*>("Shape2")->BrushColor(), kRed);
}

} // namespace
} // namespace grubix::testing
