// The monkey and the window's command table: every menu item and every key of the table is a
// card of a deck, so a command added to the table is drawn without a word here. Also the
// tool bar, the clipboard, the set-up dialog and the search thread's answers.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <array>

#include "engine/rules/rules.h"
#include "monkey.h"
#include "monkey_window.h"
#include "ui/dialogs/position_set_up_dialog.h"
#include "ui/main_window/command.h"
#include "ui/master/master_level.h"

namespace grubix::monkey {

namespace {

// Keys the window does not know, or knows only where the focus is: Tab moves the focus to
// the track bar, where the arrows change the level.
struct UnknownKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* name;
};
constexpr std::array<UnknownKey, 9> kUnknownKeys = {{
    {Qt::Key_Tab, Qt::NoModifier, "Tab"},
    {Qt::Key_Left, Qt::NoModifier, "Left"},
    {Qt::Key_Right, Qt::NoModifier, "Right"},
    {Qt::Key_7, Qt::NoModifier, "7"},
    {Qt::Key_0, Qt::NoModifier, "0"},
    {Qt::Key_X, Qt::NoModifier, "X"},
    {Qt::Key_7, Qt::AltModifier, "Alt+7"},
    {Qt::Key_Z, Qt::NoModifier, "Z"},
    {Qt::Key_Enter, Qt::KeypadModifier, "keypad Enter"},
}};

// What a user types into a field of the set-up dialog besides counts: nothing, signs,
// letters, spaces, digits that do not fit 32 bits, a long row of digits.
const std::array<QString, 10> kOddFieldTexts = {
    QStringLiteral(""),
    QStringLiteral("-3"),
    QStringLiteral("abc"),
    QStringLiteral(" 7 "),
    QStringLiteral("99999999999"),
    QStringLiteral("1e3"),
    QStringLiteral("+5"),
    QStringLiteral("\u00e4"),
    QStringLiteral("007"),
    QString(300, QLatin1Char('1')),
};

} // namespace

void Monkey::BuildDecks() {
    for (const Command& row : TForm1::CommandTable()) {
        if (row.kind != Command::Kind::Item && row.kind != Command::Kind::Key) continue;
        if (leaveOut_.count(row.name) != 0) continue;
        drawn_[row.name] = 0;
        runsAlways_[row.name] = row.guard == Guard::Always;
        if (row.kind == Command::Kind::Item)
            commandDeck_.push_back(
                {row.name, Qt::Key_unknown, Qt::NoModifier, "command " + row.name.toStdString()});
        for (const QKeySequence& keys : row.keys) {
            const QKeyCombination stroke = keys[0];
            keyDeck_.push_back(
                {row.name, stroke.key(), stroke.keyboardModifiers(),
                 keys.toString().toStdString() + " (" + row.name.toStdString() + ")"});
        }
    }
    for (const UnknownKey& unknown : kUnknownKeys)
        keyDeck_.push_back({QString(), unknown.key, unknown.modifiers, unknown.name});
    nextCommand_ = commandDeck_.size();
    nextKey_ = keyDeck_.size();
}

const Monkey::Card& Monkey::Draw(std::vector<Card>& deck, size_t& next) {
    if (next >= deck.size()) {
        std::shuffle(deck.begin(), deck.end(), rng_);
        next = 0;
    }
    return deck[next++];
}

void Monkey::DrawCommand() {
    RunTableCommand(Draw(commandDeck_, nextCommand_), false);
}

void Monkey::RunTableCommand(const Card& card, bool byKey) {
    ++drawn_[card.row];
    ++figures_.Commands;
    // A command without a guard changes nothing of the game, unless it ends the master's
    // search, whose move is then played.
    const bool keepsGame = runsAlways_[card.row] && !window_->Master().Searching();
    const Snapshot before = TakeSnapshot();
    const int64_t nested = figures_.NestedActions;
    expectedSettings_.reset();
    expectedSetUp_.reset();
    // A command that opens a dialog finds the dialog's driver waiting in its loop.
    PostModalDriver();
    if (byKey) {
        SendKey(card.key, card.modifiers, card.name);
    } else if (auto* action = window_->findChild<QAction*>(card.row)) {
        Note(card.name);
        action->trigger();
    } else {
        Fail("no action " + card.row.toStdString() + " for the command table's row");
    }
    if (!failure_.empty() || !Alive() || figures_.NestedActions != nested) return;
    if (keepsGame && !Unchanged(before))
        Fail(card.name + ", which needs no guard, changed the game");
    if (expectedSetUp_) {
        const StartPosition want = *expectedSetUp_;
        expectedSetUp_.reset();
        const std::vector<HistoryRecord>& history = window_->History();
        if (history.size() != 1 || history[0].Board != want.Board ||
            window_->HistoryStartMover() != want.MoverOffset)
            Fail("the game does not start from the position the set-up dialog took");
        else
            ++figures_.SetUps;
    }
}

void Monkey::ClickToolButton() {
    QList<QToolButton*> buttons;
    for (QToolButton* button : window_->findChildren<QToolButton*>())
        if (button->objectName().startsWith(QStringLiteral("ToolButton")))
            buttons.push_back(button);
    if (buttons.isEmpty()) {
        Fail("the tool bar has no buttons");
        return;
    }
    PostModalDriver();
    TriggerCommand(buttons[Uniform(0, static_cast<int>(buttons.size()) - 1)]->objectName());
}

QString Monkey::RandomPositionText(bool sound) {
    StartPosition position;
    position.Board.fill(0);
    // Now and then all beans in a few slots, often the stores, which leaves a row empty or
    // the game near its end.
    const bool few = Chance(0.3);
    const int32_t places = few ? Uniform(1, 4) : kSlotCount;
    std::vector<int32_t> chosen;
    for (int32_t i = 0; i < places; ++i)
        chosen.push_back(few && Chance(0.5) ? (Chance(0.5) ? kRedStore : kBlueStore)
                                            : Uniform(0, kSlotCount - 1));
    for (int32_t bean = 0; bean < kTotalBeans; ++bean)
        ++position.Board[static_cast<size_t>(
            chosen[static_cast<size_t>(Uniform(0, static_cast<int>(chosen.size()) - 1))])];
    position.MoverOffset = Chance(0.5) ? 0 : kRowLength;
    const QString text = QString::fromStdString(PositionText(position));
    if (sound) return text;
    QStringList words = text.split(QLatin1Char(' '));
    const int where = Uniform(0, static_cast<int>(words.size()) - 1);
    switch (Uniform(0, 7)) {
    case 0:
        words.removeAt(where);
        break;
    case 1:
        words.insert(where, QStringLiteral("3"));
        break;
    case 2:
        words[where] = kOddFieldTexts[static_cast<size_t>(Uniform(0, kOddFieldTexts.size() - 1))];
        break;
    case 3:
        words[where] = QString::number(words[where].toInt() + (Chance(0.5) ? 1 : -1));
        break;
    case 4:
        words[0] = Chance(0.5) ? QStringLiteral("G") : QStringLiteral("r");
        break;
    case 5:
        return {};
    case 6:
        words.push_back(QStringLiteral("Hallo"));
        break;
    default:
        return words.join(QLatin1Char(';'));
    }
    return words.join(QLatin1Char(' '));
}

void Monkey::SetClipboard() {
    QString text;
    const int kind = Uniform(0, 9);
    if (kind < 5) {
        text = RandomPositionText(true);
    } else if (kind < 9) {
        text = RandomPositionText(false);
    } else {
        // A huge text: a sound position many times over, or one endless number.
        text = Chance(0.5) ? RandomPositionText(true).repeated(Uniform(1000, 10000))
                           : QString(Uniform(10000, 300000), QLatin1Char('7'));
    }
    Note("clipboard: \"" + text.left(60).toStdString() + (text.size() > 60 ? "...\"" : "\"") +
         " (" + std::to_string(text.size()) + " characters)");
    ++figures_.Pastes;
    QGuiApplication::clipboard()->setText(text);
}

void Monkey::PostModalDriver() {
    if (modalDriverPending_) return;
    modalDriverPending_ = true;
    QMetaObject::invokeMethod(
        &context_,
        [this] {
            modalDriverPending_ = false;
            DriveModal();
        },
        Qt::QueuedConnection);
}

void Monkey::DriveSetUp(PositionSetUpDialog& dialog) {
    Note("set-up dialog");
    // Refused fields keep the dialog open with a warning; after a few tries the monkey cancels.
    for (int round = 0; round < 3 && dialog.isVisible() && failure_.empty(); ++round) {
        const bool typedPosition = Chance(0.4);
        if (typedPosition) {
            const QStringList counts = RandomPositionText(true).split(QLatin1Char(' '));
            Note("  type the position " + counts.join(QLatin1Char(' ')).toStdString());
            // The text lists the mover, then the slots in their order.
            for (int32_t slot = 0; slot < kSlotCount; ++slot) {
                QLineEdit* field = dialog.Field(slot);
                field->selectAll();
                TypeInto(field, counts.value(slot + 1));
            }
        }
        // A typed position is mostly taken as it is; otherwise a few fields change.
        for (int edits = typedPosition && Chance(0.7) ? 0 : Uniform(0, 4); edits > 0; --edits) {
            QLineEdit* field = dialog.Field(Uniform(0, kSlotCount - 1));
            const QString text =
                Chance(0.6)
                    ? QString::number(Uniform(0, 40))
                    : kOddFieldTexts[static_cast<size_t>(Uniform(0, kOddFieldTexts.size() - 1))];
            Note("  type \"" + text.left(20).toStdString() + "\" into " +
                 field->objectName().toStdString());
            field->selectAll();
            TypeInto(field, text);
        }
        if (Chance(0.3)) {
            const int mover = Uniform(0, dialog.Mover()->count() - 1);
            Note("  mover " + std::to_string(mover));
            dialog.Mover()->setCurrentIndex(mover);
        }
        const int close = Uniform(0, 9);
        if (close < 6) {
            Note("  OK");
            QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
            if (!dialog.isVisible()) expectedSetUp_ = dialog.Position();
        } else if (close < 8) {
            Note("  Abbrechen");
            QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
        } else if (close < 9) {
            Note("  Escape");
            QTest::keyClick(&dialog, Qt::Key_Escape);
        } else {
            Note("  close box");
            dialog.close();
        }
    }
    if (dialog.isVisible()) {
        Note("  Abbrechen");
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    }
    if (dialog.isVisible()) {
        Fail("the set-up dialog did not close");
        dialog.reject();
    }
}

void Monkey::WaitForSearches() {
    ++figures_.SearchWaits;
    Note("wait for the search thread");
    QElapsedTimer timer;
    timer.start();
    // The watchdog's timer wakes the loop at least every few seconds.
    while (Alive() && window_->Game().Busy && timer.elapsed() < 60000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (Alive() && window_->Game().Busy) Fail("the search thread gave no answer within a minute");
}

void Monkey::WatchAnalysis() {
    const GameState& game = window_->Game();
    const bool running = window_->IsAnalysing();
    if (running && !analysis_) {
        analysis_ =
            AnalysedGame{window_->History(), game.HistoryIndex, game.Board, boxes_.Questions};
        return;
    }
    if (!analysis_) return;
    const bool same = SameHistory(window_->History(), analysis_->History) &&
                      game.HistoryIndex == analysis_->Index && game.Board == analysis_->Board;
    if (running) {
        if (!same) Fail("the game changed while its analysis ran");
        return;
    }
    // "Neu" during the analysis ends it and asks for the new game.
    GameState start;
    SetStartingPosition(start);
    const bool newGame = window_->History().size() == 1 && game.Board == start.Board &&
                         boxes_.Questions > analysis_->Questions;
    if (!same && !newGame) Fail("the analysis left the game changed");
    analysis_.reset();
}

} // namespace grubix::monkey
