#pragma once
// Playing sounds: the interface the window uses, and the real player on Qt Multimedia.

#include <QString>
#include <memory>

namespace grubix {

class SoundPlayer {
  public:
    virtual ~SoundPlayer() = default;
    // Plays a WAVE file, returning at once or (wait) when it has finished. A new sound ends
    // the previous one. Where the file is missing or unplayable the default sound plays.
    virtual void PlayWave(const QString& path, bool wait) = 0;
    // The system's default beep.
    virtual void Beep() = 0;
};

class AudioSoundPlayer : public SoundPlayer {
  public:
    AudioSoundPlayer();
    ~AudioSoundPlayer() override;
    void PlayWave(const QString& path, bool wait) override;
    void Beep() override;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace grubix
