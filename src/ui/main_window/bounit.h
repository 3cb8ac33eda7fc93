#pragma once
// The main window: owner of the game state, the board picture and the history, with every
// command of the menu and the tool bar, the turn cycle, the computer's turn and the end of
// the game. Long operations pump window messages from inside their handlers, so handlers
// can run nested; Busy, Carrying and Finishing keep them from interfering.

#include <QHash>
#include <QMainWindow>
#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "display/board_display.h"
#include "display/carry_sprite.h"
#include "engine/master/master_search.h"
#include "engine/records/game_positions.h"
#include "engine/records/history_record.h"
#include "engine/records/position_text.h"
#include "engine/rules/game_state.h"
#include "ui/platform/window_services.h"
#include "ui/widgets/hint_face.h"

class QAction;
class QMenu;
class QLabel;
class QProgressBar;
class QSlider;
class QToolButton;

namespace grubix {

class BoardImage;
class CircleShape;
class CoolBar;
class ClickableImage;
class MoveList;
class KeyboardPlay;
class TrialLessons;
class EvenTableBuild;
class Narrator;
class PositionSetUp;
class RepetitionWatch;
class SavedGames;
class WindowSizes;
class GameStudy;
class SearchService;
class MasterLevel;
class AnalysisPanel;
class PositionProof;
class TForm2;
struct Command;

class TForm1 : public QMainWindow {
    Q_OBJECT
  public:
    explicit TForm1(const WindowServices& services, QWidget* parent = nullptr);
    ~TForm1() override;

    // The settings dialog; the program block creates it right after this window.
    TForm2* Form2 = nullptr;

    // Commands. A menu item and a tool button with the same command share one handler.
    void BitBtn1Click(); // new game
    void BitBtn3Click(); // settings
    void BitBtn4Click(); // back
    void BitBtn5Click(); // forward
    void BitBtn6Click(); // computer move
    void BitBtn7Click(); // quit
    void Inhalt1Click();
    void Allgemein1Click();
    void Bedienung1Click();
    void Spielregeln1Click();
    void Strategien1Click();
    void Programminfor1Click();
    void TrackBar1Change();
    void Image1MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y);
    void Image1MouseMove(Qt::KeyboardModifiers Shift, int32_t X, int32_t Y);
    void Image6Click();
    // "Optionen > Größe": the window's content at Percent % of its size (100, 150, 200, 300).
    void SizeChange(int Percent);
    // "Optionen > Meisterstufe": the computer's moves come from the master search while it is
    // on; switching it off during the master's search ends that search.
    void Meisterstufe1Click();
    MasterLevel& Master() { return *master_; }

    // The move list.
    void Partieverlauf1Click();
    // A click on a row of the move list: steps back or forward to that position.
    void MoveListClick(int32_t Index);
    // Opens a saved game without asking (at start-up); a bad file is reported and leaves the
    // game as it is. Returns whether the game was opened.
    bool OpenGameFile(const QString& Path);
    MoveList* MoveListWindow() const;
    // Rates every position of the game and shows the verdicts in the move list; refused
    // where playing commands are refused and with no move in the history.
    void Partieanalysieren1Click();
    bool IsAnalysing() const;
    // "Optionen > Analyse": the panel with the values of the position shown.
    void Analyse1Click();
    AnalysisPanel* AnalysisWindow() const;
    // The move list, the analysis of the game and the panel.
    GameStudy& Study() { return *study_; }
    // Where every master search runs, with the endgame tables.
    SearchService& Searches() { return *searches_; }
    // "Stellung beweisen": the exact value of the position on the board, by the solver.
    PositionProof& Proof() { return *prover_; }
    // "Aus Fehlern lernen" and "Aufgaben", which borrow the game for the player's tries.
    TrialLessons& Trials() { return *trials_; }

    // Every menu, menu item and key of the window, in menu order (bounit_commands.cpp); tests
    // walk it to reach every command.
    static const std::vector<Command>& CommandTable();

    // Read access for tests and tools.
    const GameState& Game() const { return State; }
    const std::vector<HistoryRecord>& History() const { return HistoryList; }
    // The side to move in the first position of the history: 0 Red, 6 Blue.
    int32_t HistoryStartMover() const { return StartMover; }
    const QString& HelpFile() const { return HelpFileName; }
    bool IsFinishing() const { return Finishing; }
    // The board picture and the carry sprite, which tests also draw on.
    BoardDisplay& Display() { return *BoardView; }
    CarrySpriteDisplay& Sprite() { return *Carry; }

  protected:
    // FormClose: refused while the computer thinks or animates (after cutting the search
    // short) and while a finished game is being counted out.
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // One animation step's wait; everything drawn so far becomes visible during it.
    virtual void Pause();
    // The part of the screen the program's windows may use.
    virtual QRect AvailableArea() const;

    // The turn cycle and the history.
    void NewGame();
    void EndTurn();
    void ShowLastMove();
    // Told: what a screen reader hears before the turn (the step back says so).
    void ShowHistoryPosition(const QString& Told = {});
    // Replaces the game by Positions, the first with FirstMover to move, and shows the
    // position Shown (a saved game, a position set up by hand); Told as above.
    void ShowGame(const std::vector<HistoryRecord>& Positions, int32_t FirstMover, int32_t Shown,
                  const QString& Told = {});

    // The computer's turn and the captures that end every move.
    void Think(bool HintOnly, int32_t SearchDepth);
    void TakeCaptures(int32_t Pit);
    // True when the side to move cannot move; the remaining beans are then awarded and the
    // result is shown.
    bool CheckGameOver();

    // Redraws a slot (which also removes a ring) and schedules the board's repaint.
    void RedrawSlot(int32_t Slot);
    void RedrawAllSlots();
    // Schedules a repaint of Image1 from the board picture.
    void BoardChanged();
    void PlayCue(const char* FileName, bool Wait);
    // Shows the copy of one picture of the store (Image2..Image5) in the hint indicator.
    void ShowIndicator(QLabel* source);
    QLabel* IndicatorSource = nullptr; // the picture the indicator shows a copy of
    // The turn circles: the colour of the side that moved last and of the side to move.
    void ShowTurnColours();

    GameState State;
    std::unique_ptr<BoardDisplay> BoardView;
    std::unique_ptr<CarrySpriteDisplay> Carry;
    std::vector<HistoryRecord> HistoryList;
    int32_t StartMover = 0; // side to move in HistoryList[0]
    const GamePositions Positions{HistoryList,
                                  StartMover}; // the two above, as the master sees them
    QPoint LastMouse;
    QString HelpFileName; // empty without a help file
    // The end-of-game award and its messages after a human move or before a computer move run
    // with Busy clear; this flag refuses the commands that would change the position meanwhile.
    bool Finishing = false;
    bool ShownOnce = false;

    WindowServices Services;

    // Controls, named as on the form.
    CoolBar* CoolBar1 = nullptr;
    QWidget* ToolBar1 = nullptr;
    QToolButton* ToolButton1 = nullptr;
    QToolButton* ToolButton2 = nullptr;
    QToolButton* ToolButton3 = nullptr;
    QToolButton* ToolButton4 = nullptr;
    QToolButton* ToolButton5 = nullptr;
    BoardImage* Image1 = nullptr;
    QWidget* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    QSlider* TrackBar1 = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* Image3 = nullptr;
    QLabel* Image4 = nullptr;
    QLabel* Image5 = nullptr;
    CircleShape* Shape1 = nullptr;
    QLabel* Label2 = nullptr;
    CircleShape* Shape2 = nullptr;
    QLabel* Label3 = nullptr;
    QProgressBar* Gauge1 = nullptr;
    ClickableImage* Image6 = nullptr;
    QAction* Partieverlauf1 = nullptr;

    // The features beyond the plain game, one member each. The search service comes first:
    // the master and the study hand it their searches, so it must outlive them.
    std::unique_ptr<SearchService> searches_; // every master search, on a thread of its own
    std::unique_ptr<MasterLevel> master_;     // the master level's moves
    std::unique_ptr<GameStudy> study_;        // move list, analysis of a game, analysis panel
    std::unique_ptr<PositionProof> prover_;   // "Stellung beweisen"
    std::unique_ptr<WindowSizes> sizes_;      // "Optionen > Größe" and the pictures it scales
    std::unique_ptr<Narrator> narrator_;      // what a screen reader hears
    std::unique_ptr<KeyboardPlay> keys_;      // playing without a mouse
    std::unique_ptr<PositionSetUp> setUp_;    // positions set up by hand and the clipboard
    std::unique_ptr<SavedGames> games_;       // games in files
    std::unique_ptr<RepetitionWatch> repetitions_; // a position on its third occurrence
    std::unique_ptr<TrialLessons> trials_;         // mistakes tried again, and the puzzles
    // The larger endgame tables built in the background; last, so that it stops first.
    std::unique_ptr<EvenTableBuild> tableBuild_;

  private:
    void FormCreate();
    void BuildLayout();
    // The commands: the table's actions, the tool bar's buttons for some of them, and the menus.
    void BuildCommands();
    void BuildToolBar();
    void BuildMenus();
    // Every trigger of a command's action: its guard, then its handler.
    void RunCommand(const Command& row);
    QAction* Action(const QString& name) const;
    QHash<QString, QAction*> Actions; // by object name
    // The board holds the keyboard focus from the start.
    void FocusBoard();
    // The features beyond the plain game, each with the few links to the window it needs.
    void BuildFeatures();
    void NameControls();
    void BuildPanel(QWidget* client);
    void ShowHelpTopic(const char* ContextString);
    void PlayComputerMove();
    // The rest of the computer's turn once the master's move has come back.
    void PlayMasterMove(int32_t Pit);
    void AnimateAward();
    // Puts the beans in hand back where they were; the turn does not change.
    void CancelMove();
    // Draws the board picture and the carry sprite afresh for the screen's pixel ratio.
    void RescaleBoard(qreal Ratio);
    // The level on the label, or the master's; the track bar gives way to the master.
    void ShowLevel();
    QAction* Meisterstufe1 = nullptr;
    // Busy, or the end of a game being counted out with Busy clear.
    bool Occupied() const { return State.Busy || Finishing; }
    // Busy, Carrying or Finishing: the commands that change the game or open a dialog over it
    // are refused.
    bool Engaged() const { return State.Busy || State.Carrying || Finishing; }
};

} // namespace grubix
