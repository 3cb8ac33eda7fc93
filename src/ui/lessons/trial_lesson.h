#pragma once
// What "Aus Fehlern lernen" and the puzzles share: a position asked, a click on a pit or its
// key judged as a try (MoveTrial) rather than sown, the texts of each verdict, told to the
// screen reader and shown in a box, and the game borrowed while the player tries: its
// history, the position shown and the board come back when the lesson ends.
//
// A lesson says what follows once a position is done with (solved, out of tries or answered)
// and what its end tells. Praise and answers come in an information box, a try that missed in a
// warning box; the end of a lesson the player asked for or reached is shown in a box too, while
// one that another command cuts short is only told.

#include <QCoreApplication>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/records/game_positions.h"
#include "engine/records/history_record.h"
#include "engine/rules/game_state.h"
#include "ui/lessons/move_trial.h"

namespace grubix {

class MessageBoxes;
class Narrator;

class TrialLesson {
    Q_DECLARE_TR_FUNCTIONS(TrialLesson)
  public:
    struct Links {
        const GameState& State;
        const GamePositions& Game; // the history, with the side to move in its first position
        MessageBoxes& Boxes;
        Narrator& Voice;
        // Shows position Shown of a game (the window's ShowGame); Told goes before the turn.
        std::function<void(const std::vector<HistoryRecord>& Positions, int32_t FirstMover,
                           int32_t Shown, const QString& Told)>
            ShowGame;
        // Puts a board back as it was (the stores after a game's end count out).
        std::function<void(const BoardSlots& Board)> PutBoard;
    };

    explicit TrialLesson(Links links);
    virtual ~TrialLesson() = default;
    TrialLesson(const TrialLesson&) = delete;
    TrialLesson& operator=(const TrialLesson&) = delete;

    // A click on a pit, or its key: a try.
    void TryPit(int32_t Pit);
    // "Lösung zeigen": the answer, then what follows.
    void ShowAnswer();
    // Ends the lesson and brings the game back; nothing happens without a lesson.
    void End(const QString& Told = {});
    // Ends the lesson as the player asked (Escape, its command again) and says so on screen.
    void Leave();

    bool Active() const { return trial_.has_value(); }
    const MoveTrial* Trial() const { return trial_ ? &*trial_ : nullptr; }

  protected:
    // The position asked is done with (solved, out of tries or answered), its verdict told.
    virtual void Next() = 0;
    // What the end of the lesson tells when nothing else is said.
    virtual QString EndedText() const = 0;
    // Called once a lesson ends, the game given back.
    virtual void Ended() {}

    // Keeps the game as it is, to come back at the end.
    void Borrow();
    const std::vector<HistoryRecord>& BorrowedHistory() const { return savedHistory_; }
    int32_t BorrowedStartMover() const { return savedStartMover_; }
    // Shows position Shown of Positions and asks the question about it; the screen reader
    // hears `told` (the question unless given) before whose turn it is.
    void Ask(MoveTrial trial, const std::vector<HistoryRecord>& Positions, int32_t FirstMover,
             int32_t Shown, const QString& question, const QString& told = {});
    MoveTrial* MutableTrial() { return trial_ ? &*trial_ : nullptr; }
    enum class Tone { kNeutral, kMissed };
    // Told to the screen reader and shown in a box: an information, or a warning for a miss.
    void Say(const QString& text, Tone tone = Tone::kNeutral);
    // Ends the lesson with `text`, told and shown.
    void Finish(const QString& text);
    // "+4", "0", "-2".
    static QString Signed(int32_t value);

    Links links_;

  private:
    QString AnswerText() const;
    // " Beste Fortsetzung: ROT 4, BLAU 9, …." for a line longer than its first move, else "".
    QString LineText() const;
    // What a click on a pit that is no move gets.
    void RefuseTry(int32_t Pit);

    std::optional<MoveTrial> trial_;
    // The game as it was when the lesson started.
    std::vector<HistoryRecord> savedHistory_;
    int32_t savedStartMover_ = 0;
    int32_t savedIndex_ = 0;
    BoardSlots savedBoard_{};
};

} // namespace grubix
