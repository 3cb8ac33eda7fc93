#pragma once
// The game's sound cues: files next to the program file, played only when sound is on.

#include <QString>

#include "display/sound_player.h"

namespace grubix {

// The directory of the running program file, with a trailing '/', derived at every call.
QString ProgramDirectory();

// Plays ProgramDirectory() + FileName when SoundOn; nothing otherwise.
void PlayCue(bool SoundOn, SoundPlayer& player, const QString& FileName, bool Wait);

} // namespace grubix
