#pragma once
// One row of the main window's command table (TForm1::CommandTable): a menu, a menu item, a
// separator or a key of the window, with its text, keys, guard and handler. The helpers below
// make each kind of row one readable line.

#include <QKeySequence>
#include <QList>
#include <QString>
#include <functional>

namespace grubix {

class TForm1;

// When a command is refused. A refused command does nothing at all: no message, no sound.
enum class Guard {
    Always, // runs at any time: help, info, size, the move list's window, the hint switch
    Idle,   // refused while Busy, Carrying or Finishing (TForm1::Engaged)
    Own,    // the handler tests the flags itself: quit and computer move cut a running search
            // short, and the board's keys go through the board's own guards
};

struct Command {
    enum class Kind { Menu, Item, Separator, Key };
    // A tick beside the item: none, a check box, or one choice of several (the choices of one
    // menu exclude each other).
    enum class Tick { None, Box, Choice };

    Kind kind;
    // The object name of the menu the row goes into; nullptr for a menu of the menu bar and
    // for a key, which belongs to the window.
    const char* menu;
    // The object name of the action (of the menu, for a menu row).
    QString name;
    // The text with its access letter, marked for translation; nullptr for separators and keys.
    const char* text;
    // The first key is the one the menu shows.
    QList<QKeySequence> keys;
    Guard guard;
    std::function<void(TForm1&)> handler;
    Tick tick = Tick::None;
};

using Handler = std::function<void(TForm1&)>;

inline Command Menu(const char* parent, const QString& name, const char* text) {
    return {Command::Kind::Menu, parent, name, text, {}, Guard::Always, {}};
}

inline Command Item(const char* menu, const QString& name, const char* text,
                    QList<QKeySequence> keys, Guard guard, Handler handler) {
    return {Command::Kind::Item, menu, name, text, std::move(keys), guard, std::move(handler)};
}

// A menu item with a check box; its handler sets the tick.
inline Command Checkable(const char* menu, const QString& name, const char* text,
                         QList<QKeySequence> keys, Guard guard, Handler handler) {
    Command row = Item(menu, name, text, std::move(keys), guard, std::move(handler));
    row.tick = Command::Tick::Box;
    return row;
}

// One of the menu's choices that exclude each other.
inline Command Choice(const char* menu, const QString& name, const char* text,
                      QList<QKeySequence> keys, Guard guard, Handler handler) {
    Command row = Item(menu, name, text, std::move(keys), guard, std::move(handler));
    row.tick = Command::Tick::Choice;
    return row;
}

inline Command Separator(const char* menu, const QString& name) {
    return {Command::Kind::Separator, menu, name, nullptr, {}, Guard::Always, {}};
}

inline Command Key(const QString& name, QList<QKeySequence> keys, Guard guard, Handler handler) {
    return {Command::Kind::Key, nullptr, name, nullptr, std::move(keys), guard, std::move(handler)};
}

} // namespace grubix
