#include "display/sound_player.h"

#include <QAudioSink>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>
#include <chrono>
#include <thread>

#include "display/wave_sound.h"

namespace grubix {

namespace {

// The built-in sounds: the stand-in for a missing or broken file, and the beep.
constexpr int kDefaultSoundHz = 660;
constexpr int kDefaultSoundMs = 250;
constexpr int kBeepHz = 1000;
constexpr int kBeepMs = 120;
// How long a synchronous cue may outlast its samples while the output drains.
constexpr int64_t kDrainMarginMs = 300;
constexpr int64_t kOutputLatencyMs = 40;
constexpr std::chrono::milliseconds kPollStep{5};

PcmSound LoadOrDefault(const QString& path) {
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        if (auto sound = ParseWave(file.readAll())) return *std::move(sound);
    }
    return MakeTone(kDefaultSoundHz, kDefaultSoundMs);
}

} // namespace

struct AudioSoundPlayer::Impl {
    std::unique_ptr<QAudioSink> sink;
    QBuffer source;
    QByteArray samples;

    void StopCurrent() {
        if (sink) {
            sink->stop();
            sink.reset();
        }
        source.close();
    }

    void Play(const PcmSound& sound, bool wait) {
        StopCurrent();
        // Without an audio output (a headless machine) the sound is simply lost.
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) return;
        samples = sound.Samples;
        sink = std::make_unique<QAudioSink>(device, sound.Format);
        if (!wait) {
            source.setData(samples);
            source.open(QIODevice::ReadOnly);
            sink->start(&source);
            return;
        }
        // Synchronous: push the samples ourselves and poll, so that no window message is
        // processed meanwhile; bounded by the sound's length plus a margin whatever the
        // output does.
        QElapsedTimer timer;
        timer.start();
        const int64_t deadline = sound.DurationMs() + kDrainMarginMs;
        QIODevice* output = sink->start();
        if (!output) return;
        qsizetype written = 0;
        int64_t firstWrite = -1;
        while (timer.elapsed() < deadline && sink->error() == QAudio::NoError) {
            if (written < samples.size()) {
                const qsizetype room =
                    std::min<qsizetype>(sink->bytesFree(), samples.size() - written);
                const qint64 n = room > 0 ? output->write(samples.constData() + written, room) : 0;
                if (n < 0) break;
                if (n > 0 && firstWrite < 0) firstWrite = timer.elapsed();
                written += n;
                if (n > 0) continue;
            } else if (timer.elapsed() >= firstWrite + sound.DurationMs() + kOutputLatencyMs) {
                break; // played out; the sink is left running so the output's tail is not cut
            }
            std::this_thread::sleep_for(kPollStep);
        }
    }
};

AudioSoundPlayer::AudioSoundPlayer() : impl_(std::make_unique<Impl>()) {}

AudioSoundPlayer::~AudioSoundPlayer() {
    impl_->StopCurrent();
}

void AudioSoundPlayer::PlayWave(const QString& path, bool wait) {
    impl_->Play(LoadOrDefault(path), wait);
}

void AudioSoundPlayer::Beep() {
    impl_->Play(MakeTone(kBeepHz, kBeepMs), false);
}

} // namespace grubix
