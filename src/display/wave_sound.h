#pragma once
// Sounds as raw PCM: reading WAVE files and making the built-in tones.

#include <QAudioFormat>
#include <QByteArray>
#include <optional>

namespace grubix {

// Samples ready for an audio output: always signed 16-bit, at the file's rate and channels.
struct PcmSound {
    QAudioFormat Format;
    QByteArray Samples;
    int64_t DurationMs() const;
};

// Decodes a RIFF WAVE file with PCM (8, 16, 24 or 32 bits) or 32-bit float samples.
// Returns nothing when the bytes are not such a file or hold no samples.
std::optional<PcmSound> ParseWave(const QByteArray& bytes);

// A sine tone with short fades, mono, 16-bit, 22050 Hz.
PcmSound MakeTone(int frequencyHz, int durationMs);

} // namespace grubix
