#pragma once
// "Aus Fehlern lernen": after an analysis, the window takes the player through the mistakes
// ("?", "??") of one side. Each shows the position before the mistake and asks for a better
// move; a click on a pit or its key is judged as a try (MoveTrial), not sown. Three wrong
// tries or "Lösung zeigen" bring the answer, then the next mistake follows. The game is only
// borrowed: its history, the position shown and the board come back when the lesson ends.
//
// The side is the one to move in the position shown when the lesson starts: against the
// computer, which answers at once, that is the player's side. When that side made no mistake,
// the other side's mistakes are taken; the question names the side either way.

#include <QCoreApplication>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/records/game_analysis.h"
#include "engine/records/history_record.h"
#include "engine/rules/game_state.h"
#include "ui/lessons/move_trial.h"

namespace grubix {

class MessageBoxes;
class Narrator;

class MistakeLesson {
    Q_DECLARE_TR_FUNCTIONS(MistakeLesson)
  public:
    struct Links {
        const GameState& State;
        const std::vector<HistoryRecord>& History;
        const int32_t& StartMover; // side to move in History[0]
        std::function<GameAnalysis&()> Analysis;
        MessageBoxes& Boxes;
        Narrator& Voice;
        // Shows position Shown of a game (the window's ShowGame); Told goes before the turn.
        std::function<void(const std::vector<HistoryRecord>& Positions, int32_t FirstMover,
                           int32_t Shown, const QString& Told)>
            ShowGame;
        // Puts a board back as it was (the stores after a game's end count out).
        std::function<void(const BoardSlots& Board)> PutBoard;
    };

    explicit MistakeLesson(Links links);

    // The command: starts a lesson, or ends the running one. Refused, with a message, without
    // an analysis or without a mistake in it.
    void Toggle();
    // A click on a pit, or its key: a try.
    void TryPit(int32_t Pit);
    // "Lösung zeigen": the answer, then the next mistake.
    void ShowAnswer();
    // Ends the lesson and brings the game back; nothing happens without a lesson.
    void End(const QString& Told = {});

    bool Active() const { return trial_.has_value(); }
    // The positions (1..) whose moves the lesson goes through, and the one asked now.
    const std::vector<int32_t>& Mistakes() const { return mistakes_; }
    int32_t Current() const { return current_; }
    const MoveTrial* Trial() const { return trial_ ? &*trial_ : nullptr; }

  private:
    std::vector<int32_t> MistakesOf(int32_t moverOffset) const;
    void Ask();
    void Next(const QString& said);
    QString AnswerText() const;
    void Say(const QString& text);

    Links links_;
    std::vector<int32_t> mistakes_;
    int32_t current_ = 0;
    std::optional<MoveTrial> trial_;
    // The game as it was when the lesson started.
    std::vector<HistoryRecord> savedHistory_;
    int32_t savedStartMover_ = 0;
    int32_t savedIndex_ = 0;
    BoardSlots savedBoard_{};
};

} // namespace grubix
