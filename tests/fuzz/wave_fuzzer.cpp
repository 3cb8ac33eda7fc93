// Feeds any bytes to the WAVE reader, as the sound player does with a sound file's contents:
// no fault, and what it accepts is whole frames of 16-bit samples in a valid format.

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "display/wave_sound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<grubix::PcmSound> sound = grubix::ParseWave(bytes);
    if (!sound) return 0;
    const QAudioFormat& format = sound->Format;
    if (!format.isValid() || format.sampleFormat() != QAudioFormat::Int16 ||
        sound->Samples.isEmpty() || sound->Samples.size() % format.bytesPerFrame() != 0)
        std::abort();
    return 0;
}
