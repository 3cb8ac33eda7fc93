// Guards saved games in the window: a game saved and opened again is the same game on the
// screen, a damaged file or a failed write leaves everything as it was with a message that
// says why, the commands keep the guards of "Neu", and the move list steps like the back and
// forward commands.

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

#include "support/engine/played_games.h"
#include "ui/widgets/circle_shape.h"
#include "ui/widgets/move_list.h"
#include "window_fixture.h"

namespace grubix::testing {
namespace {

// What a player sees of a game and what the history commands work on.
struct ShownGame {
    std::vector<HistoryRecord> History;
    int32_t Index = 0;
    BoardSlots Board{};
    int32_t MoverOffset = 0;
    int32_t MoverStore = 0;
    QColor Shape1, Shape2;
    QString LastMove;
    QImage Picture;

    bool operator==(const ShownGame&) const = default;
};

class SavedGameTest : public WindowTest {
  protected:
    QTemporaryDir folder;

    QString PathOf(const QString& name) { return folder.path() + "/" + name; }

    void Trigger(const char* name) {
        window->findChild<QAction*>(QString::fromLatin1(name))->trigger();
    }
    void SaveAs(const QString& path) {
        files.Paths = {path};
        Trigger("Partiespeichern1");
    }
    void OpenFrom(const QString& path) {
        files.Paths = {path};
        Trigger("Partieffnen1");
    }
    static void WriteFile(const QString& path, const std::string& text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), static_cast<qint64>(text.size()));
    }
    static QByteArray FileText(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // At level 1 the computer plays 1, 7, ... (every move rates alike; the dice pick the first).
    void PlayMoves(int count) {
        SetLevel(1);
        game().SoundOn = false;
        for (int i = 0; i < count; ++i)
            window->BitBtn6Click();
        // Redraw the board as a step does, so that no ring of the last move is left to compare.
        window->BitBtn4Click();
        window->BitBtn5Click();
    }

    ShownGame Now() {
        return ShownGame{window->History(),
                         game().HistoryIndex,
                         game().Board,
                         game().MoverOffset,
                         game().MoverStore,
                         window->findChild<CircleShape*>("Shape1")->BrushColor(),
                         window->findChild<CircleShape*>("Shape2")->BrushColor(),
                         window->findChild<QLabel*>("Label2")->text(),
                         window->Display().BoardPicture.Image().copy()};
    }

    std::vector<std::string> Warnings() {
        std::vector<std::string> texts;
        for (const BoxCall& call : boxes.Calls)
            if (call.Kind == "warning") texts.push_back(call.Text.toStdString());
        return texts;
    }
};

TEST_F(SavedGameTest, AGameInProgressOrSteppedBackOpensAsItWasSaved) {
    Open();
    PlayMoves(5);
    ASSERT_EQ(window->History().size(), 6u);
    for (int back : {0, 2, 5}) {
        SCOPED_TRACE(back);
        for (int i = 0; i < back; ++i)
            window->BitBtn4Click();
        const ShownGame saved = Now();
        SaveAs(PathOf("partie.grubix"));
        boxes.Answers = {BoxAnswer::Ja, BoxAnswer::Ja}; // overwrite, then discard the game
        window->NewGame();
        ASSERT_EQ(window->History().size(), 1u);
        OpenFrom(PathOf("partie.grubix"));
        EXPECT_TRUE(Now() == saved);
        EXPECT_EQ(Questions(), back == 0 ? 0 : 1) << "only overwriting is asked";
        EXPECT_TRUE(Warnings().empty());
        boxes.Calls.clear();
        while (game().HistoryIndex < 5)
            window->BitBtn5Click();
    }
    // The game goes on from the position opened: the computer moves for the side to move.
    window->BitBtn6Click();
    EXPECT_EQ(window->History().size(), 7u);
}

TEST_F(SavedGameTest, AFinishedGameOpensAtItsLastPositionAndEndsAsBefore) {
    const std::vector<int32_t> moves = FinishedGameMoves();
    WriteFile(PathOf("ende.grubix"), GameText(moves));
    Open();
    OpenFrom(PathOf("ende.grubix"));
    ASSERT_EQ(window->History().size(), moves.size() + 1);
    EXPECT_EQ(game().HistoryIndex, 32);
    // The last record holds the beans before the award, as stepping to it would show them.
    EXPECT_EQ(game().Board, window->History().back().Board);
    EXPECT_TRUE(MoverRowEmpty(game()));
    EXPECT_EQ(game().MoverOffset, 0);
    EXPECT_EQ(window->findChild<CircleShape*>("Shape2")->BrushColor(), kRed);
    SaveAs(PathOf("wieder.grubix"));
    EXPECT_EQ(FileText(PathOf("wieder.grubix")).toStdString(),
              SavedGameText(window->History(), 32));
    // The computer meets the end of the game before it searches: the award and the result.
    window->BitBtn6Click();
    ASSERT_EQ(Informations().size(), 2u);
    EXPECT_TRUE(Informations()[0].starts_with("ROT kann nicht mehr ziehen und ist Patt."));
    EXPECT_TRUE(Informations()[1].starts_with("Spielstand: ROT"));
    EXPECT_FALSE(BeansLeftOnBoard(game()));
}

TEST_F(SavedGameTest, ADamagedFileLeavesTheGameUntouchedAndSaysWhereAndWhy) {
    const std::string header = std::string(kSavedGameHeader) + "\n";
    struct Case {
        QString name;
        std::string text; // not written when empty
        std::string reason;
    };
    std::string large = header + "#" + std::string(kSavedGameMaxBytes, 'x') + "\n";
    const std::vector<Case> cases = {
        {"fremd.grubix", "Grubix-Partie 3\n3\n",
         "Zeile 1: Das ist keine Grubix-Partie: Die erste Zeile muss „Grubix-Partie 1“ oder "
         "„Grubix-Partie 2“ lauten."},
        {"zahl.grubix", header + "3 8\n\nx\n", "Zeile 4: „x“ ist keine Muldennummer (1 bis 12)."},
        {"leer.grubix", header + "6\n7\n6\n", "Zeile 4: Mulde 6 ist leer."},
        {"reihe.grubix", header + "3\n3\n", "Zeile 3: Mulde 3 gehört ROT, am Zug ist BLAU."},
        {"ende.grubix", GameText(FinishedGameMoves()) + "1\n",
         "Zeile 3: Die Partie ist schon zu Ende: ROT kann nicht mehr ziehen."},
        {"stand.grubix", header + "3\nStand 5\n",
         "Zeile 3: Die Stellung „5“ gibt es nicht; die Partie hat die Stellungen 0 bis 1."},
        {"gross.grubix", large, "Die Datei ist größer als 1 MiB."},
        {"fehlt.grubix", "", "Die Datei gibt es nicht."},
    };
    Open();
    PlayMoves(3);
    const ShownGame before = Now();
    for (const Case& c : cases) {
        if (!c.text.empty()) WriteFile(PathOf(c.name), c.text);
        boxes.Calls.clear();
        OpenFrom(PathOf(c.name));
        EXPECT_TRUE(Now() == before) << c.reason;
        EXPECT_EQ(Questions(), 0) << "nothing to ask about a file that cannot be opened";
        ASSERT_EQ(Warnings().size(), 1u) << c.reason;
        EXPECT_EQ(Warnings()[0], "Die Partie „" + c.name.toStdString() +
                                     "“ lässt sich nicht öffnen.\r" + c.reason);
    }
}

TEST_F(SavedGameTest, OpeningAsksBeforeReplacingMovesAndNotBefore) {
    WriteFile(PathOf("zwei.grubix"), GameText({3, 8}));
    Open();
    OpenFrom(PathOf("zwei.grubix")); // nothing played yet: no question
    EXPECT_EQ(Questions(), 0);
    EXPECT_EQ(window->History().size(), 3u);
    PlayMoves(1); // a move that no file holds

    WriteFile(PathOf("eins.grubix"), GameText({4}));
    const ShownGame before = Now();
    for (BoxAnswer answer : {BoxAnswer::Nein, BoxAnswer::Closed}) {
        boxes.Answers = {answer};
        OpenFrom(PathOf("eins.grubix"));
        EXPECT_TRUE(Now() == before);
    }
    ASSERT_EQ(Questions(), 2);
    EXPECT_EQ(boxes.Calls.back().Text, "Laufende Partie verwerfen?");
    // Stepped back to the start, the later moves would still be lost: asked too.
    for (int step = 0; step < 3; ++step)
        window->BitBtn4Click();
    ASSERT_EQ(game().HistoryIndex, 0);
    boxes.Answers = {BoxAnswer::Ja};
    OpenFrom(PathOf("eins.grubix"));
    EXPECT_EQ(Questions(), 3);
    EXPECT_EQ(window->History().size(), 2u);
    EXPECT_EQ(window->findChild<QLabel*>("Label2")->text(), "4(6)-10");
}

// A game just saved or opened is in its file: opening another asks only once it has changed.
// Stepping through it changes nothing that would be lost.
TEST_F(SavedGameTest, OpeningAsksOnlyWhenTheGameChangedSinceSavedOrOpened) {
    WriteFile(PathOf("eins.grubix"), GameText({4}));
    Open();
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto press = [this](Qt::Key key) { QTest::keyClick(window.get(), key, Qt::ControlModifier); };
    game().AutoAnswer = false;
    PlayMoves(2);
    files.Paths = {PathOf("zwei.grubix")};
    press(Qt::Key_S);
    ASSERT_TRUE(QFileInfo::exists(PathOf("zwei.grubix")));
    files.Paths = {PathOf("eins.grubix")};
    press(Qt::Key_O);
    EXPECT_EQ(Questions(), 0);
    ASSERT_EQ(window->History().size(), 2u);

    // Opened and stepped back and forth: still the file's game.
    press(Qt::Key_Z);
    press(Qt::Key_Y);
    press(Qt::Key_Z);
    files.Paths = {PathOf("zwei.grubix")};
    press(Qt::Key_O);
    EXPECT_EQ(Questions(), 0);
    ASSERT_EQ(window->History().size(), 3u);

    // A move played after opening would be lost; so would one after stepping back.
    window->BitBtn6Click();
    boxes.Answers = {BoxAnswer::Nein};
    files.Paths = {PathOf("eins.grubix")};
    press(Qt::Key_O);
    EXPECT_EQ(Questions(), 1);
    EXPECT_EQ(window->History().size(), 4u);
    files.Paths = {PathOf("vier.grubix")};
    press(Qt::Key_S);
    const std::vector<HistoryRecord> saved = window->History();
    press(Qt::Key_Z);
    window->PitKey(2);
    window->DropAllKey();
    ASSERT_EQ(window->History().size(), 4u);
    ASSERT_NE(window->History(), saved);
    boxes.Answers = {BoxAnswer::Nein};
    files.Paths = {PathOf("eins.grubix")};
    press(Qt::Key_O);
    EXPECT_EQ(Questions(), 2);
    EXPECT_EQ(boxes.Calls.back().Text, "Laufende Partie verwerfen?");

    // Saved again: nothing left to lose.
    files.Paths = {PathOf("fuenf.grubix")};
    press(Qt::Key_S);
    files.Paths = {PathOf("eins.grubix")};
    press(Qt::Key_O);
    EXPECT_EQ(Questions(), 2);
    EXPECT_EQ(window->History().size(), 2u);
}

// A screen reader hears that a game came in, its last move and whose turn it is.
TEST_F(SavedGameTest, AnOpenedGameIsToldWithItsTurn) {
    WriteFile(PathOf("eins.grubix"), GameText({3}));
    Open();
    OpenFrom(PathOf("eins.grubix"));
    auto name = [this](const char* control) {
        return window->findChild<QWidget*>(control)->accessibleName();
    };
    EXPECT_EQ(name("Shape1"), "ROT hat zuletzt gezogen");
    EXPECT_EQ(name("Shape2"), "BLAU ist am Zug");
    EXPECT_EQ(window->findChild<QWidget*>("Image1")->accessibleDescription(),
              "Partie geöffnet, Stellung 1 von 1. ROT zog 3(6)-9. BLAU ist am Zug.");
}

TEST_F(SavedGameTest, RefusedWhereNeuIsRefusedAndCancelledDialogsDoNothing) {
    WriteFile(PathOf("zwei.grubix"), GameText({3, 8}));
    Open();
    for (bool* flag : {&game().Busy, &game().Carrying}) {
        *flag = true;
        OpenFrom(PathOf("zwei.grubix"));
        SaveAs(PathOf("neu.grubix"));
        *flag = false;
    }
    EXPECT_EQ(files.Asked, 0);
    EXPECT_EQ(window->History().size(), 1u);
    EXPECT_FALSE(QFileInfo::exists(PathOf("neu.grubix")));

    // During the award at the end of a game (Red cannot move), asked at its pauses and
    // messages.
    SetPosition({30, 0, 0, 0, 0, 0, 0, 2, 3, 4, 5, 4, 4, 20});
    const auto both = [this] {
        files.Paths.clear();
        Trigger("Partieffnen1");
        Trigger("Partiespeichern1");
    };
    window->OnPause = both;
    boxes.OnShow = [&both](const BoxCall&) { both(); };
    window->BitBtn6Click();
    window->OnPause = nullptr;
    boxes.OnShow = nullptr;
    EXPECT_EQ(files.Asked, 0);
    window->NewGame();
    boxes.Calls.clear();

    files.Paths.clear();
    Trigger("Partieffnen1");
    Trigger("Partiespeichern1");
    EXPECT_EQ(files.Asked, 2);
    EXPECT_TRUE(boxes.Calls.empty());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1);
}

TEST_F(SavedGameTest, MenuItemsAndKeys) {
    Open();
    auto* menu = window->findChild<QMenu*>("Spiel1");
    QStringList names;
    for (QAction* action : menu->actions())
        names << action->objectName();
    EXPECT_EQ(names.mid(0, 4), QStringList({"Neu1", "Partieffnen1", "Partiespeichern1", "N1"}));
    auto* open = window->findChild<QAction*>("Partieffnen1");
    auto* save = window->findChild<QAction*>("Partiespeichern1");
    EXPECT_EQ(open->text(), "Partie ö&ffnen...");
    EXPECT_EQ(save->text(), "Partie &speichern...");
    EXPECT_EQ(open->shortcut(), QKeySequence("Ctrl+O"));
    EXPECT_EQ(save->shortcut(), QKeySequence("Ctrl+S"));
    auto* list = window->findChild<QAction*>("Partieverlauf1");
    EXPECT_EQ(list->text(), "&Partieverlauf");
    EXPECT_TRUE(window->findChild<QMenu*>("Optionen1")->actions().contains(list));
}

TEST_F(SavedGameTest, OverwritingAsksAndAFailedWriteKeepsTheOldFile) {
    Open();
    PlayMoves(4);
    const QString path = PathOf("alt.grubix");
    const std::string old = GameText({3});
    WriteFile(path, old);

    // "Nein" goes back to the file dialog: cancelled there, nothing is written; given another
    // name, the game goes there. Keeping the file is the default answer.
    boxes.Answers = {BoxAnswer::Nein};
    SaveAs(path);
    ASSERT_EQ(Questions(), 1);
    EXPECT_EQ(boxes.Calls.back().Text, "Die Datei „alt.grubix“ gibt es schon.\rÜberschreiben?");
    EXPECT_EQ(boxes.Calls.back().Default, BoxAnswer::Nein);
    EXPECT_EQ(files.Asked, 2);
    EXPECT_EQ(FileText(path).toStdString(), old);
    boxes.Answers = {BoxAnswer::Nein};
    files.Paths = {path, PathOf("anders.grubix")};
    Trigger("Partiespeichern1");
    EXPECT_EQ(FileText(path).toStdString(), old);
    EXPECT_EQ(FileText(PathOf("anders.grubix")).toStdString(), SavedGameText(window->History(), 4));
    ASSERT_TRUE(QFile::remove(PathOf("anders.grubix")));
    // The close box drops the save.
    boxes.Answers = {BoxAnswer::Closed};
    files.Asked = 0;
    SaveAs(path);
    EXPECT_EQ(files.Asked, 1);
    EXPECT_EQ(FileText(path).toStdString(), old);
    boxes.Calls.clear();

    // The disk fills up during the write (a file size limit stops root too): the old file
    // stays whole and no temporary file is left beside it.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 64;
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    boxes.Answers = {BoxAnswer::Ja};
    SaveAs(path);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_EQ(Warnings()[0], "Die Partie lässt sich nicht speichern:\r" + path.toStdString());
    EXPECT_EQ(FileText(path).toStdString(), old);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"alt.grubix"}));

    // A folder that cannot exist: its parent is a regular file.
    const QString impossible = PathOf("alt.grubix/partie.grubix");
    SaveAs(impossible);
    ASSERT_EQ(Warnings().size(), 2u);
    EXPECT_EQ(Warnings()[1], "Die Partie lässt sich nicht speichern:\r" + impossible.toStdString());
    EXPECT_EQ(FileText(path).toStdString(), old);

    boxes.Answers = {BoxAnswer::Ja};
    SaveAs(path);
    EXPECT_EQ(FileText(path).toStdString(), SavedGameText(window->History(), 4));
}

// In a folder it may not write to, the save fails and the old file stays as it was: no
// writing straight into the old file instead. Root may write anywhere, so ctest runs this
// as an unprivileged user too (the test "unprivileged").
TEST_F(SavedGameTest, AReadOnlyFolderKeepsTheOldFile) {
    if (geteuid() == 0) GTEST_SKIP() << "root may write into any folder; run as another user";
    Open();
    PlayMoves(2);
    const QString path = PathOf("alt.grubix");
    const std::string old = GameText({3});
    WriteFile(path, old);
    ASSERT_TRUE(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
    boxes.Answers = {BoxAnswer::Ja};
    SaveAs(path);
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_EQ(Warnings()[0], "Die Partie lässt sich nicht speichern:\r" + path.toStdString());
    EXPECT_EQ(FileText(path).toStdString(), old);
}

class MoveListTest : public SavedGameTest {
  protected:
    MoveList& List() { return *window->MoveListWindow(); }
    int Beeps() {
        return static_cast<int>(std::count_if(sound.Calls.begin(), sound.Calls.end(),
                                              [](const SoundCall& c) { return c.Path.isEmpty(); }));
    }
};

TEST_F(MoveListTest, ShowsOneRowPerMoveAndMarksThePositionShown) {
    Open();
    window->show(); // laid out, so that its place can be seen
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    PlayMoves(2);
    auto* item = window->findChild<QAction*>("Partieverlauf1");
    item->trigger();
    ASSERT_NE(window->MoveListWindow(), nullptr);
    EXPECT_TRUE(List().isVisibleTo(window.get()));
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(List().windowTitle(), "Partieverlauf");
    ASSERT_EQ(List().RowCount(), 3);
    EXPECT_EQ(List().RowTexts(0).first(), "Ausgangsstellung");
    EXPECT_EQ(List().RowTexts(1), QStringList({"1", "ROT", "1(6)-7"}));
    EXPECT_EQ(List().RowTexts(2), QStringList({"2", "BLAU", "7(7)-2"}));
    EXPECT_EQ(List().MarkedRow(), 2);
    // Beside the board, not over it.
    QApplication::processEvents();
    const QWidget* board = window->findChild<QWidget*>("Image1");
    EXPECT_GE(List().mapTo(window.get(), QPoint()).x(),
              board->mapTo(window.get(), QPoint()).x() + board->width());

    window->BitBtn4Click();
    EXPECT_EQ(List().MarkedRow(), 1);
    window->BitBtn6Click(); // a new move from there replaces the later one
    EXPECT_EQ(List().RowCount(), 3);
    EXPECT_EQ(List().RowTexts(2)[1], "BLAU");
    EXPECT_EQ(List().MarkedRow(), 2);

    WriteFile(PathOf("lang.grubix"), GameText(FinishedGameMoves()) + "Stand 7\n");
    boxes.Answers = {BoxAnswer::Ja};
    OpenFrom(PathOf("lang.grubix"));
    EXPECT_EQ(List().RowCount(), 33);
    EXPECT_EQ(List().MarkedRow(), 7);

    // Another game of as many moves gets its own rows.
    WriteFile(PathOf("zwei.grubix"), GameText({3, 8}));
    WriteFile(PathOf("andere.grubix"), GameText({4, 9}));
    for (const char* name : {"zwei.grubix", "andere.grubix"}) {
        boxes.Answers = {BoxAnswer::Ja};
        OpenFrom(PathOf(name));
    }
    EXPECT_EQ(List().RowTexts(1), QStringList({"1", "ROT", "4(6)-10"}));

    item->trigger();
    EXPECT_FALSE(List().isVisibleTo(window.get()));
    EXPECT_FALSE(item->isChecked());
    item->trigger();
    EXPECT_TRUE(List().isVisibleTo(window.get()));
    List().close(); // its close box
    EXPECT_FALSE(item->isChecked());
}

TEST_F(MoveListTest, ARowClickStepsThroughTheBackAndForwardCommands) {
    WriteFile(PathOf("lang.grubix"), GameText(FinishedGameMoves()) + "Stand 7\n");
    Open();
    OpenFrom(PathOf("lang.grubix"));
    window->findChild<QAction*>("Partieverlauf1")->trigger();
    sound.Calls.clear();

    List().ClickRow(3);
    EXPECT_EQ(game().HistoryIndex, 3);
    EXPECT_EQ(game().Board, window->History()[3].Board);
    EXPECT_EQ(game().MoverOffset, 6); // Blue moves at the odd positions
    EXPECT_EQ(window->findChild<CircleShape*>("Shape2")->BrushColor(), kBlue);
    EXPECT_EQ(Beeps(), 4) << "one step, one beep, as with the back command";
    EXPECT_EQ(List().MarkedRow(), 3);

    List().ClickRow(0);
    EXPECT_EQ(game().HistoryIndex, 0);
    EXPECT_EQ(window->findChild<QLabel*>("Label2")->text(), "");
    List().ClickRow(32);
    EXPECT_EQ(game().HistoryIndex, 32);
    EXPECT_EQ(game().MoverOffset, 0);

    // One row marked however the steps went.
    for (int row : {30, 12, 31, 2})
        List().ClickRow(row);
    auto* rows = List().findChild<QTreeWidget*>("MoveRows");
    const QBrush marked = List().palette().highlight();
    int markedRows = 0;
    for (int i = 0; i < rows->topLevelItemCount(); ++i)
        markedRows += rows->topLevelItem(i)->background(0) == marked ? 1 : 0;
    EXPECT_EQ(markedRows, 1);
    EXPECT_EQ(rows->topLevelItem(2)->background(0), marked);
    List().ClickRow(32);

    const ShownGame before = Now();
    for (bool* flag : {&game().Busy, &game().Carrying}) {
        *flag = true;
        List().ClickRow(5);
        *flag = false;
    }
    EXPECT_TRUE(Now() == before);
    EXPECT_EQ(List().MarkedRow(), 32);
}

// The list by keyboard, as a screen-reader user works it: it takes the focus, is a named
// part of the window, the shown position is its one selected row, and the keys step through the
// same handler as a click, with its guards.
TEST_F(MoveListTest, KeysStepThroughTheHistoryWithTheShownRowSelected) {
    WriteFile(PathOf("lang.grubix"), GameText(FinishedGameMoves()) + "Stand 7\n");
    Open();
    OpenFrom(PathOf("lang.grubix"));
    window->show(); // the rows are laid out where they can be clicked
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->findChild<QAction*>("Partieverlauf1")->trigger();
    QApplication::processEvents();
    auto* rows = List().findChild<QTreeWidget*>("MoveRows");
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&List())->text(QAccessible::Name),
              "Partieverlauf");
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(rows);
    EXPECT_EQ(list->text(QAccessible::Name), "Züge der Partie");
    EXPECT_NE(rows->focusPolicy() & Qt::TabFocus, 0);
    auto selected = [&] {
        std::vector<int> found;
        for (QTreeWidgetItem* item : rows->selectedItems())
            found.push_back(rows->indexOfTopLevelItem(item));
        return found;
    };
    EXPECT_EQ(selected(), std::vector<int>{7});
    EXPECT_TRUE(rows->topLevelItem(7)->font(0).bold()) << "marked by more than colour";

    struct Step {
        Qt::Key key;
        int32_t shown;
    };
    for (const Step& step : {Step{Qt::Key_Up, 6}, Step{Qt::Key_Up, 5}, Step{Qt::Key_Down, 6},
                             Step{Qt::Key_End, 32}, Step{Qt::Key_Down, 32}, Step{Qt::Key_Home, 0},
                             Step{Qt::Key_Up, 0}, Step{Qt::Key_Down, 1}}) {
        QTest::keyClick(rows, step.key);
        EXPECT_EQ(game().HistoryIndex, step.shown) << step.key;
        EXPECT_EQ(List().MarkedRow(), step.shown);
        EXPECT_EQ(selected(), std::vector<int>{step.shown});
        EXPECT_FALSE(rows->topLevelItem(step.shown == 0 ? 1 : 0)->font(0).bold());
    }
    EXPECT_EQ(game().Board, window->History()[1].Board);

    // Refused while the computer thinks: the board and the selection stay, the row asked for
    // becomes the current one, and Enter asks for it again once the window is free.
    game().Busy = true;
    QTest::keyClick(rows, Qt::Key_End);
    rows->scrollToItem(rows->topLevelItem(5)); // the player scrolls to the row
    const QRect row5 = rows->visualItemRect(rows->topLevelItem(5));
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, row5.center());
    EXPECT_EQ(game().HistoryIndex, 1);
    EXPECT_EQ(selected(), std::vector<int>{1});
    game().Busy = false;
    QTest::keyClick(rows, Qt::Key_Return);
    EXPECT_EQ(game().HistoryIndex, 5);
    EXPECT_EQ(selected(), std::vector<int>{5});
}

} // namespace
} // namespace grubix::testing
