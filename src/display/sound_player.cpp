#include "display/sound_player.h"

namespace grubix {

struct AudioSoundPlayer::Impl {};

AudioSoundPlayer::AudioSoundPlayer() : impl_(std::make_unique<Impl>()) {}
AudioSoundPlayer::~AudioSoundPlayer() = default;
void AudioSoundPlayer::PlayWave(const QString&, bool) {}
void AudioSoundPlayer::Beep() {}

}  // namespace grubix
