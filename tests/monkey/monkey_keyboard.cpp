// The monkey at the keyboard: any key of the window's command table (and a few it does not
// know) at any moment, and whole moves played by keys the way a user without a mouse plays
// them.

#include <QApplication>
#include <QTest>
#include <array>

#include "engine/rules/rules.h"
#include "monkey.h"
#include "monkey_window.h"
#include "ui/widgets/move_list.h"

namespace grubix::monkey {

namespace {

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;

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
    const Card& card = Draw(keyDeck_, nextKey_);
    if (card.row.isEmpty())
        SendKey(card.key, card.modifiers, card.name);
    else
        RunTableCommand(card, true);
}

int64_t Monkey::KeysNeverSent() const {
    int64_t never = 0;
    for (const Card& card : keyDeck_)
        never += keysSent_.count(KeyId(card.key, card.modifiers)) == 0 ? 1 : 0;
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
