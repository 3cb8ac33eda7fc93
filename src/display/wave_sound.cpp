/*
 * Produces 16-bit PCM sounds in memory, from the bytes of a WAVE file or as a generated sine tone.
 * ParseWave gathers the format and the sample data from the chunks, validates them together and
 * converts sample by sample through ToInt16. It and MakeTone store their samples with PutSample
 * and set a matching Format, from which DurationMs derives the length.
 */
#include "display/wave_sound.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

namespace grubix {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xfffe;
constexpr int kMaxChannels = 8;
constexpr int kToneRate = 22050;
constexpr int kToneFadeMs = 5;
constexpr double kToneAmplitude = 0.35 * 32767;

// Reads byte by byte where needed, so p may be unaligned, as with the p + 1 of 24-bit samples.
uint16_t U16(const char* p) {
    return qFromLittleEndian<quint16>(p);
}
uint32_t U32(const char* p) {
    return qFromLittleEndian<quint32>(p);
}

// Audio outputs take samples in the machine's own byte order.
void PutSample(char* out, int16_t value) {
    std::memcpy(out, &value, sizeof value);
}

// One sample as a signed 16-bit value.
int16_t ToInt16(const char* p, int bits, bool isFloat) {
    if (isFloat) {
        float value = 0;
        const uint32_t raw = U32(p);
        static_assert(sizeof value == sizeof raw);
        std::memcpy(&value, &raw, sizeof value);
        // NaN would pass through the clamp, and lround has no defined result for it; infinities
        // become silence too.
        if (!std::isfinite(value)) return 0;
        return static_cast<int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
    }
    switch (bits) {
    case 8:
        // 8-bit WAVE samples are unsigned with silence at 128: 0 becomes -32768 and 255 becomes
        // 32512.
        return static_cast<int16_t>((static_cast<uint8_t>(p[0]) - 128) * 256);
    case 16:
        return static_cast<int16_t>(U16(p));
    case 24:
        // Keeps the upper two of three little-endian bytes; the 32-bit case below likewise drops
        // its lower two.
        return static_cast<int16_t>(U16(p + 1));
    default:
        return static_cast<int16_t>(U16(p + 2));
    }
}

} // namespace

// Rounds down: 11024 bytes of 22050 Hz mono give 249 ms. A format without a frame size or rate
// gives 0.
int64_t PcmSound::DurationMs() const {
    const int bytesPerSecond = Format.bytesPerFrame() * Format.sampleRate();
    return bytesPerSecond > 0 ? int64_t{Samples.size()} * 1000 / bytesPerSecond : 0;
}

std::optional<PcmSound> ParseWave(const QByteArray& bytes) {
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return std::nullopt;
    uint16_t tag = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    bool haveFormat = false;
    const char* samples = nullptr;
    qsizetype sampleBytes = 0;
    qsizetype pos = 12;
    while (pos + 8 <= size) {
        const char* chunk = data + pos;
        const qsizetype chunkSize = U32(chunk + 4);
        // The declared size may run past the end of the file, so reads are limited to the bytes
        // present.
        const qsizetype available = std::min(chunkSize, size - pos - 8);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && available >= 16) {
            tag = U16(chunk + 8);
            channels = U16(chunk + 10);
            rate = U32(chunk + 12);
            bits = U16(chunk + 22);
            // The extensible format keeps the actual tag in the first two bytes of its subformat
            // field, 24 bytes into the chunk's body.
            if (tag == kFormatExtensible && available >= 26) tag = U16(chunk + 32);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            samples = chunk + 8;
            sampleBytes = available; // a cut-off file still plays what it holds
        }
        // Chunks are padded to an even length: a size of 5 advances by 14, header included.
        pos += 8 + chunkSize + (chunkSize & 1);
    }
    // Checked after the loop, so the format chunk may also come after the data.
    const bool isFloat = tag == kFormatFloat && bits == 32;
    const bool isPcm = tag == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    if (!haveFormat || !samples || !(isFloat || isPcm) || channels < 1 || channels > kMaxChannels ||
        rate < 1000 || rate > 384000)
        return std::nullopt;
    const int inBytes = bits / 8;
    // Drops an incomplete last frame: 10 bytes of 16-bit stereo hold two whole frames, so 4
    // samples.
    const qsizetype samplesIn = sampleBytes / (inBytes * channels) * channels;
    if (samplesIn == 0) return std::nullopt;

    PcmSound sound;
    sound.Format.setSampleRate(static_cast<int>(rate));
    sound.Format.setChannelCount(channels);
    sound.Format.setSampleFormat(QAudioFormat::Int16);
    sound.Samples.resize(samplesIn * 2);
    char* out = sound.Samples.data();
    for (qsizetype i = 0; i < samplesIn; ++i)
        PutSample(out + i * 2, ToInt16(samples + i * inBytes, bits, isFloat));
    return sound;
}

PcmSound MakeTone(int frequencyHz, int durationMs) {
    PcmSound sound;
    sound.Format.setSampleRate(kToneRate);
    sound.Format.setChannelCount(1);
    sound.Format.setSampleFormat(QAudioFormat::Int16);
    const int count = kToneRate * durationMs / 1000;
    const int fade = kToneRate * kToneFadeMs / 1000;
    sound.Samples.resize(qsizetype{count} * 2);
    for (int i = 0; i < count; ++i) {
        // Ramps up over the first 110 samples and down to zero at the last, since an abrupt start
        // or end would click.
        const double envelope = std::min({1.0, double(i) / fade, double(count - 1 - i) / fade});
        const double value = kToneAmplitude * envelope *
                             std::sin(2 * std::numbers::pi * frequencyHz * i / kToneRate);
        PutSample(sound.Samples.data() + qsizetype{i} * 2,
                  static_cast<int16_t>(std::lround(value)));
    }
    return sound;
}

} // namespace grubix
