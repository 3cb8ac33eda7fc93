#pragma once
// Recording stand-ins for the window's services: message boxes with scripted answers, sound,
// a clock that runs fast, scripted dice, a help viewer and file dialogs.

#include <QString>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "display/pacing.h"
#include "display/sound_player.h"
#include "engine/search/move_choice.h"
#include "ui/platform/file_chooser.h"
#include "ui/platform/help_viewer.h"
#include "ui/platform/message_boxes.h"

namespace grubix::testing {

struct BoxCall {
    std::string Kind; // "question", "information", "warning"
    QString Text;
    BoxAnswer Default = BoxAnswer::Ja; // of a question: what Enter would answer
};

class RecordingMessageBoxes : public MessageBoxes {
  public:
    std::vector<BoxCall> Calls;
    std::deque<BoxAnswer> Answers;              // for questions; Ja when empty
    std::function<void(const BoxCall&)> OnShow; // runs while the "box" is open

    BoxAnswer Question(const QString& text, BoxAnswer byDefault = BoxAnswer::Ja) override {
        Record("question", text, byDefault);
        if (Answers.empty()) return BoxAnswer::Ja;
        BoxAnswer answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
    void Information(const QString& text) override { Record("information", text); }
    void Warning(const QString& text) override { Record("warning", text); }

  private:
    void Record(const char* kind, const QString& text, BoxAnswer byDefault = BoxAnswer::Ja) {
        Calls.push_back({kind, text, byDefault});
        if (OnShow) OnShow(Calls.back());
    }
};

struct SoundCall {
    QString Path; // empty for a beep
    bool Wait = false;
};

class RecordingSoundPlayer : public SoundPlayer {
  public:
    std::vector<SoundCall> Calls;
    std::function<void(const SoundCall&)> OnPlay;

    void PlayWave(const QString& path, bool wait) override { Record({path, wait}); }
    void Beep() override { Record({QString(), false}); }

  private:
    void Record(const SoundCall& call) {
        Calls.push_back(call);
        if (OnPlay) OnPlay(call);
    }
};

// Every reading is a second later than the one before, so each pause ends at its second reading.
class FastClock : public Clock {
  public:
    int64_t Now = 0;
    int64_t Readings = 0;
    int64_t ElapsedMs() override {
        ++Readings;
        return Now += 1000;
    }
};

// Returns the scripted values in turn, then Fallback; counts the draws.
class ScriptedRandom : public RandomSource {
  public:
    std::deque<double> Values;
    double Fallback = 0.9;
    int Draws = 0;
    double NextUniform() override {
        ++Draws;
        if (Values.empty()) return Fallback;
        double value = Values.front();
        Values.pop_front();
        return value;
    }
};

struct HelpCall {
    QString File;
    QString Topic;
};

class RecordingHelpViewer : public HelpViewer {
  public:
    std::vector<HelpCall> Calls;
    void ShowTopic(const QString& helpFile, const QString& contextString) override {
        Calls.push_back({helpFile, contextString});
    }
};

// Answers the file dialogs with scripted paths (empty: cancelled) and counts them.
class ScriptedFileChooser : public FileChooser {
  public:
    std::deque<QString> Paths;
    int Asked = 0;
    QString OpenFileName() override { return Next(); }
    QString SaveFileName() override { return Next(); }

  private:
    QString Next() {
        ++Asked;
        if (Paths.empty()) return {};
        QString path = Paths.front();
        Paths.pop_front();
        return path;
    }
};

} // namespace grubix::testing
