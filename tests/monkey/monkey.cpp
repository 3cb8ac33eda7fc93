/*
 * Plays random input against the real main window, drawn from one seeded generator, and stops at
 * the first broken rule. Run repeats one top-level action and its follow-up work: Act draws a kind
 * by weight, Perform carries it out, and AfterTopLevel checks the window and replaces it once it
 * has closed. Further actions are queued on context_ and run whenever messages are processed next,
 * so they can land inside a running operation. The first failure stays in failure_, and Alive
 * turns false with it or with a hidden window, so loops that send several events ask it in
 * between.
 */
#include "monkey.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <array>

#include "engine/records/puzzle.h"
#include "engine/rules/rules.h"
#include "monkey_window.h"
#include "ui/dialogs/about.h"
#include "ui/dialogs/bounit2.h"
#include "ui/dialogs/position_set_up_dialog.h"
#include "ui/lessons/trial_lessons.h"
#include "ui/main_window/bounit.h"
#include "ui/master/master_level.h"
#include "ui/prove/position_proof.h"
#include "ui/search/search_service.h"
#include "ui/study/analysis_panel.h"
#include "ui/study/game_study.h"

namespace grubix::monkey {

namespace {

// The left button must stay at index 0: the hint indicator draws from indices 1 and 2 when it
// wants a button that is not the left one.
constexpr std::array<Qt::MouseButton, 3> kButtons = {Qt::LeftButton, Qt::RightButton,
                                                     Qt::MiddleButton};
constexpr std::array<Qt::KeyboardModifiers::enum_type, 4> kModifiers = {
    Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier};

// What a user types into a number field: numbers in and out of range, signs, nothing,
// letters, and digits that do not fit 32 bits.
const std::array<QString, 14> kTypedTexts = {
    QStringLiteral("1"),           QStringLiteral("5"),
    QStringLiteral("22"),          QStringLiteral("8"),
    QStringLiteral("0"),           QStringLiteral("30"),
    QStringLiteral("-7"),          QStringLiteral(""),
    QStringLiteral("abc"),         QStringLiteral("+"),
    QStringLiteral("99999999999"), QStringLiteral("1e3"),
    QStringLiteral("  4 "),        QStringLiteral("\u00e4"),
};

// A maximum of nested actions waiting at once, and of levels of actions inside actions.
constexpr int kMaxPending = 6;
constexpr int kMaxNesting = 3;
// The number of notes kept for the report; the oldest drops out first.
constexpr size_t kRecentActions = 40;

// Delivers the event straight to the widget and returns only after its handler has, so `at` may
// lie far outside the widget. `button` is the one that changed and `buttons` those held
// afterwards: a press passes the same button twice, a release passes NoButton for the second.
void SendMouse(QWidget* widget, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    const QPointF local(at);
    QMouseEvent event(type, local, widget->mapToGlobal(local), button, buttons, modifiers);
    QApplication::sendEvent(widget, &event);
}

std::string PointText(const QPoint& at) {
    return "(" + std::to_string(at.x()) + "," + std::to_string(at.y()) + ")";
}

} // namespace

// The files are written before OpenWindow, which hands one of the two folders to the window. The
// decks, too, are built before there is a window.
Monkey::Monkey(uint64_t seed, std::set<QString> leaveOut)
    : seed_(seed), rng_(seed), leaveOut_(std::move(leaveOut)) {
    BuildDecks();
    QFile help(withHelp_.path() + QStringLiteral("/Grubix.hlp"));
    if (help.open(QIODevice::WriteOnly))
        help.write("<html><body><a name=\"id_content\"></a>Hilfe</body></html>");
    // A few puzzles beside both programs, so that "Aufgaben" is played too.
    for (const QTemporaryDir* folder : {&withHelp_, &withoutHelp_}) {
        QFile puzzles(folder->path() + QLatin1Char('/') + QLatin1String(kPuzzleSetFileName));
        if (puzzles.open(QIODevice::WriteOnly))
            puzzles.write("R 40 1 1 1 1 1 0 0 0 1 1 0 1 24 1 20 4 1\n"
                          "B 28 0 0 0 0 0 1 0 0 1 3 0 1 38 9 16 4 1\n"
                          "R 34 1 1 1 0 0 0 0 0 0 0 0 1 34 1 4 4 2\n");
    }
    // Hooked up before the first window opens, so that no result shown by a window is missed.
    boxes_.OnShow = [this](const QString& text) { CountResult(text); };
    OpenWindow();
}

// The window goes first because it holds a plain pointer to the form. Both are released here and
// not left to the member order: context_, figures_ and recent_ are declared after window_ and
// would already be destroyed while the window, whose callbacks use them, still existed.
Monkey::~Monkey() {
    window_.reset();
    form2_.reset();
}

// Replaces window and form, the old window first, since it was given the old form and the old
// dice. This must not run while a handler of the old window is still on the stack.
void Monkey::OpenWindow() {
    window_.reset();
    form2_.reset();
    // The window gets a generator of its own, seeded by one draw. However many numbers it uses,
    // the monkey's own sequence does not shift.
    dice_ = std::make_unique<SeededRandom>(rng_());
    // Each window meets a user of its own temper: from calm to one who keeps clicking while
    // the computer thinks and animates.
    pauseNesting_ = std::uniform_real_distribution<double>(0.02, 0.5)(rng_);
    actionNesting_ = std::uniform_real_distribution<double>(0.1, 0.6)(rng_);
    // Some wait for every answer of the search thread, others go on while it works.
    waitForSearches_ = std::uniform_real_distribution<double>(0.3, 1.0)(rng_);
    // Now and then the program starts without its help file.
    const QString directory = (Chance(0.1) ? withoutHelp_ : withHelp_).path() + QLatin1Char('/');
    // The boxes, the help viewer and the clock belong to the monkey and outlive each window, so
    // the questions and help topics counted there add up over all windows of a run.
    window_ = std::make_unique<MonkeyWindow>(
        WindowServices{boxes_, help_, sound_, clock_, *dice_, directory, &files_});
    form2_ = std::make_unique<TForm2>();
    window_->Form2 = form2_.get();
    // Nested actions queued before the dialog ran may run between "OK" and the moment the
    // window takes the settings over; a hint switch among them (indicator or key H) rightly
    // changes "Hinweis" in the dialog, and what is taken over with it.
    QObject::connect(form2_->CheckBox2, &QCheckBox::toggled, &context_, [this](bool on) {
        if (expectedSettings_ && !form2_->isVisible()) expectedSettings_->HintsOn = on;
    });
    // This only queues an action; it runs when the window next processes messages. At the nesting
    // limit a pause posts nothing more.
    window_->OnPause = [this] {
        if (nesting_ < kMaxNesting && Chance(pauseNesting_)) PostNested(1);
    };
    // The master and the analysis search a few thousand positions, not seconds.
    window_->Master().SetBudget(0, Uniform(500, 5000));
    window_->Study().NodesPerPosition = Uniform(200, 2000);
    window_->Trials().Puzzles().NodesPerPuzzle = Uniform(200, 2000);
    // A proof has a twentieth of a second, and a small table of bounds.
    window_->Proof().Seconds = 0.05;
    window_->Proof().TableMegabytes = 16;
    // The analysed game noted so far belonged to the old window and must not be compared with the
    // new one.
    analysis_.reset();
    window_->show();
    QApplication::setActiveWindow(window_.get());
}

// The failure is never cleared, so another call after a failure plays nothing and returns the same
// text. The figures go on counting over several calls, while the action number starts again at 1.
std::string Monkey::Run(int64_t count) {
    QElapsedTimer timer;
    timer.start();
    // A modal window that no driver closes would hang the run; report it instead.
    QWidget* lastModal = nullptr;
    QTimer watchdog;
    // A window is reported only when two ticks in a row find it, that is after 5 to 10 seconds.
    // One that opened just before a tick therefore still gets its full 5 seconds. The lambda uses
    // locals by reference, which is sound because the timer is destroyed before lastModal when Run
    // returns.
    QObject::connect(&watchdog, &QTimer::timeout, &context_, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal == lastModal) {
            Fail("a modal window (" + modal->objectName().toStdString() + ") stayed open");
            modal->close();
        }
        lastModal = modal;
    });
    watchdog.start(5000);

    // The starting point for CountMoves: records that are there before the first action are not
    // counted as moves.
    lastHistoryNote_ = window_->History();
    for (actionNumber_ = 1; actionNumber_ <= count && failure_.empty(); ++actionNumber_) {
        Act(false);
        AfterTopLevel();
        ++figures_.Actions;
        if (OnProgress && figures_.Actions % ProgressEvery == 0 && actionNumber_ < count) {
            UpdateFigures(timer.elapsed());
            OnProgress(figures_);
        }
    }
    UpdateFigures(timer.elapsed());
    return failure_;
}

// The seconds are those of the current Run call, unlike the counters beside them, which keep
// adding up.
void Monkey::UpdateFigures(int64_t elapsedMs) {
    figures_.Seconds = elapsedMs / 1000.0;
    figures_.Questions = boxes_.Questions;
    figures_.HelpTopics = help_.Topics;
    figures_.KeysNeverSent = KeysNeverSent();
    // Counts the entries still at zero, so a command must be entered with 0 beforehand to show up
    // as never drawn.
    figures_.CommandsNeverDrawn = static_cast<int64_t>(std::count_if(
        drawn_.begin(), drawn_.end(), [](const auto& entry) { return entry.second == 0; }));
}

// Lets the queue run dry before anything is judged, then replaces a closed window, checks the
// invariants and mixes the state into the trace. The 20 rounds are a bound, because actions run
// here may post new ones.
void Monkey::AfterTopLevel() {
    // Nested actions that found no message processing to run in run now, at the top.
    for (int round = 0; round < 20 && pendingNested_ > 0; ++round)
        QApplication::processEvents();
    // processEvents does not carry out deleteLater requests made outside a running event loop;
    // without this line such objects would pile up over the whole run.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!failure_.empty()) return;
    if (Alive()) {
        // Set again after each action, because the action may just have opened a new panel.
        if (AnalysisPanel* panel = window_->AnalysisWindow()) panel->SearchBudget = {0, 5000};
        WatchAnalysis();
        if (window_->Game().Busy && Chance(waitForSearches_)) WaitForSearches();
        // Looked at a second time because answers that arrived during the wait may have changed
        // the game or ended the analysis. The wait may also have closed the window, hence the new
        // question to Alive.
        if (Alive()) WatchAnalysis();
        if (!failure_.empty()) return;
    }
    if (!window_->isVisible()) {
        // Must be read before OpenWindow: the closed window is only hidden and can still be asked,
        // the replaced one is gone.
        const SearchService::RequestCount left = window_->Searches().Unstopped();
        if (left.Foreground + left.Background != 0) {
            Fail("a search runs on after the window closed");
            return;
        }
        Note("the window closed; a new one opens");
        ++figures_.Windows;
        OpenWindow();
        // Without this, CountMoves would compare the new window's history with the old game's.
        lastHistoryNote_ = window_->History();
    }
    if (std::string rule = invariants_.Check(*window_, Moment::TopLevel); !rule.empty()) Fail(rule);
    CountMoves();
    const GameState& game = window_->Game();
    // Position and length of the history go in as one number: index 3 with 5 records gives 3 * 31
    // + 5 = 98. The board follows slot by slot, so runs of one seed that drift apart show it in
    // the hash.
    Mix(static_cast<uint64_t>(game.HistoryIndex) * 31 + window_->History().size());
    for (int32_t slot : game.Board)
        Mix(static_cast<uint64_t>(slot));
}

// Counts the records after the part shared with the last look. From A B C to A B D E the shared
// part is 2 and two moves are added; from A B C back to A B nothing is added, and playing C again
// counts once more. What happens between two top-level checks shows only in its net effect.
void Monkey::CountMoves() {
    const std::vector<HistoryRecord>& history = window_->History();
    size_t common = 0;
    while (common < history.size() && common < lastHistoryNote_.size() &&
           SameRecord(history[common], lastHistoryNote_[common]))
        ++common;
    figures_.Moves += static_cast<int64_t>(history.size() - common);
    lastHistoryNote_ = history;
}

// Queued, so an action never runs inside this call. Requests beyond kMaxPending are dropped
// without a word. With context_ as receiver, calls still waiting vanish when the monkey is
// destroyed.
void Monkey::PostNested(int count) {
    for (int i = 0; i < count && pendingNested_ < kMaxPending; ++i) {
        ++pendingNested_;
        QMetaObject::invokeMethod(
            &context_, [this] { RunNested(); }, Qt::QueuedConnection);
    }
}

// The count goes down first, so that a call which then does nothing still frees its place;
// otherwise AfterTopLevel would keep waiting for it. nesting_ is the depth of actions running now:
// if this one processes messages, the next queued one runs inside it at depth 2.
void Monkey::RunNested() {
    --pendingNested_;
    // A closed window has ended the program: nobody can click it any more.
    if (!Alive()) return;
    // Input to the main window is blocked while a dialog is open; only its driver acts then.
    if (QApplication::activeModalWidget() != nullptr) return;
    ++nesting_;
    ++figures_.NestedActions;
    Act(true);
    if (failure_.empty()) {
        const GameState& game = window_->Game();
        if (!window_->isVisible()) {
            // A closed window has freed its history; the top level replaces it.
            if (game.Busy || window_->IsFinishing())
                Fail("the window closed while an operation was running");
        } else if (std::string rule = invariants_.Check(*window_, Moment::Nested); !rule.empty())
            Fail(rule);
    }
    --nesting_;
}

// Keeps the first failure only, since later ones may just follow from it. Setting failure_ also
// ends the run, as both Alive and the loop in Run look at it. A report starts like "seed 7, action
// 12 (nested 1): " and ends with the recent notes.
void Monkey::Fail(const std::string& rule) {
    if (!failure_.empty()) return;
    std::string text = "seed " + std::to_string(seed_) + ", action " +
                       std::to_string(actionNumber_) +
                       (nesting_ > 0 ? " (nested " + std::to_string(nesting_) + ")" : "") + ": " +
                       rule + "\nlast actions:";
    for (const std::string& action : recent_)
        text += "\n  " + action;
    failure_ = text;
}

// Each nesting level indents the text by two spaces, so the report shows which action ran inside
// which. Callers note an action before they perform it; a failure in the middle then finds it as
// the last entry.
void Monkey::Note(const std::string& what) {
    recent_.push_back(std::to_string(actionNumber_) +
                      std::string(static_cast<size_t>(nesting_) * 2, ' ') + " " + what);
    if (recent_.size() > kRecentActions) recent_.pop_front();
}

// window_ is tested before it is used because it is empty while OpenWindow swaps the windows.
bool Monkey::Alive() const {
    return failure_.empty() && window_ && window_->isVisible();
}

// The old trace takes part through both shifts, so the order of the values counts and not only
// which ones came. The arithmetic is unsigned and may wrap.
void Monkey::Mix(uint64_t value) {
    trace_ ^= value + 0x9e3779b97f4a7c15ULL + (trace_ << 6) + (trace_ >> 2);
}

void Monkey::Act(bool nested) {
    // Weights: moves and computer turns dominate so that games get played to their end.
    struct Weighted {
        Kind kind;
        // Two weights for one kind: `top` for a top-level action, `inside` for one fired from
        // within another.
        int top;
        int inside;
    };
    // The sums are taken below, so a weight can be changed alone, but any change gives every seed
    // a different run. A new kind needs a row here and the array size raised, or it is never
    // drawn.
    static constexpr std::array<Weighted, 20> kWeights = {{
        {Kind::HumanMove, 22, 2},  {Kind::PitClick, 10, 12},    {Kind::RandomClick, 6, 10},
        {Kind::MouseMove, 12, 12}, {Kind::Drag, 3, 2},          {Kind::ComputerMove, 17, 8},
        {Kind::Command, 9, 14},    {Kind::ToolButton, 4, 4},    {Kind::Key, 10, 10},
        {Kind::Clipboard, 2, 1},   {Kind::KeyMove, 6, 2},       {Kind::SaveGame, 2, 2},
        {Kind::OpenGame, 2, 2},    {Kind::MoveList, 1, 1},      {Kind::MoveListRow, 3, 3},
        {Kind::TrackBar, 4, 8},    {Kind::HintIndicator, 4, 8}, {Kind::Settings, 3, 4},
        {Kind::About, 1, 2},       {Kind::Close, 1, 1},
    }};
    int total = 0;
    for (const Weighted& w : kWeights)
        total += nested ? w.inside : w.top;
    // The top weights add up to 120, the inside ones to 108. Each weight is taken off until the
    // pick falls below zero: at the top, 25 becomes 3 after HumanMove (22) and -7 after PitClick
    // (10), so PitClick is played. As the pick is smaller than the total, the loop always finds a
    // kind.
    int pick = Uniform(0, total - 1);
    Kind kind = Kind::HumanMove;
    for (const Weighted& w : kWeights) {
        pick -= nested ? w.inside : w.top;
        if (pick < 0) {
            kind = w.kind;
            break;
        }
    }
    // The offset keeps the two levels apart in the trace: PitClick counts as 1 at the top and as
    // 101 when nested. It must stay above the number of kinds.
    Mix(static_cast<uint64_t>(kind) + (nested ? 100 : 0));
    // Some actions fire others from inside the search or animation they start.
    if (!nested && Chance(actionNesting_)) PostNested(Uniform(1, 3));
    // Comes after the posting, so that the nested actions are already waiting when this one starts
    // processing messages.
    Perform(kind);
}

// Of 100 points, 60 lie near one of the 14 slots, 25 anywhere in the area 0..494 by 0..203, 10 in
// a wide frame around it and 5 at extreme coordinates.
QPoint Monkey::RandomPoint() {
    const int where = Uniform(0, 99);
    if (where < 60) return PitPoint(Uniform(0, 13));
    if (where < 85) return {Uniform(0, 494), Uniform(0, 203)};
    if (where < 95) return {Uniform(-200, 700), Uniform(-200, 400)};
    static constexpr std::array<int, 8> kFar = {-1000000, -32768, -65,   -1,
                                                495,      204,    32767, 1000000};
    // Half of the extreme points are far out only sideways, with an ordinary height. The braces
    // fix the order of the draws, x before y.
    return {kFar[static_cast<size_t>(Uniform(0, 7))],
            Chance(0.5) ? Uniform(0, 203) : kFar[static_cast<size_t>(Uniform(0, 7))]};
}

// `slot` indexes the display's positions directly; callers pass 0 to 13. The point lies up to 24
// pixels from the centre in each direction.
QPoint Monkey::PitPoint(int32_t slot) {
    const QPoint centre = window_->Display().PitPos[static_cast<size_t>(slot)];
    return centre + QPoint(Uniform(-24, 24), Uniform(-24, 24));
}

void Monkey::Click(const QPoint& at) {
    QWidget* image = window_->findChild<QWidget*>(QStringLiteral("Image1"));
    const Qt::MouseButton button = kButtons[static_cast<size_t>(Uniform(0, 2))];
    // The table holds NoModifier too, so 85 of 100 clicks come without a modifier: 80 directly and
    // a quarter of the other 20.
    const Qt::KeyboardModifiers modifiers =
        Chance(0.8) ? Qt::NoModifier : kModifiers[static_cast<size_t>(Uniform(0, 3))];
    // Mostly pressed where it is released; sometimes pressed elsewhere (only the release counts).
    const QPoint pressAt = Chance(0.9) ? at : RandomPoint();
    Note("click " + std::to_string(static_cast<int>(button)) + " at " + PointText(at));
    SendMouse(image, QEvent::MouseButtonPress, pressAt, button, button, modifiers);
    // Nested actions may have run during the press and closed the window or broken a rule; then no
    // release follows.
    if (!Alive()) return;
    SendMouse(image, QEvent::MouseButtonRelease, at, button, Qt::NoButton, modifiers);
}

void Monkey::ClickPit(int32_t pit) {
    Click(PitPoint(pit));
}

void Monkey::MoveMouse(const QPoint& at) {
    Note("move to " + PointText(at));
    SendMouse(window_->findChild<QWidget*>(QStringLiteral("Image1")), QEvent::MouseMove, at,
              Qt::NoButton, Qt::NoButton, Qt::NoModifier);
}

// `game` is the window's live state, so the loop sees each click's effect at once. A move already
// in hand is carried on; otherwise one of the mover's filled pits is lifted first.
void Monkey::PlayHumanMove() {
    const GameState& game = window_->Game();
    if (!game.Carrying) {
        std::vector<int32_t> playable;
        for (int32_t pit = game.MoverOffset + 1; pit <= game.MoverOffset + kRowLength; ++pit)
            if (game.Board[static_cast<size_t>(pit)] > 0) playable.push_back(pit);
        if (playable.empty()) {
            // With nothing to lift there is no move to play; a single click still tries how the
            // window takes input in such a position.
            ClickPit(Uniform(1, 12));
            return;
        }
        ClickPit(playable[static_cast<size_t>(Uniform(0, static_cast<int>(playable.size()) - 1))]);
    }
    // Sow bean by bean, moving the mouse in between, now and then clicking a wrong pit or
    // taking the move back. The last bean ends the move (and may start the computer's answer).
    for (int step = 0; step < 120 && Alive() && game.Carrying && !game.Busy; ++step) {
        if (Chance(0.5)) MoveMouse(PitPoint(Uniform(1, 12)));
        // Of 100 steps, 2 click the start pit, 3 any pit and 95 the next one in turn, where pit 1
        // follows pit 12.
        const int choice = Uniform(0, 99);
        if (choice < 2)
            ClickPit(game.StartPit);
        else if (choice < 5)
            ClickPit(Uniform(1, 12));
        else
            ClickPit(game.CurrentPit >= 12 ? 1 : game.CurrentPit + 1);
    }
}

// Names that begin with "ToolButton" are clicked as buttons, all others are triggered as menu
// actions. A name that is not found is a failure, so a renamed command cannot drop out of the test
// unnoticed.
void Monkey::TriggerCommand(const QString& name) {
    Note("command " + name.toStdString());
    if (name.startsWith(QStringLiteral("ToolButton"))) {
        if (auto* button = window_->findChild<QToolButton*>(name))
            QTest::mouseClick(button, Qt::LeftButton);
        else
            Fail("no tool button " + name.toStdString());
        return;
    }
    if (auto* action = window_->findChild<QAction*>(name))
        action->trigger();
    else
        Fail("no menu item " + name.toStdString());
}

void Monkey::Perform(Kind kind) {
    // The reference holds for the whole action, even if the window closes meanwhile, because a
    // closed window is replaced at the top level only.
    const GameState& game = window_->Game();
    switch (kind) {
    case Kind::HumanMove:
        Note("human move");
        PlayHumanMove();
        break;
    case Kind::PitClick:
        if (game.Carrying && Chance(0.7))
            ClickPit(game.CurrentPit >= 12 ? 1 : game.CurrentPit + 1);
        else
            ClickPit(Uniform(1, 12));
        break;
    case Kind::RandomClick:
        Click(RandomPoint());
        break;
    case Kind::MouseMove:
        for (int i = Uniform(1, 4); i > 0 && Alive(); --i)
            MoveMouse(RandomPoint());
        break;
    case Kind::Drag: {
        // The moves report the pressed button as held, and the release comes at a new random
        // point, so press and release seldom meet at the same place.
        QWidget* image = window_->findChild<QWidget*>(QStringLiteral("Image1"));
        const Qt::MouseButton button = kButtons[static_cast<size_t>(Uniform(0, 2))];
        const QPoint from = RandomPoint();
        Note("drag from " + PointText(from));
        SendMouse(image, QEvent::MouseButtonPress, from, button, button, Qt::NoModifier);
        for (int i = Uniform(1, 5); i > 0 && Alive(); --i)
            SendMouse(image, QEvent::MouseMove, RandomPoint(), Qt::NoButton, button,
                      Qt::NoModifier);
        if (Alive())
            SendMouse(window_->findChild<QWidget*>(QStringLiteral("Image1")),
                      QEvent::MouseButtonRelease, RandomPoint(), button, Qt::NoButton,
                      Qt::NoModifier);
        break;
    }
    case Kind::ComputerMove:
        TriggerCommand(QStringLiteral("ToolButton5"));
        break;
    case Kind::Command:
        DrawCommand();
        break;
    case Kind::ToolButton:
        ClickToolButton();
        break;
    case Kind::Clipboard:
        SetClipboard();
        break;
    case Kind::Key:
        PressRandomKey();
        break;
    case Kind::KeyMove:
        PlayMoveByKeys();
        break;
    case Kind::SaveGame:
        SaveGame();
        break;
    case Kind::OpenGame:
        OpenGame();
        break;
    case Kind::MoveList:
        ToggleMoveList();
        break;
    case Kind::MoveListRow:
        ClickMoveListRow();
        break;
    case Kind::TrackBar: {
        auto* trackBar = window_->findChild<QSlider*>(QStringLiteral("TrackBar1"));
        // Six times in ten the value is set directly; otherwise a key goes through the slider's
        // own key handling, which also reaches both ends by Home and End.
        if (Chance(0.6)) {
            const int level = Uniform(1, 10);
            Note("track bar to " + std::to_string(level));
            trackBar->setValue(level);
        } else {
            static constexpr std::array<Qt::Key, 6> kKeys = {Qt::Key_Left,   Qt::Key_Right,
                                                             Qt::Key_Home,   Qt::Key_End,
                                                             Qt::Key_PageUp, Qt::Key_PageDown};
            const Qt::Key key = kKeys[static_cast<size_t>(Uniform(0, 5))];
            Note("track bar key " + std::to_string(static_cast<int>(key)));
            QTest::keyClick(trackBar, key);
        }
        break;
    }
    case Kind::HintIndicator: {
        const Qt::MouseButton button =
            Chance(0.85) ? Qt::LeftButton : kButtons[static_cast<size_t>(Uniform(1, 2))];
        Note("hint indicator, button " + std::to_string(static_cast<int>(button)));
        // Taken before the click and compared right after it. Clicks with the right or middle
        // button are sent as well, but nothing is required of them.
        const bool hintsBefore = game.HintsOn;
        QTest::mouseClick(window_->findChild<QWidget*>(QStringLiteral("Image6")), button);
        // The switch works at any moment, and the dialog's "Hinweis" follows it.
        if (button == Qt::LeftButton &&
            (game.HintsOn == hintsBefore || form2_->CheckBox2->isChecked() != game.HintsOn))
            Fail("a click on the hint indicator did not switch hints, or \"Hinweis\" did not "
                 "follow");
        break;
    }
    case Kind::Settings: {
        // The driver has to be arranged before the command: while the dialog is open, the trigger
        // does not return, and nobody else would close it.
        PostModalDriver();
        expectedSettings_.reset();
        TriggerCommand(QStringLiteral("Spieleinstellungen1"));
        // Only the driver's "OK" fills expectedSettings_. It is cleared before the command, so
        // that a cancelled dialog is not measured by an older one, and again afterwards, so that
        // later toggles of CheckBox2 no longer change it.
        if (expectedSettings_ && failure_.empty()) {
            const ExpectedSettings& want = *expectedSettings_;
            if (game.AutoAnswer != want.AutoAnswer || game.HintsOn != want.HintsOn ||
                game.SoundOn != want.SoundOn || game.NumberThreshold != want.NumberThreshold ||
                game.MoveDelay != want.MoveDelay)
                Fail("the settings taken over after \"OK\" differ from the dialog's (threshold " +
                     std::to_string(game.NumberThreshold) + " for " +
                     std::to_string(want.NumberThreshold) + ", delay " +
                     std::to_string(game.MoveDelay) + " for " + std::to_string(want.MoveDelay) +
                     ")");
        }
        expectedSettings_.reset();
        break;
    }
    case Kind::About:
        PostModalDriver();
        TriggerCommand(QStringLiteral("Programminfor1"));
        break;
    case Kind::Close:
        // Closing between operations ends the game at hand; the interesting closes are
        // those that meet a running search or animation.
        if (nesting_ > 0 && !game.Busy && !window_->IsFinishing() && Chance(0.8)) break;
        // Reached by each close drawn at the top level, by nested ones that meet a running
        // operation, and by one in five of the other nested ones.
        Note("close the window");
        window_->close();
        break;
    }
}

// Picks the driver by the dialog's class; a new dialog needs its own branch here. An unknown
// window is reported and closed, since the run could not end while it stayed open.
void Monkey::DriveModal() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !failure_.empty()) return;
    ++figures_.Dialogs;
    if (auto* settings = qobject_cast<TForm2*>(modal))
        DriveSettings(*settings);
    else if (auto* about = qobject_cast<TAboutBox*>(modal))
        DriveAbout(*about);
    else if (auto* setUp = qobject_cast<PositionSetUpDialog*>(modal))
        DriveSetUp(*setUp);
    else {
        Fail("an unexpected modal window " + modal->objectName().toStdString() + " opened");
        modal->close();
    }
}

void Monkey::DriveSettings(TForm2& dialog) {
    Note("settings dialog");
    std::array<QCheckBox*, 3> boxes = {dialog.CheckBox1, dialog.CheckBox2, dialog.CheckBox3};
    std::array<NumberField*, 2> fields = {dialog.SpinEdit1, dialog.SpinEdit2};
    for (int edits = Uniform(0, 5); edits > 0; --edits) {
        // 0 to 2 is also the index of the check box to toggle, 3 to 6 types a text, 7 and 8 press
        // an arrow key, and 9 presses Escape.
        const int what = Uniform(0, 9);
        if (what < 3) {
            QCheckBox* box = boxes[static_cast<size_t>(what)];
            Note("  toggle " + box->text().toStdString());
            box->click();
            continue;
        }
        NumberField* field = fields[static_cast<size_t>(Uniform(0, 1))];
        if (what < 7) {
            const QString text =
                kTypedTexts[static_cast<size_t>(Uniform(0, kTypedTexts.size() - 1))];
            Note("  type \"" + text.toStdString() + "\" into " + field->objectName().toStdString());
            // The typed text is meant to replace the old one, not to be added to it; TypeInto
            // relies on this selection.
            field->selectAll();
            TypeInto(field, text);
        } else if (what < 9) {
            Note("  arrow in " + field->objectName().toStdString());
            QTest::keyClick(field, Chance(0.5) ? Qt::Key_Up : Qt::Key_Down);
        } else {
            Note("  Escape");
            QTest::keyClick(&dialog, Qt::Key_Escape);
        }
        // Leaving the field settles its text, as the click on a button does.
        QFocusEvent leave(QEvent::FocusOut, Qt::MouseFocusReason);
        QApplication::sendEvent(field, &leave);
    }
    const int close = Uniform(0, 2);
    if (close == 0) {
        Note("  OK");
        // Read before the click, because the window may take the values over as soon as the dialog
        // ends, and after the edits have settled their fields. From here on, Perform has something
        // to compare with.
        expectedSettings_ = ExpectedSettings{
            dialog.CheckBox1->isChecked(), dialog.CheckBox2->isChecked(),
            dialog.CheckBox3->isChecked(), dialog.SpinEdit1->Value(), dialog.SpinEdit2->Value()};
        QTest::mouseClick(dialog.Button1, Qt::LeftButton);
    } else if (close == 1) {
        Note("  Abbruch");
        QTest::mouseClick(dialog.Button2, Qt::LeftButton);
    } else {
        Note("  close box");
        dialog.close();
    }
    // Whichever way was chosen, the dialog must be hidden by now. If not, rejecting it ends its
    // modal state, so that the failure can be returned.
    if (dialog.isVisible()) {
        Fail("the settings dialog did not close");
        dialog.reject();
    }
}

// An empty text would send no key and leave the old one standing, so Backspace deletes the
// selection instead. Only key presses are sent, no releases.
void Monkey::TypeInto(QWidget* field, const QString& text) {
    if (text.isEmpty()) QTest::keyClick(field, Qt::Key_Backspace);
    for (const QChar c : text) {
        // QTest only knows ASCII keys; other characters come as bare text.
        QKeyEvent press(QEvent::KeyPress,
                        c.unicode() < 128 ? QTest::asciiToKey(c.toLatin1()) : Qt::Key_unknown,
                        Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
    }
}

// Leaves by the button or the close box, half the time each, and treats a box that stays visible
// as the settings driver does.
void Monkey::DriveAbout(TAboutBox& box) {
    Note("about box");
    if (Chance(0.5))
        QTest::mouseClick(box.Button1, Qt::LeftButton);
    else
        box.close();
    if (box.isVisible()) {
        Fail("the about box did not close");
        box.reject();
    }
}

// Called with the text of a shown message box; a game counts as finished when that text begins
// with "Spielstand:". If the window's wording changes, Games stays at zero without a failure.
void Monkey::CountResult(const QString& text) {
    if (!text.startsWith(QStringLiteral("Spielstand:")) || !window_) return;
    // A finished game reports again on every computer-move command; count it once.
    if (SameHistory(window_->History(), lastFinished_)) return;
    // Remembers the whole history, so the same result counts again only after the history has
    // changed.
    lastFinished_ = window_->History();
    ++figures_.Games;
}

} // namespace grubix::monkey
