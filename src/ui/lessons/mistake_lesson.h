#pragma once
// "Aus Fehlern lernen": after an analysis, the window takes the player through the mistakes
// ("?", "??") of one side. Each shows the position before the mistake and asks for the best
// move, judged as every lesson judges tries (TrialLesson). Three wrong tries or "Lösung
// zeigen" bring the answer, then the next mistake follows; the game comes back at the end.
//
// A player learns from their own mistakes: in a game against the computer the side is the one
// the computer did not move for. Where that is not known (two players, or a game opened from a
// file) it is the side to move in the position shown. When that side made no mistake, the
// other side's mistakes are taken. The first question says whose mistakes they are and why.

#include <QCoreApplication>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/records/game_analysis.h"
#include "ui/lessons/trial_lesson.h"

namespace grubix {

class MistakeLesson : public TrialLesson {
    Q_DECLARE_TR_FUNCTIONS(MistakeLesson)
  public:
    // `computerSide`: the side the computer played in the game as it stands, if one.
    MistakeLesson(TrialLesson::Links links, std::function<GameAnalysis&()> analysis,
                  std::function<std::optional<int32_t>()> computerSide);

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
    // Takes the mistakes of the player's side, or of the other side when there are none; the
    // text that says whose they are.
    QString ChooseSide();
    void Ask(const QString& intro = {});

    std::function<GameAnalysis&()> analysis_;
    std::function<std::optional<int32_t>()> computerSide_;
    std::vector<int32_t> mistakes_;
    int32_t current_ = 0;
};

} // namespace grubix
