#pragma once
// A main window on recording doubles, with the animation's steps made observable: every
// pause, sound cue and message box appends an entry to one log, a pause together with the
// rings that are on the board at that moment, a synchronous cue with the counts the two
// stores show while it sounds.

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QSlider>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "support/display/recording_sound_player.h"
#include "support/engine/scripted_random.h"
#include "support/engine/small_table.h"
#include "support/fast_clock.h"
#include "support/recording_help_viewer.h"
#include "support/recording_message_boxes.h"
#include "support/scripted_file_chooser.h"
#include "ui/main_window/bounit.h"
#include "ui/saved_games/saved_games.h"
#include "ui/set_up/position_set_up.h"

namespace grubix::testing {

class TestWindow : public TForm1 {
  public:
    using TForm1::CheckGameOver;
    using TForm1::EndTurn;
    using TForm1::Finishing;
    using TForm1::HistoryList;
    using TForm1::NewGame;
    using TForm1::RedrawAllSlots;
    using TForm1::TakeCaptures;
    using TForm1::TForm1;
    using TForm1::Think;

    std::function<void()> OnPause;
    // The screen's area for the program's windows. The offscreen screen has 800 x 600
    // pixels; tests get room for every size unless they choose a screen.
    std::optional<QRect> Area;

    // Tests set up positions and flags directly; the window itself offers only reading.
    GameState& MutableGame() { return State; }

    // The keys of keyboard play, pressed as the player presses them.
    void PitKey(int32_t number) { Press(QStringLiteral("PitKey%1").arg(number)); }
    void DropAllKey() { Press(QStringLiteral("DropAllKey")); }
    void CancelKey() { Press(QStringLiteral("CancelKey")); }
    // A command of the menu or a key, triggered as the player triggers it.
    void Press(const QString& command) { findChild<QAction*>(command)->trigger(); }

    void StartFromPosition(const StartPosition& position) { setUp_->StartFromPosition(position); }
    bool SaveGameFile(const QString& path) { return games_->SaveGameFile(path); }
    EvenTableBuild& TableBuild() { return *tableBuild_; }

  protected:
    QRect AvailableArea() const override { return Area.value_or(QRect(0, 0, 3840, 2160)); }
    void Pause() override {
        if (OnPause) OnPause();
        TForm1::Pause();
    }
};

class WindowTest : public ::testing::Test {
  protected:
    RecordingMessageBoxes boxes;
    RecordingHelpViewer help;
    RecordingSoundPlayer sound;
    FastClock clock;
    ScriptedRandom random;
    ScriptedFileChooser files;
    QTemporaryDir programDir;
    std::unique_ptr<TestWindow> window;
    std::vector<std::string> log;

    // The small endgame tables (SmallTable, up to 8 beans) next to the "program", where the
    // window's searches find them; before Open.
    void PutSmallTablesNextToProgram() {
        ASSERT_TRUE(
            SmallTable().Save((programDir.path() + "/" + kEndgameTableFileName).toStdString()));
    }

    // With a help file next to the "program" unless told otherwise.
    void Open(bool withHelpFile = true) {
        if (withHelpFile) {
            QFile file(programDir.path() + "/Grubix.hlp");
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("<html><body><a name=\"id_content\"></a></body></html>");
        }
        window = std::make_unique<TestWindow>(
            WindowServices{boxes, help, sound, clock, random, programDir.path() + "/", &files});
        window->OnPause = [this] { log.push_back("pause" + Rings()); };
        // A synchronous cue blocks the window, so what the stores show then is what the
        // player sees while it sounds.
        sound.OnPlay = [this](const SoundCall& call) {
            if (call.Path.isEmpty())
                log.push_back("beep");
            else if (call.Wait)
                log.push_back("sync " + call.Path.section('/', -1).toStdString() + " stores " +
                              std::to_string(Shown(kRedStore)) + " " +
                              std::to_string(Shown(kBlueStore)));
            else
                log.push_back(call.Path.section('/', -1).toStdString());
        };
        boxes.OnShow = [this](const BoxCall& call) {
            log.push_back(call.Kind + " " + call.Text.toStdString());
        };
    }

    void TearDown() override {
        if (window) window->MutableGame().Busy = false; // lets a still open window close
    }

    GameState& game() { return window->MutableGame(); }

    // A ring is drawn 2 pixels wide just inside the pit's outline; read its top.
    char RingAt(int32_t pit) {
        const QPoint centre = window->Display().PitPos[pit];
        const QImage& picture = window->Display().BoardPicture.Image();
        for (int dy : {29, 28}) {
            const QColor colour = picture.pixelColor(centre.x(), centre.y() - dy);
            if (colour == kRed) return 'R';
            if (colour == kYellow) return 'Y';
        }
        return '-';
    }

    // The count a slot's picture shows: the count whose fresh drawing looks the same; -1
    // when none does.
    int32_t Shown(int32_t slot) {
        const QPoint centre = window->Display().PitPos[slot];
        const QRect area(centre - QPoint(30, 30), QSize(61, 61));
        const QImage shown = window->Display().BoardPicture.Image().copy(area);
        GameState scratch = game();
        BoardDisplay reference(scratch, window->Display().BoardPicture.Image());
        reference.InitBoardDisplay();
        for (int32_t count = 0; count <= kTotalBeans; ++count) {
            scratch.Board[slot] = count;
            reference.RedrawSlot(slot);
            if (reference.BoardPicture.Image().copy(area) == shown) return count;
        }
        return -1;
    }

    std::string Rings() {
        std::string rings;
        for (int32_t pit = 1; pit <= 12; ++pit)
            if (char ring = RingAt(pit); ring != '-') rings += " " + std::to_string(pit) + ring;
        return rings;
    }

    // Puts a position on the board and shows it, with the given side to move; the history's
    // record of the position shown holds it too, as after a move that led there.
    void SetPosition(const BoardSlots& board, bool blueToMove = false) {
        game().Board = board;
        window->HistoryList[static_cast<size_t>(game().HistoryIndex)].Board = board;
        game().MoverOffset = blueToMove ? 6 : 0;
        game().MoverStore = blueToMove ? kBlueStore : kRedStore;
        window->RedrawAllSlots();
    }

    int32_t BeansOnBoard() { return std::accumulate(game().Board.begin(), game().Board.end(), 0); }

    void SetLevel(int level) { window->findChild<QSlider*>("TrackBar1")->setValue(level); }

    std::vector<std::string> Informations() {
        std::vector<std::string> texts;
        for (const BoxCall& call : boxes.Calls)
            if (call.Kind == "information") texts.push_back(call.Text.toStdString());
        return texts;
    }
    int Questions() {
        return static_cast<int>(
            std::count_if(boxes.Calls.begin(), boxes.Calls.end(),
                          [](const BoxCall& call) { return call.Kind == "question"; }));
    }
};

} // namespace grubix::testing
