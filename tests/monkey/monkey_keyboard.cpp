// The monkey at the keyboard: any key of the window at any moment, and whole moves played
// by keys the way a user without a mouse plays them.

#include <QApplication>
#include <QTest>
#include <array>

#include "engine/rules/rules.h"
#include "monkey.h"
#include "monkey_window.h"
#include "ui/widgets/move_list.h"

namespace grubix::monkey {

namespace {

struct KeyStroke {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* name;
    int weight;
};

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;

// Every key the window knows, with how often the monkey presses it, and a few it does not
// know: Tab moves the focus to the track bar, where the arrows change the level.
constexpr std::array<KeyStroke, 38> kKeys = {{
    {Qt::Key_1, kNone, "1", 2},
    {Qt::Key_2, kNone, "2", 2},
    {Qt::Key_3, kNone, "3", 2},
    {Qt::Key_4, kNone, "4", 2},
    {Qt::Key_5, kNone, "5", 2},
    {Qt::Key_6, kNone, "6", 2},
    {Qt::Key_1, kAlt, "Alt+1", 1},
    {Qt::Key_2, kAlt, "Alt+2", 1},
    {Qt::Key_3, kAlt, "Alt+3", 1},
    {Qt::Key_4, kAlt, "Alt+4", 1},
    {Qt::Key_5, kAlt, "Alt+5", 1},
    {Qt::Key_6, kAlt, "Alt+6", 1},
    {Qt::Key_Return, kNone, "Return", 3},
    {Qt::Key_Enter, kNone, "Enter", 1},
    {Qt::Key_Enter, Qt::KeypadModifier, "keypad Enter", 1},
    {Qt::Key_Space, kNone, "Space", 3},
    {Qt::Key_Return, kShift, "Shift+Return", 2},
    {Qt::Key_Enter, kShift, "Shift+Enter", 1},
    {Qt::Key_Escape, kNone, "Escape", 2},
    {Qt::Key_H, kNone, "H", 2},
    {Qt::Key_F1, kNone, "F1", 1},
    {Qt::Key_F3, kNone, "F3", 1},
    {Qt::Key_F5, kNone, "F5", 4},
    {Qt::Key_Z, kCtrl, "Ctrl+Z", 2},
    {Qt::Key_Y, kCtrl, "Ctrl+Y", 2},
    {Qt::Key_Z, kCtrl | kShift, "Ctrl+Shift+Z", 1},
    {Qt::Key_N, kCtrl, "Ctrl+N", 1},
    {Qt::Key_Q, kCtrl, "Ctrl+Q", 1},
    // Without a file chosen for them these dialogs are cancelled.
    {Qt::Key_S, kCtrl, "Ctrl+S", 1},
    {Qt::Key_O, kCtrl, "Ctrl+O", 1},
    {Qt::Key_Tab, kNone, "Tab", 1},
    {Qt::Key_Left, kNone, "Left", 1},
    {Qt::Key_Right, kNone, "Right", 1},
    {Qt::Key_7, kNone, "7", 1},
    {Qt::Key_0, kNone, "0", 1},
    {Qt::Key_X, kNone, "X", 1},
    {Qt::Key_7, kAlt, "Alt+7", 1},
    {Qt::Key_Z, kNone, "Z", 1},
}};

std::pair<int, int> KeyId(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    return {static_cast<int>(key), static_cast<int>(modifiers.toInt())};
}

} // namespace

void Monkey::SendKey(Qt::Key key, Qt::KeyboardModifiers modifiers, const std::string& name) {
    Note("key " + name);
    ++figures_.Keys;
    keysSent_.insert(KeyId(key, modifiers));
    // Keys go where a real keyboard sends them: to the focus of the window, now and then the
    // move list's rows in the window's side, which a click on a row has given the focus.
    QApplication::setActiveWindow(window_.get());
    QWidget* target = QApplication::focusWidget();
    if (QWidget* list = window_->MoveListWindow();
        list && list->isVisibleTo(window_.get()) && Chance(0.2))
        target = list->findChild<QWidget*>(QStringLiteral("MoveRows"));
    if (target == nullptr || target->window() != window_.get()) target = window_.get();
    QTest::keyClick(target, key, modifiers);
}

void Monkey::PressRandomKey() {
    int total = 0;
    for (const KeyStroke& stroke : kKeys)
        total += stroke.weight;
    int pick = Uniform(0, total - 1);
    size_t index = 0;
    while (pick >= kKeys[index].weight)
        pick -= kKeys[index++].weight;
    const KeyStroke& stroke = kKeys[index];
    SendKey(stroke.key, stroke.modifiers, stroke.name);
}

int64_t Monkey::KeysNeverSent() const {
    int64_t never = 0;
    for (const KeyStroke& stroke : kKeys)
        never += keysSent_.count(KeyId(stroke.key, stroke.modifiers)) == 0 ? 1 : 0;
    return never;
}

void Monkey::PlayMoveByKeys() {
    const GameState& game = window_->Game();
    const int32_t indexBefore = game.HistoryIndex;
    auto digit = [](int32_t number) { return static_cast<Qt::Key>(Qt::Key_0 + number); };
    Note("move by keys");
    if (!game.Carrying) {
        std::vector<int32_t> playable;
        for (int32_t number = 1; number <= kRowLength; ++number)
            if (game.Board[static_cast<size_t>(game.MoverOffset + number)] > 0)
                playable.push_back(number);
        const int32_t number =
            playable.empty()
                ? Uniform(1, kRowLength)
                : playable[static_cast<size_t>(Uniform(0, static_cast<int>(playable.size()) - 1))];
        // Some ask for the rating first.
        if (Chance(0.3)) SendKey(digit(number), kAlt, "Alt+" + std::to_string(number));
        if (!Alive()) return;
        SendKey(digit(number), kNone, std::to_string(number));
    }
    // Bean by bean or all at once, now and then a wrong digit or Escape.
    for (int step = 0; step < 120 && Alive() && game.Carrying && !game.Busy; ++step) {
        const int choice = Uniform(0, 99);
        if (choice < 15)
            SendKey(Qt::Key_Return, kShift, "Shift+Return");
        else if (choice < 18)
            SendKey(Qt::Key_Escape, kNone, "Escape");
        else if (choice < 22) {
            const int32_t number = Uniform(1, kRowLength);
            SendKey(digit(number), kNone, std::to_string(number));
        } else if (choice < 60)
            SendKey(Qt::Key_Return, kNone, "Return");
        else
            SendKey(Qt::Key_Space, kNone, "Space");
    }
    if (Alive() && !game.Carrying && game.HistoryIndex > indexBefore) ++figures_.KeyMoves;
}

} // namespace grubix::monkey
