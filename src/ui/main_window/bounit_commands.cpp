// The main window's commands: the one table of every menu, menu item and key, the tool bar
// that shows some of them as buttons, and the single path from a trigger to a handler.

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include "ui/keyboard/keyboard_play.h"
#include "ui/lessons/trial_lessons.h"
#include "ui/look/picture_set.h"
#include "ui/main_window/bounit.h"
#include "ui/main_window/command.h"
#include "ui/prove/position_proof.h"
#include "ui/saved_games/saved_games.h"
#include "ui/set_up/position_set_up.h"
#include "ui/sizes/size_table.h"
#include "ui/sizes/window_sizes.h"
#include "ui/tables/even_table_build.h"
#include "ui/widgets/command_button.h"
#include "ui/widgets/cool_bar.h"

namespace grubix {

namespace {

// The texts of the table are translated in the window's context.
constexpr const char* kContext = "grubix::TForm1";

QString Translated(const char* text) {
    return QCoreApplication::translate(kContext, text);
}

// One place of the tool bar, left to right: a button showing a command of the table, or a
// separator (command nullptr).
struct ToolPlace {
    QToolButton* TForm1::*button;
    const char* name;
    const char* command; // the object name of the command's action
    const char* image;
    const char* tip; // the tooltip, which is also the button's accessible name
};

constexpr int kToolButtonWidth = 27;
constexpr int kToolButtonHeight = 26;
constexpr int kSeparatorWidth = 8;

} // namespace

// THE COMMAND TABLE. Every menu, menu item and key of the main window is one row here, in the
// order the menus show them; a new command is one more row at the place it should appear
// (and its handler). A row names its menu by object name: "Spiel1", "Optionen1", "Hilfe1" or
// a submenu such as "Groesse1"; Key rows are keys of the window without a menu item. Texts are
// German with their access letter, inside QT_TRANSLATE_NOOP with this file's context; keys
// are a list, the first one shown in the menu. The guard is applied on every trigger before
// the handler runs (see Guard); handlers that other controls reach too (the board, the move
// list) test the same guard again themselves. A command that is also a tool button is named
// in the tool bar's table (BuildToolBar).
const std::vector<Command>& TForm1::CommandTable() {
    using K = QKeySequence;
    // Only the look changes, never the game: the sizes need no guard.
    auto size = [](const WindowSize& item) {
        return Choice("Groesse1", item.name, item.text,
                      item.percent == 100 ? QList<K>{K(Qt::CTRL | Qt::Key_0)} : QList<K>{},
                      Guard::Always,
                      [percent = item.percent](TForm1& window) { window.SizeChange(percent); });
    };
    // 1 … 6: a click on that pit of the side to move; Alt+1 … Alt+6: the mouse resting on it.
    auto pitKey = [](int32_t number) {
        return Key(QStringLiteral("PitKey%1").arg(number), {K(Qt::Key_0 + number)}, Guard::Own,
                   [number](TForm1& window) { window.keys_->PitKey(number); });
    };
    auto rateKey = [](int32_t number) {
        return Key(QStringLiteral("RateKey%1").arg(number), {K(Qt::ALT | (Qt::Key_0 + number))},
                   Guard::Own, [number](TForm1& window) { window.keys_->RateKey(number); });
    };
    static const std::vector<Command> table{
        Menu(nullptr, "Spiel1", QT_TRANSLATE_NOOP("grubix::TForm1", "&Spiel")),
        // Own: "Neu" also cuts a running analysis short, which keeps the window Busy.
        Item("Spiel1", "Neu1", QT_TRANSLATE_NOOP("grubix::TForm1", "&Neu"),
             {K(Qt::Key_F3), K(Qt::CTRL | Qt::Key_N)}, Guard::Own, &TForm1::BitBtn1Click),
        Item("Spiel1", "Partieffnen1", QT_TRANSLATE_NOOP("grubix::TForm1", "Partie ö&ffnen..."),
             {K(K::Open)}, Guard::Idle, [](TForm1& window) { window.games_->Partieffnen1Click(); }),
        Item("Spiel1", "Partiespeichern1",
             QT_TRANSLATE_NOOP("grubix::TForm1", "Partie &speichern..."), {K(K::Save)}, Guard::Idle,
             [](TForm1& window) { window.games_->Partiespeichern1Click(); }),
        Separator("Spiel1", "N1"),
        Item("Spiel1", "Zugvor1", QT_TRANSLATE_NOOP("grubix::TForm1", "Zug &vor"),
             {K(Qt::CTRL | Qt::Key_Y), K(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}, Guard::Idle,
             &TForm1::BitBtn5Click),
        Item("Spiel1", "Zugzurck1", QT_TRANSLATE_NOOP("grubix::TForm1", "Zug &zurück"),
             {K(Qt::CTRL | Qt::Key_Z)}, Guard::Idle, &TForm1::BitBtn4Click),
        Item("Spiel1", "Computerzug1", QT_TRANSLATE_NOOP("grubix::TForm1", "&Computerzug"),
             {K(Qt::Key_F5)}, Guard::Own, &TForm1::BitBtn6Click),
        Separator("Spiel1", "N6"),
        Item("Spiel1", "Partieanalysieren1",
             QT_TRANSLATE_NOOP("grubix::TForm1", "Partie &analysieren"), {K(Qt::Key_F6)},
             Guard::Idle, &TForm1::Partieanalysieren1Click),
        // Own: the command again stops the proof, which keeps the window Busy.
        Item("Spiel1", "Stellungbeweisen1",
             QT_TRANSLATE_NOOP("grubix::TForm1", "Stellung be&weisen"), {K(Qt::Key_F9)}, Guard::Own,
             [](TForm1& window) { window.prover_->Command(); }),
        // A lesson borrows the game; the command again ends it.
        Item("Spiel1", "AusFehlernlernen1",
             QT_TRANSLATE_NOOP("grubix::TForm1", "Aus Fehlern &lernen"), {K(Qt::Key_F7)},
             Guard::Idle, [](TForm1& window) { window.trials_->Lessons().Toggle(); }),
        // The puzzles borrow the game too; the command again ends them.
        Item("Spiel1", "Aufgaben1", QT_TRANSLATE_NOOP("grubix::TForm1", "Auf&gaben"),
             {K(Qt::Key_F8)}, Guard::Idle,
             [](TForm1& window) { window.trials_->Puzzles().Toggle(); }),
        Item("Spiel1", "Loesungzeigen1", QT_TRANSLATE_NOOP("grubix::TForm1", "Lösung ze&igen"),
             {K(Qt::SHIFT | Qt::Key_F7)}, Guard::Idle,
             [](TForm1& window) { window.trials_->ShowAnswer(); }),
        Item("Spiel1", "Stellungaufbauen1",
             QT_TRANSLATE_NOOP("grubix::TForm1", "Stellung a&ufbauen..."), {}, Guard::Idle,
             [](TForm1& window) { window.setUp_->Stellungaufbauen1Click(); }),
        Item("Spiel1", "Kopieren1", QT_TRANSLATE_NOOP("grubix::TForm1", "Stellung &kopieren"),
             {K(K::Copy)}, Guard::Idle, [](TForm1& window) { window.setUp_->Kopieren1Click(); }),
        Item("Spiel1", "Einfuegen1", QT_TRANSLATE_NOOP("grubix::TForm1", "Stellung &einfügen"),
             {K(K::Paste)}, Guard::Idle, [](TForm1& window) { window.setUp_->Einfuegen1Click(); }),
        Separator("Spiel1", "N2"),
        Item("Spiel1", "Beenden1", QT_TRANSLATE_NOOP("grubix::TForm1", "&Beenden"),
             {K(Qt::CTRL | Qt::Key_Q)}, Guard::Own, &TForm1::BitBtn7Click),

        Menu(nullptr, "Optionen1", QT_TRANSLATE_NOOP("grubix::TForm1", "&Optionen")),
        Item("Optionen1", "Spieleinstellungen1",
             QT_TRANSLATE_NOOP("grubix::TForm1", "&Spieleinstellungen"), {}, Guard::Idle,
             &TForm1::BitBtn3Click),
        // Switching the master off while it thinks ends its search, so no guard.
        Checkable("Optionen1", "Meisterstufe1",
                  QT_TRANSLATE_NOOP("grubix::TForm1", "&Meisterstufe"), {K(Qt::CTRL | Qt::Key_M)},
                  Guard::Always, &TForm1::Meisterstufe1Click),
        Menu("Optionen1", "Groesse1", QT_TRANSLATE_NOOP("grubix::TForm1", "&Größe")),
        size(kWindowSizes[0]),
        size(kWindowSizes[1]),
        size(kWindowSizes[2]),
        size(kWindowSizes[3]),
        Separator("Groesse1", "N5"),
        Item("Groesse1", "Groesser1", QT_TRANSLATE_NOOP("grubix::TForm1", "&Größer"),
             {K(Qt::CTRL | Qt::Key_Plus)}, Guard::Always,
             [](TForm1& window) { window.sizes_->SizeStep(1); }),
        Item("Groesse1", "Kleiner1", QT_TRANSLATE_NOOP("grubix::TForm1", "&Kleiner"),
             {K(Qt::CTRL | Qt::Key_Minus)}, Guard::Always,
             [](TForm1& window) { window.sizes_->SizeStep(-1); }),
        Checkable("Optionen1", "Partieverlauf1",
                  QT_TRANSLATE_NOOP("grubix::TForm1", "&Partieverlauf"), {}, Guard::Always,
                  &TForm1::Partieverlauf1Click),
        Checkable("Optionen1", "Analyse1", QT_TRANSLATE_NOOP("grubix::TForm1", "Anal&yse"), {},
                  Guard::Always, &TForm1::Analyse1Click),
        Separator("Optionen1", "N7"),
        // The build runs beside the game and never touches it, so no guard.
        Item("Optionen1", "Endspieltabellen1",
             QT_TRANSLATE_NOOP("grubix::TForm1", "&Endspieltabellen erweitern…"), {}, Guard::Always,
             [](TForm1& window) { window.tableBuild_->Start(); }),

        Menu(nullptr, "Hilfe1", QT_TRANSLATE_NOOP("grubix::TForm1", "&Hilfe")),
        Item("Hilfe1", "Inhalt1", QT_TRANSLATE_NOOP("grubix::TForm1", "&Inhalt"), {K(Qt::Key_F1)},
             Guard::Always, &TForm1::Inhalt1Click),
        Separator("Hilfe1", "N3"),
        Item("Hilfe1", "Allgemein1", QT_TRANSLATE_NOOP("grubix::TForm1", "&Allgemein"), {},
             Guard::Always, &TForm1::Allgemein1Click),
        Item("Hilfe1", "Bedienung1", QT_TRANSLATE_NOOP("grubix::TForm1", "&Bedienung"), {},
             Guard::Always, &TForm1::Bedienung1Click),
        Item("Hilfe1", "Spielregeln1", QT_TRANSLATE_NOOP("grubix::TForm1", "&Spielregeln"), {},
             Guard::Always, &TForm1::Spielregeln1Click),
        Item("Hilfe1", "Strategien1", QT_TRANSLATE_NOOP("grubix::TForm1", "S&trategien"), {},
             Guard::Always, &TForm1::Strategien1Click),
        Separator("Hilfe1", "N4"),
        Item("Hilfe1", "Programminfor1", QT_TRANSLATE_NOOP("grubix::TForm1", "In&fo"), {},
             Guard::Always, &TForm1::Programminfor1Click),

        // Playing without a mouse: each key stands for a click on the board, the mouse
        // resting on a pit, or a command, and goes through that handler with its guards.
        pitKey(1),
        pitKey(2),
        pitKey(3),
        pitKey(4),
        pitKey(5),
        pitKey(6),
        rateKey(1),
        rateKey(2),
        rateKey(3),
        rateKey(4),
        rateKey(5),
        rateKey(6),
        Key("DropKey", {K(Qt::Key_Return), K(Qt::Key_Enter), K(Qt::Key_Space)}, Guard::Own,
            [](TForm1& window) { window.keys_->DropKey(); }),
        Key("DropAllKey", {K(Qt::SHIFT | Qt::Key_Return), K(Qt::SHIFT | Qt::Key_Enter)}, Guard::Own,
            [](TForm1& window) { window.keys_->DropAllKey(); }),
        Key("CancelKey", {K(Qt::Key_Escape)}, Guard::Own,
            [](TForm1& window) {
                if (window.prover_->Stop()) return;
                if (!window.trials_->Cancel()) window.keys_->CancelKey();
            }),
        Key("HintKey", {K(Qt::Key_H)}, Guard::Always, &TForm1::Image6Click),
    };
    return table;
}

void TForm1::BuildCommands() {
    for (const Command& row : CommandTable()) {
        if (row.kind == Command::Kind::Menu) continue;
        auto* action = new QAction(this);
        action->setObjectName(row.name);
        if (row.kind == Command::Kind::Separator) {
            action->setSeparator(true);
        } else {
            if (row.text != nullptr) action->setText(Translated(row.text));
            action->setShortcuts(row.keys);
            action->setShortcutContext(Qt::WindowShortcut);
            action->setCheckable(row.tick != Command::Tick::None);
            connect(action, &QAction::triggered, this, [this, &row] { RunCommand(row); });
        }
        Actions.insert(row.name, action);
    }
    Partieverlauf1 = Action("Partieverlauf1");
    Meisterstufe1 = Action("Meisterstufe1");
}

void TForm1::RunCommand(const Command& row) {
    if (row.guard == Guard::Idle && Engaged()) return;
    // A lesson or the puzzles borrow the game; most commands end them first.
    if (row.guard != Guard::Always) trials_->BeforeCommand(row.name);
    row.handler(*this);
}

QAction* TForm1::Action(const QString& name) const {
    return Actions.value(name);
}

void TForm1::BuildToolBar() {
    // The tool bar, left to right. A button triggers its command's action, so button, menu item
    // and key share one path and one guard; the action carries the tooltip, the button its picture.
    static const ToolPlace kToolBar[] = {
        {&TForm1::ToolButton1, "ToolButton1", "Neu1", "tool_new",
         QT_TRANSLATE_NOOP("grubix::TForm1", "Neues Spiel")},
        {&TForm1::ToolButton2, "ToolButton2", "Zugzurck1", "tool_back",
         QT_TRANSLATE_NOOP("grubix::TForm1", "Zug zurück")},
        {&TForm1::ToolButton3, "ToolButton3", "Zugvor1", "tool_forward",
         QT_TRANSLATE_NOOP("grubix::TForm1", "Zug vor")},
        {nullptr, "ToolButton7", nullptr, nullptr, nullptr},
        {&TForm1::ToolButton5, "ToolButton5", "Computerzug1", "tool_computer",
         QT_TRANSLATE_NOOP("grubix::TForm1", "Computerzug")},
        {nullptr, "ToolButton8", nullptr, nullptr, nullptr},
        {&TForm1::ToolButton4, "ToolButton4", "Inhalt1", "tool_help",
         QT_TRANSLATE_NOOP("grubix::TForm1", "Hilfe")},
        {nullptr, "ToolButton6", nullptr, nullptr, nullptr},
    };
    int x = 0;
    for (const ToolPlace& place : kToolBar) {
        if (place.command == nullptr) {
            auto* separator = new ToolSeparator(ToolBar1);
            separator->setObjectName(QString::fromLatin1(place.name));
            separator->setGeometry(x, 0, kSeparatorWidth, kToolButtonHeight);
            x += kSeparatorWidth;
            continue;
        }
        QAction* action = Action(QString::fromLatin1(place.command));
        action->setToolTip(Translated(place.tip));
        auto* button =
            new CommandButton(ToolBar1, action, SetIcon(QString::fromLatin1(place.image), true));
        button->setObjectName(QString::fromLatin1(place.name));
        button->setIconSize(QSize(20, 20));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(x, 0, kToolButtonWidth, kToolButtonHeight);
        x += kToolButtonWidth;
        this->*place.button = button;
    }
}

void TForm1::BuildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    QHash<QString, QMenu*> menus;
    QHash<QString, QActionGroup*> choices; // by menu
    for (const Command& row : CommandTable()) {
        if (row.kind == Command::Kind::Key) {
            addAction(Action(row.name));
        } else if (row.kind == Command::Kind::Menu) {
            const QString title = Translated(row.text);
            QMenu* menu = row.menu == nullptr
                              ? bar->addMenu(title)
                              : menus.value(QString::fromLatin1(row.menu))->addMenu(title);
            menu->setObjectName(row.name);
            menu->menuAction()->setObjectName(row.name);
            menus.insert(row.name, menu);
        } else {
            const QString menu = QString::fromLatin1(row.menu);
            menus.value(menu)->addAction(Action(row.name));
            if (row.tick == Command::Tick::Choice) {
                if (!choices.contains(menu)) choices.insert(menu, new QActionGroup(this));
                choices.value(menu)->addAction(Action(row.name));
            }
        }
    }
    for (const WindowSize& size : kWindowSizes)
        Action(QString::fromLatin1(size.name))->setChecked(size.percent == sizes_->Percent());
}

} // namespace grubix
