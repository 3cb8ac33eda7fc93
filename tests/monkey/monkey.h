#pragma once
// A random user for the real main window: clicks, mouse moves, every command of the window's
// command table through its menu item and through its keys (so a new command is used without
// a word here), the tool bar, moves played by keys, the track bar, the hint indicator, the
// dialogs (settings, about box, set-up with random field texts), the clipboard holding good,
// damaged and huge texts, saved games written and opened (and damaged ones), the move list and
// its rows, and close attempts, also fired from inside running searches, animations, award
// pauses and while the master or the analysis works on the search thread. After every action
// the window's invariants are checked. Everything follows from one seed; only the moment a
// search on the search thread answers is the machine's.

#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/records/history_record.h"
#include "engine/records/position_text.h"
#include "engine/records/saved_game.h"
#include "engine/search/move_choice.h"
#include "support/chosen_files.h"
#include "support/counting_help_viewer.h"
#include "support/display/silent_sound_player.h"
#include "support/fast_clock.h"
#include "support/random_answer_boxes.h"
#include "window_invariants.h"

class QWidget;

namespace grubix {
class TForm2;
class TAboutBox;
class PositionSetUpDialog;
} // namespace grubix

namespace grubix::monkey {

class MonkeyWindow;

struct MonkeyFigures {
    int64_t Actions = 0;            // top-level actions
    int64_t NestedActions = 0;      // actions run from inside the window's message processing
    int64_t Moves = 0;              // positions added to a history
    int64_t Games = 0;              // games played to their result
    int64_t Windows = 1;            // windows created (a closed window is replaced)
    int64_t Dialogs = 0;            // settings dialogs and about boxes opened and closed again
    int64_t Questions = 0;          // "Neues Spiel?" and "Programm beenden?" asked
    int64_t HelpTopics = 0;         // help topics opened
    int64_t Keys = 0;               // key strokes sent to the window
    int64_t KeysNeverSent = 0;      // keys of the window's table not sent so far
    int64_t KeyMoves = 0;           // moves played to their end by keys
    int64_t Saves = 0;              // games written to a file and read back
    int64_t Opens = 0;              // saved games opened into the window
    int64_t Refusals = 0;           // damaged or missing files refused with a warning
    int64_t RowSteps = 0;           // move list rows clicked that showed another position
    int64_t Commands = 0;           // commands of the table drawn, by menu item or by key
    int64_t CommandsNeverDrawn = 0; // commands of the table not drawn so far
    int64_t SetUps = 0;             // positions set up in the dialog and taken over
    int64_t Pastes = 0;             // clipboard texts set before the monkey went on
    int64_t SearchWaits = 0;        // times the monkey waited for the search thread's answer
    double Seconds = 0;
};

class Monkey {
  public:
    // `leaveOut`: object names of table commands never drawn, neither by menu nor by key.
    explicit Monkey(uint64_t seed, std::set<QString> leaveOut = {});
    ~Monkey();

    // Runs `count` top-level actions and stops at the first broken invariant. Returns its
    // description (seed, action number, the last actions) or an empty string.
    std::string Run(int64_t count);

    const MonkeyFigures& Figures() const { return figures_; }
    // Called after every `ProgressEvery` top-level actions of a run, when set.
    std::function<void(const MonkeyFigures&)> OnProgress;
    int64_t ProgressEvery = 10000;
    // Mixes every action drawn and the state after it; equal for equal seeds.
    uint64_t TraceHash() const { return trace_; }
    // How often each command of the table was drawn, by its object name.
    const std::map<QString, int64_t>& Drawn() const { return drawn_; }

  private:
    enum class Kind {
        HumanMove,
        PitClick,
        RandomClick,
        MouseMove,
        Drag,
        ComputerMove,
        Command,
        ToolButton,
        Key,
        Clipboard,
        KeyMove,
        SaveGame,
        OpenGame,
        MoveList,
        MoveListRow,
        TrackBar,
        HintIndicator,
        Settings,
        About,
        Close,
    };

    void OpenWindow();
    void Act(bool nested);
    void Perform(Kind kind);
    void PostNested(int count);
    void RunNested();
    void AfterTopLevel();
    void CountMoves();
    void UpdateFigures(int64_t elapsedMs);
    void Fail(const std::string& rule);
    void Note(const std::string& what);
    void Mix(uint64_t value);
    bool Alive() const;

    // User input.
    QPoint RandomPoint();
    QPoint PitPoint(int32_t pit);
    void Click(const QPoint& at);
    void ClickPit(int32_t pit);
    void MoveMouse(const QPoint& at);
    void PlayHumanMove();
    void TriggerCommand(const QString& name);
    void DriveModal();
    void DriveSettings(TForm2& dialog);
    void DriveAbout(TAboutBox& box);
    void DriveSetUp(PositionSetUpDialog& dialog);
    // Types `text` into a field key by key, as a user does, over its selected old text.
    static void TypeInto(QWidget* field, const QString& text);
    void PostModalDriver();
    // The search thread's answers: waited for, or left to come while the monkey goes on.
    void WaitForSearches();
    // What the analysis of the game must leave unchanged, and whether "Neu" ended it.
    void WatchAnalysis();
    void CountResult(const QString& text);

    // The command table: a deck of its menu items and one of its keys (and a few keys it does
    // not know), drawn card by card and shuffled anew when empty, so that every command comes
    // up in every run of a few hundred actions.
    struct Card {
        QString row; // object name of the table's row; empty for a key the window does not know
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::string name;
    };
    void BuildDecks();
    const Card& Draw(std::vector<Card>& deck, size_t& next);
    void DrawCommand();
    void ClickToolButton();
    // Runs a command of the table (by its action or its key) and checks that a command that
    // runs at any time leaves the game as it was.
    void RunTableCommand(const Card& card, bool byKey);
    void SetClipboard();
    QString RandomPositionText(bool sound);

    // Keys, saved games and the move list.
    void SendKey(Qt::Key key, Qt::KeyboardModifiers modifiers, const std::string& name);
    void PressRandomKey();
    int64_t KeysNeverSent() const;
    void PlayMoveByKeys();
    void SaveGame();
    void OpenGame();
    QString DamagedFile(std::string& what);
    QString GamePath(int number) const;
    void ToggleMoveList();
    void ClickMoveListRow();
    // What a refused command must leave as it was.
    struct Snapshot {
        std::vector<HistoryRecord> History;
        int32_t Index;
        BoardSlots Board;
        bool Carrying;
    };
    Snapshot TakeSnapshot() const;
    bool Unchanged(const Snapshot& before) const;
    // No search, animation, award or carried beans: the saved-game and history commands act.
    bool CommandsOpen() const;

    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }

    uint64_t seed_;
    std::mt19937_64 rng_;
    testing::RandomAnswerBoxes boxes_{rng_};
    testing::SilentSoundPlayer sound_;
    testing::FastClock clock_;
    testing::CountingHelpViewer help_;
    testing::ChosenFiles files_;
    QTemporaryDir games_;                    // the saved games this monkey writes and opens
    std::map<int, SavedGame> saved_;         // what each of them holds, by its number
    std::set<std::pair<int, int>> keysSent_; // key and modifiers of each key of the table sent
    std::set<QString> leaveOut_;
    std::vector<Card> commandDeck_, keyDeck_;
    size_t nextCommand_ = 0, nextKey_ = 0;
    std::map<QString, int64_t> drawn_;   // every row of the table that is a command
    std::map<QString, bool> runsAlways_; // rows with no guard
    bool modalDriverPending_ = false;
    double waitForSearches_ = 0.7; // chance that the monkey waits for an answer

    std::unique_ptr<SeededRandom> dice_;
    QTemporaryDir withHelp_;
    QTemporaryDir withoutHelp_;
    std::unique_ptr<TForm2> form2_;
    std::unique_ptr<MonkeyWindow> window_;
    WindowInvariants invariants_;
    QObject context_; // receiver of the posted nested actions

    MonkeyFigures figures_;
    uint64_t trace_ = 1469598103934665603ULL;
    int64_t actionNumber_ = 0;
    int nesting_ = 0;
    int pendingNested_ = 0;
    double pauseNesting_ = 0.15; // chance that a pause fires a nested action
    double actionNesting_ = 0.3; // chance that an action brings nested ones along
    std::string failure_;
    std::deque<std::string> recent_;
    std::vector<HistoryRecord> lastFinished_;
    std::vector<HistoryRecord> lastHistoryNote_;
    // Set by the settings driver when it pressed "OK": what the window must then hold.
    struct ExpectedSettings {
        bool AutoAnswer, HintsOn, SoundOn;
        int32_t NumberThreshold, MoveDelay;
    };
    std::optional<ExpectedSettings> expectedSettings_;
    // The game when its analysis was first seen running, and whether "Neu" was asked since.
    struct AnalysedGame {
        std::vector<HistoryRecord> History;
        int32_t Index;
        BoardSlots Board;
        int64_t Questions; // questions asked until then; "Neu" asks one
    };
    std::optional<AnalysedGame> analysis_;
    // Set by the set-up driver when the dialog took a position: what the game must start from.
    std::optional<StartPosition> expectedSetUp_;
};

} // namespace grubix::monkey
