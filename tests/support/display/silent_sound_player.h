#pragma once
// A sound player for a long random run: it plays nothing and only counts, so the run stays
// small.

#include <QString>
#include <cstdint>

#include "display/sound_player.h"

namespace grubix::testing {

class SilentSoundPlayer : public SoundPlayer {
  public:
    int64_t Cues = 0;
    int64_t Beeps = 0;
    void PlayWave(const QString&, bool) override { ++Cues; }
    void Beep() override { ++Beeps; }
};

} // namespace grubix::testing
