#pragma once
// A main window on recording doubles, with the animation's steps made observable: every
// pause and every sound cue appends an entry to one log, a pause together with the rings
// that are on the board at that moment.

#include <gtest/gtest.h>

#include <QFile>
#include <QSlider>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "doubles.h"
#include "ui/bounit.h"

namespace grubix::testing {

class TestWindow : public TForm1 {
  public:
    using TForm1::CheckGameOver;
    using TForm1::EndTurn;
    using TForm1::Finishing;
    using TForm1::NewGame;
    using TForm1::RedrawAllSlots;
    using TForm1::TakeCaptures;
    using TForm1::TForm1;
    using TForm1::Think;

    std::function<void()> OnPause;

  protected:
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
    QTemporaryDir programDir;
    std::unique_ptr<TestWindow> window;
    std::vector<std::string> log;

    // With a help file next to the "program" unless told otherwise.
    void Open(bool withHelpFile = true) {
        if (withHelpFile) {
            QFile file(programDir.path() + "/Grubix.hlp");
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("<html><body><a name=\"id_content\"></a></body></html>");
        }
        window = std::make_unique<TestWindow>(
            WindowServices{boxes, help, sound, clock, random, programDir.path() + "/"});
        window->OnPause = [this] { log.push_back("pause" + Rings()); };
        sound.OnPlay = [this](const SoundCall& call) {
            if (call.Path.isEmpty())
                log.push_back("beep");
            else
                log.push_back((call.Wait ? "sync " : "") +
                              call.Path.section('/', -1).toStdString());
        };
    }

    void TearDown() override {
        if (window) window->Game().Busy = false; // lets a still open window close
    }

    GameState& game() { return window->Game(); }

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

    std::string Rings() {
        std::string rings;
        for (int32_t pit = 1; pit <= 12; ++pit)
            if (char ring = RingAt(pit); ring != '-') rings += " " + std::to_string(pit) + ring;
        return rings;
    }

    // Puts a position on the board and shows it, with the given side to move.
    void SetPosition(const BoardSlots& board, bool blueToMove = false) {
        game().Board = board;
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
