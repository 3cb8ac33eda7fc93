#pragma once
// "Aus Fehlern lernen": after an analysis, the window takes the player through the mistakes
// ("?", "??") of one side. Each shows the position before the mistake and asks for a better
// move, judged as every lesson judges tries (TrialLesson). Three wrong tries or "Lösung
// zeigen" bring the answer, then the next mistake follows; the game comes back at the end.
//
// The side is the one to move in the position shown when the lesson starts: against the
// computer, which answers at once, that is the player's side. When that side made no mistake,
// the other side's mistakes are taken; the question names the side either way.

#include <QCoreApplication>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/records/game_analysis.h"
#include "ui/lessons/trial_lesson.h"

namespace grubix {

class MistakeLesson : public TrialLesson {
    Q_DECLARE_TR_FUNCTIONS(MistakeLesson)
  public:
    MistakeLesson(TrialLesson::Links links, std::function<GameAnalysis&()> analysis);

    // The command: starts a lesson, or ends the running one. Refused, with a message, without
    // an analysis or without a mistake in it.
    void Toggle();

    // The positions (1..) whose moves the lesson goes through, and the one asked now.
    const std::vector<int32_t>& Mistakes() const { return mistakes_; }
    int32_t Current() const { return current_; }

  protected:
    void Next() override;
    QString EndedText() const override;

  private:
    std::vector<int32_t> MistakesOf(int32_t moverOffset) const;
    void Ask();

    std::function<GameAnalysis&()> analysis_;
    std::vector<int32_t> mistakes_;
    int32_t current_ = 0;
};

} // namespace grubix
