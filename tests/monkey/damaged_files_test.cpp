// Guards start-up and play against missing or damaged files next to the program: no help
// file, no sound files, sounds that are not WAVE, an empty or non-UTF-8 help file.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <numeric>
#include <optional>
#include <ostream>

#include "engine/rules/rules.h"
#include "support/engine/scripted_random.h"
#include "support/fast_clock.h"
#include "support/recording_message_boxes.h"
#include "ui/main_window/bounit.h"
#include "ui/platform/html_help_viewer.h"

namespace grubix::monkey {
namespace {

using grubix::testing::FastClock;
using grubix::testing::RecordingMessageBoxes;
using grubix::testing::ScriptedRandom;

// The window asks for its sounds next to the program file, which these tests cannot choose;
// this hands the real player the file of the same name from the test's program directory.
class RedirectedSound : public SoundPlayer {
  public:
    explicit RedirectedSound(const QString& directory) : directory_(directory) {}
    int Requests = 0;
    void PlayWave(const QString& path, bool wait) override {
        ++Requests;
        real_.PlayWave(directory_ + QFileInfo(path).fileName(), wait);
    }
    void Beep() override { real_.Beep(); }

  private:
    QString directory_;
    AudioSoundPlayer real_;
};

// A RIFF WAVE header with the given format fields and a data chunk that claims `dataBytes`
// but holds only four.
QByteArray WaveHeader(quint16 channels, quint32 rate, quint16 bits, quint32 dataBytes) {
    QByteArray bytes("RIFF");
    auto add32 = [&](quint32 v) {
        for (int i = 0; i < 4; ++i)
            bytes.append(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto add16 = [&](quint16 v) {
        bytes.append(static_cast<char>(v & 0xff));
        bytes.append(static_cast<char>(v >> 8));
    };
    add32(0xffffffff);
    bytes.append("WAVEfmt ");
    add32(16);
    add16(1);
    add16(channels);
    add32(rate);
    add32(rate * channels * bits / 8);
    add16(static_cast<quint16>(channels * bits / 8));
    add16(bits);
    bytes.append("data");
    add32(dataBytes);
    bytes.append("\x01\x02\x03\x04", 4);
    return bytes;
}

// All bytes of a literal, embedded zeros included.
template <size_t N> QByteArray Bytes(const char (&text)[N]) {
    return QByteArray(text, N - 1);
}

struct Damage {
    const char* name;
    std::optional<QByteArray> help;  // no help file when empty
    std::optional<QByteArray> sound; // the same bytes in all three sound files; none when empty
};

// Test names show the case's name, not its bytes.
void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

const Damage kDamages[] = {
    {"NothingBesideTheProgram", std::nullopt, std::nullopt},
    {"SoundsThatAreText", QByteArray("<html><body><a name=\"id_content\"></a>Inhalt</body></html>"),
     QByteArray("Dies ist keine Tondatei.\n")},
    {"EmptyHelpAndEmptySounds", QByteArray(), QByteArray()},
    {"Latin1HelpAndTruncatedWave",
     QByteArray("<html><body><a name=\"id_rules\"></a>Spielregeln f\xfcr Bohnen "
                "\xe4\xf6\xdf</body></html>"),
     Bytes("RIFF\x24\x00\x00\x00WAVEfmt \x10\x00")},
    {"BrokenUtf8HelpAndWaveWithoutChannels",
     Bytes("\xff\xfe\xc3\x28\xa0\xa1<a name=\"id_content\">\xe2\x82"),
     WaveHeader(0, 0, 16, 0x7fffffff)},
    {"HelpOfBinaryNoiseAndWaveWithHugeData", Bytes("\x00\x01\x02\x89PNG\r\n\x1a\n\x00\x00"),
     WaveHeader(2, 44100, 24, 0xfffffff0)},
};

class DamagedFiles : public ::testing::TestWithParam<Damage> {
  protected:
    QTemporaryDir programDir;
    RecordingMessageBoxes boxes;
    HtmlHelpViewer help;
    FastClock clock;
    ScriptedRandom random;
    std::unique_ptr<RedirectedSound> sound;
    std::unique_ptr<TForm1> window;

    void SetUp() override {
        const Damage& damage = GetParam();
        const QString dir = programDir.path() + QLatin1Char('/');
        if (damage.help) {
            QFile file(dir + QStringLiteral("Grubix.hlp"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*damage.help);
        }
        if (damage.sound) {
            for (const char* name : {"steck.wav", "zieh.wav", "butt.wav"}) {
                QFile file(dir + QString::fromLatin1(name));
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(*damage.sound);
            }
        }
        sound = std::make_unique<RedirectedSound>(dir);
        window = std::make_unique<TForm1>(WindowServices{boxes, help, *sound, clock, random, dir});
        window->show();
        // A shallow computer keeps the moves quick.
        window->findChild<QSlider*>(QStringLiteral("TrackBar1"))->setValue(2);
    }

    void ClickPit(int32_t pit) {
        QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("Image1")), Qt::LeftButton, {},
                          window->Display().PitPos[pit]);
    }

    int32_t Beans() {
        const BoardSlots& board = window->Game().Board;
        return std::accumulate(board.begin(), board.end(), 0);
    }
};

TEST_P(DamagedFiles, TheProgramStartsPlaysAndShowsHelp) {
    const Damage& damage = GetParam();
    const bool warned =
        !boxes.Calls.empty() && boxes.Calls.front().Kind == "warning" &&
        boxes.Calls.front().Text == QStringLiteral("Die Hilfedatei wurde nicht gefunden");
    EXPECT_EQ(warned, !damage.help.has_value());

    // Red sows pit 3 by hand (6 beans, last in pit 9); the computer answers.
    ClickPit(3);
    for (int32_t pit = 4; pit <= 9; ++pit)
        ClickPit(pit);
    const GameState& game = window->Game();
    ASSERT_EQ(window->History().size(), 3u);
    EXPECT_EQ(window->History()[1].StartPit, 3);
    EXPECT_EQ(game.HistoryIndex, 2);
    EXPECT_EQ(game.MoverOffset, 0);
    // Two more computer moves, one for each side.
    QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("ToolButton5")), Qt::LeftButton);
    QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("ToolButton5")), Qt::LeftButton);
    EXPECT_EQ(window->History().size(), 5u);
    EXPECT_EQ(Beans(), kTotalBeans);
    EXPECT_FALSE(game.Busy);
    EXPECT_FALSE(game.Carrying);
    // The damaged sounds were handed to the real player again and again.
    EXPECT_GT(sound->Requests, 8);

    window->findChild<QAction*>(QStringLiteral("Zugzurck1"))->trigger();
    window->findChild<QAction*>(QStringLiteral("Zugvor1"))->trigger();
    EXPECT_EQ(game.HistoryIndex, 4);

    for (const char* item : {"Inhalt1", "Spielregeln1", "Strategien1"})
        window->findChild<QAction*>(QString::fromLatin1(item))->trigger();
    if (damage.help) {
        ASSERT_NE(help.Window(), nullptr);
        EXPECT_TRUE(help.Window()->isVisible());
        EXPECT_EQ(help.Window()->windowTitle(), QStringLiteral("Grubix - Hilfe"));
    } else {
        EXPECT_EQ(help.Window(), nullptr);
    }
    // The game goes on after the help has opened.
    QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("ToolButton5")), Qt::LeftButton);
    EXPECT_EQ(window->History().size(), 6u);
    EXPECT_EQ(Beans(), kTotalBeans);

    EXPECT_TRUE(window->close());
}

INSTANTIATE_TEST_SUITE_P(Program, DamagedFiles, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                             return std::string(info.param.name);
                         });

// A directory where the help file should be is no help file.
TEST(DamagedFiles, ADirectoryNamedLikeTheHelpFileCountsAsMissing) {
    QTemporaryDir programDir;
    ASSERT_TRUE(QDir(programDir.path()).mkdir(QStringLiteral("Grubix.hlp")));
    RecordingMessageBoxes boxes;
    HtmlHelpViewer help;
    RedirectedSound sound(programDir.path() + QLatin1Char('/'));
    FastClock clock;
    ScriptedRandom random;
    TForm1 window(
        WindowServices{boxes, help, sound, clock, random, programDir.path() + QLatin1Char('/')});
    ASSERT_EQ(boxes.Calls.size(), 1u);
    EXPECT_EQ(boxes.Calls[0].Kind, "warning");
    window.findChild<QAction*>(QStringLiteral("Inhalt1"))->trigger();
    EXPECT_EQ(help.Window(), nullptr);
}

} // namespace
} // namespace grubix::monkey
