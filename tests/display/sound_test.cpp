// Guards sound: WAVE decoding and its refusals, the built-in tones, cue paths next to the
// program file, and the real player on a machine that may have no audio output at all.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstring>
#include <vector>

#include "display/sound_cues.h"
#include "display/sound_player.h"
#include "display/wave_sound.h"
#include "support/display/recording_sound_player.h"

namespace grubix {
namespace {

// Builds a RIFF WAVE file from a format tag, layout and raw sample bytes, with optional
// extra chunks before the data.
QByteArray Wave(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits,
                const QByteArray& samples, const QByteArray& extraChunks = {}) {
    auto u16 = [](uint16_t v) {
        QByteArray b(2, 0);
        qToLittleEndian(v, b.data());
        return b;
    };
    auto u32 = [](uint32_t v) {
        QByteArray b(4, 0);
        qToLittleEndian(v, b.data());
        return b;
    };
    // The byte rate and block size are derived from the layout: 22050 Hz mono at 16 bits gives
    // 44100 bytes a second and blocks of 2 bytes. Impossible layouts are written as given, which
    // the refusal cases rely on.
    QByteArray fmt = u16(tag) + u16(channels) + u32(rate) + u32(rate * channels * bits / 8) +
                     u16(static_cast<uint16_t>(channels * bits / 8)) + u16(bits);
    QByteArray body = QByteArray("WAVE") + "fmt " + u32(16) + fmt + extraChunks + "data" +
                      u32(static_cast<uint32_t>(samples.size())) + samples;
    // The RIFF size counts what follows it, beginning with "WAVE". Without extra chunks the
    // samples start at byte 44, so 4 sample bytes give a RIFF size of 40 and a file of 48 bytes.
    return QByteArray("RIFF") + u32(static_cast<uint32_t>(body.size())) + body;
}

// Reads the decoded bytes as 16-bit values in the machine's own byte order. An odd last byte is
// dropped by the division, and memcpy avoids any demand on the alignment of the byte array.
std::vector<int16_t> Samples(const PcmSound& sound) {
    std::vector<int16_t> out(static_cast<size_t>(sound.Samples.size() / 2));
    std::memcpy(out.data(), sound.Samples.constData(), out.size() * 2);
    return out;
}

TEST(WaveSoundTest, DecodesPcmAndFloatToSigned16Bit) {
    QByteArray pcm16(4, 0);
    qToLittleEndian<int16_t>(1234, pcm16.data());
    qToLittleEndian<int16_t>(-32768, pcm16.data() + 2);
    auto sound = ParseWave(Wave(1, 1, 22050, 16, pcm16));
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->Format.sampleRate(), 22050);
    EXPECT_EQ(sound->Format.channelCount(), 1);
    EXPECT_EQ(sound->Format.sampleFormat(), QAudioFormat::Int16);
    EXPECT_EQ(Samples(*sound), (std::vector<int16_t>{1234, -32768}));

    // 8-bit samples are unsigned around 128; an odd-sized chunk before the data is padded.
    const QByteArray odd = QByteArray("LIST") + QByteArray("\x03\0\0\0abc\0", 8);
    // The length 4 is passed because the literal holds a zero byte that would otherwise end it.
    // Each byte becomes (value - 128) * 256, so 0xff gives 127 * 256 = 32512 and 0x00 gives
    // -32768.
    sound = ParseWave(Wave(1, 2, 8000, 8, QByteArray("\x80\xff\x00\x80", 4), odd));
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->Format.channelCount(), 2);
    EXPECT_EQ(Samples(*sound), (std::vector<int16_t>{0, 127 * 256, -128 * 256, 0}));

    QByteArray floats(8, 0);
    const float values[2] = {0.5f, -2.0f};
    std::memcpy(floats.data(), values, 8);
    // Format tag 3 is IEEE float. The expected values fix both scale and clamping: 0.5 * 32767 =
    // 16383.5 rounds to 16384, and -2.0 is held at -1.0, giving -32767 and not a wrapped number.
    sound = ParseWave(Wave(3, 1, 44100, 32, floats));
    ASSERT_TRUE(sound);
    EXPECT_EQ(Samples(*sound), (std::vector<int16_t>{16384, -32767}));
}

TEST(WaveSoundTest, CutOffDataPlaysWhatIsThere) {
    QByteArray file = Wave(1, 1, 8000, 16, QByteArray(8000, 0)); // half a second
    // Leaves 8044 - 4001 = 4043 bytes, of which 3999 are sample data, while the header still
    // announces 8000. The odd byte is dropped, and the remaining 1999 samples last 249.875 ms,
    // reported as 249.
    file.chop(4001);
    auto sound = ParseWave(file);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->Samples.size(), 3998); // whole samples only
    EXPECT_EQ(sound->DurationMs(), 249);
}

TEST(WaveSoundTest, RefusesWhatIsNotAPlayableWave) {
    const QByteArray someSamples(16, 1);
    QByteArray noData = Wave(1, 1, 8000, 16, {});
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // Most cases spoil one property of a header that decodes elsewhere in these tests. Bytes 8 to
    // 11 hold the form type, hence the replace at 8. Cutting at 20 bytes ends the file right after
    // the size of the fmt chunk, so its 16 announced bytes are absent.
    for (const Case& c :
         {Case{"empty", {}}, Case{"text", "hello, this is not a sound file"},
          Case{"not WAVE", Wave(1, 1, 8000, 16, someSamples).replace(8, 4, "AVI ")},
          Case{"compressed", Wave(2, 1, 8000, 4, someSamples)},
          Case{"no channels", Wave(1, 0, 8000, 16, someSamples)},
          Case{"odd bit depth", Wave(1, 1, 8000, 12, someSamples)},
          Case{"zero rate", Wave(1, 1, 0, 16, someSamples)}, Case{"no samples", noData},
          Case{"header only", Wave(1, 1, 8000, 16, someSamples).left(20)}})
        EXPECT_FALSE(ParseWave(c.bytes)) << c.what;
}

TEST(WaveSoundTest, ToneHasItsLengthAndStaysQuietAtTheEnds) {
    const PcmSound tone = MakeTone(440, 200);
    EXPECT_EQ(tone.DurationMs(), 200);
    const auto samples = Samples(tone);
    // A tone that starts or stops away from zero is heard as a click, so both end samples must be
    // exactly 0; the peak check keeps plain silence from passing.
    EXPECT_EQ(samples.front(), 0);
    EXPECT_EQ(samples.back(), 0);
    EXPECT_GT(*std::max_element(samples.begin(), samples.end()), 5000);
}

TEST(SoundCueTest, PlaysFilesNextToTheProgramOnlyWhenSoundIsOn) {
    testing::RecordingSoundPlayer player;
    // With sound off the player must not be called at all, not even for a cue that does not wait.
    PlayCue(false, player, QStringLiteral("zieh.wav"), false);
    EXPECT_TRUE(player.Calls.empty());

    // applicationDirPath needs the application object, which main creates before the tests run.
    const QString expectedDir = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    const QString before = QDir::currentPath();
    QTemporaryDir elsewhere;
    // Moving to an unrelated directory shows that cue paths come from the program's place and not
    // from the current directory.
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    PlayCue(true, player, QStringLiteral("butt.wav"), true);
    PlayCue(true, player, QStringLiteral("steck.wav"), false);
    // Restored before the next ASSERT, which could leave the test early, and before the temporary
    // directory is deleted.
    QDir::setCurrent(before);
    ASSERT_EQ(player.Calls.size(), 2u);
    EXPECT_EQ(ProgramDirectory(), expectedDir);
    EXPECT_EQ(player.Calls[0].Path, expectedDir + "butt.wav");
    EXPECT_TRUE(player.Calls[0].Wait);
    EXPECT_EQ(player.Calls[1].Path, expectedDir + "steck.wav");
    EXPECT_FALSE(player.Calls[1].Wait);
}

// On a machine without audio the cues are lost, but nothing blocks or crashes; with audio
// a synchronous cue still ends within its length plus a margin.
TEST(AudioSoundPlayerTest, RealPlayerReturnsForRealMissingAndBrokenFiles) {
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("tone.wav"));
    {
        // The inner block closes the file, so its contents are written out before the player opens
        // it.
        QFile file(real);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const PcmSound tone = MakeTone(500, 300);
        file.write(Wave(1, 1, 22050, 16, tone.Samples));
    }
    const QString broken = dir.filePath(QStringLiteral("broken.wav"));
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("RIFF....WAVEjunk");
    }
    // With the variable unset the path begins at /assets, and this entry then normally acts as a
    // second missing file.
    const QByteArray source = qgetenv("GRUBIX_SOURCE_DIR");
    const QString asset =
        QString::fromLocal8Bit(source) + QStringLiteral("/assets/sounds/butt.wav");

    // Declared after the temporary directory and so destroyed before it: the player is gone by the
    // time the files are removed.
    AudioSoundPlayer player;
    for (const QString& path : {real, dir.filePath(QStringLiteral("missing.wav")), broken, asset}) {
        QElapsedTimer timer;
        // Only the waiting call is timed. The tone lasts 300 ms, so 5000 ms leaves wide room for a
        // slow audio device while still catching a wait that does not end.
        timer.start();
        player.PlayWave(path, true);
        EXPECT_LT(timer.elapsed(), 5000) << path.toStdString();
        // This cue may still be sounding when the beep comes and when the next round starts its
        // waiting call, so overlapping requests are exercised too.
        player.PlayWave(path, false);
        player.Beep();
    }
    player.PlayWave(real, false); // left playing when the player goes away
}

} // namespace
} // namespace grubix
