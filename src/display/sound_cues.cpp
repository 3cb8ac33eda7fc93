/*
 * Builds a cue's path beside the running program at each call and passes it to the player if sound
 * is on.
 */
#include "display/sound_cues.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace grubix {

QString ProgramDirectory() {
    return QFileInfo(QCoreApplication::applicationFilePath()).absolutePath() + QLatin1Char('/');
}

void PlayCue(bool SoundOn, SoundPlayer& player, const QString& FileName, bool Wait) {
    if (SoundOn) player.PlayWave(ProgramDirectory() + FileName, Wait);
}

} // namespace grubix
