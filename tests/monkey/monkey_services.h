#pragma once
// Stand-ins for the window's services during a random run: message boxes that answer at
// random, a silent sound player, a clock that ends every pause at once, seeded dice, a help
// viewer that only counts and file dialogs that answer with the file the monkey chose. They
// keep counts, not logs, so a long run stays small.

#include <QString>
#include <cstdint>
#include <functional>
#include <random>
#include <utility>

#include "display/pacing.h"
#include "display/sound_player.h"
#include "engine/search/move_choice.h"
#include "ui/platform/file_chooser.h"
#include "ui/platform/help_viewer.h"
#include "ui/platform/message_boxes.h"

namespace grubix::monkey {

class RandomAnswerBoxes : public MessageBoxes {
  public:
    explicit RandomAnswerBoxes(std::mt19937_64& rng) : rng_(rng) {}

    int64_t Questions = 0;
    int64_t Informations = 0;
    int64_t Warnings = 0;
    BoxAnswer LastAnswer = BoxAnswer::Closed;
    // Sees every text shown, questions included, before the answer is given.
    std::function<void(const QString&)> OnShow;

    BoxAnswer Question(const QString& text, BoxAnswer = BoxAnswer::Ja) override {
        ++Questions;
        Shown(text);
        static constexpr BoxAnswer kAnswers[] = {BoxAnswer::Ja, BoxAnswer::Nein, BoxAnswer::Closed};
        LastAnswer = kAnswers[std::uniform_int_distribution<int>(0, 2)(rng_)];
        return LastAnswer;
    }
    void Information(const QString& text) override {
        ++Informations;
        Shown(text);
    }
    void Warning(const QString& text) override {
        ++Warnings;
        Shown(text);
    }

  private:
    void Shown(const QString& text) {
        if (OnShow) OnShow(text);
    }
    std::mt19937_64& rng_;
};

class SilentSoundPlayer : public SoundPlayer {
  public:
    int64_t Cues = 0;
    int64_t Beeps = 0;
    void PlayWave(const QString&, bool) override { ++Cues; }
    void Beep() override { ++Beeps; }
};

// Each reading is far beyond the longest pause after the one before, so a pause processes
// the window's messages exactly once and returns without sleeping.
class InstantClock : public Clock {
  public:
    int64_t ElapsedMs() override { return now_ += 1'000'000; }

  private:
    int64_t now_ = 0;
};

class CountingHelpViewer : public HelpViewer {
  public:
    int64_t Topics = 0;
    void ShowTopic(const QString&, const QString&) override { ++Topics; }
};

// Each dialog takes the path set before it and leaves none behind: a dialog nobody expected
// is cancelled.
class ChosenFiles : public FileChooser {
  public:
    QString Next;
    int64_t Asked = 0;
    QString OpenFileName() override { return Take(); }
    QString SaveFileName() override { return Take(); }

  private:
    QString Take() {
        ++Asked;
        return std::exchange(Next, QString());
    }
};

} // namespace grubix::monkey
