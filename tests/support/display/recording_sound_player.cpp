#include "support/display/recording_sound_player.h"

namespace grubix::testing {

void RecordingSoundPlayer::PlayWave(const QString& path, bool wait) {
    Record({path, wait});
}

void RecordingSoundPlayer::Beep() {
    Record({QString(), false});
}

void RecordingSoundPlayer::Record(const SoundCall& call) {
    Calls.push_back(call);
    if (OnPlay) OnPlay(call);
}

} // namespace grubix::testing
