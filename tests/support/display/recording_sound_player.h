#pragma once
// A sound player that plays nothing and keeps every sound asked for, for tests that check
// which cue sounded when.

#include <QString>
#include <functional>
#include <vector>

#include "display/sound_player.h"

namespace grubix::testing {

struct SoundCall {
    QString Path; // empty for a beep
    bool Wait = false;
};

class RecordingSoundPlayer : public SoundPlayer {
  public:
    std::vector<SoundCall> Calls;
    std::function<void(const SoundCall&)> OnPlay;

    void PlayWave(const QString& path, bool wait) override;
    void Beep() override;

  private:
    void Record(const SoundCall& call);
};

} // namespace grubix::testing
