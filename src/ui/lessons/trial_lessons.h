#pragma once
// The two ways the window lends its game to a player's tries: "Aus Fehlern lernen" and the
// puzzles. At most one of them borrows the game at a time; this says which one, and which of
// the window's commands leave it running.

#include <QString>
#include <filesystem>
#include <functional>

#include "engine/records/game_analysis.h"
#include "ui/lessons/computer_moves.h"
#include "ui/lessons/mistake_lesson.h"
#include "ui/lessons/puzzle_mode.h"
#include "ui/lessons/trial_lesson.h"
#include "ui/search/search_service.h"

namespace grubix {

class TrialLessons {
  public:
    // `puzzleSet`: the puzzles that come with the game, read at the first start.
    TrialLessons(const TrialLesson::Links& links, std::function<GameAnalysis&()> analysis,
                 SearchService& searches, std::filesystem::path puzzleSet);

    MistakeLesson& Lessons() { return lessons_; }
    PuzzleMode& Puzzles() { return puzzles_; }

    // The lesson or the puzzles while one of them borrows the game, else null.
    TrialLesson* Trying();

    // The window's command `name` is about to run. Whatever would play on or show another
    // position ends the lesson or the puzzles first; the keys of a try, their own command and
    // "Lösung zeigen" keep them. Commands that run at any time (help, sizes) never come here.
    void BeforeCommand(const QString& name);
    // "Lösung zeigen".
    void ShowAnswer();
    // Escape: ends the lesson or the puzzles; false when neither was running.
    bool Cancel();
    // The computer's move has just led to the position shown.
    void ComputerMoved();
    // Both ended, their game given back (the window closes).
    void EndAll();

  private:
    TrialLesson::Links links_; // a copy: the window makes them for the constructor only
    ComputerMoves computerMoves_;
    MistakeLesson lessons_;
    PuzzleMode puzzles_;
};

} // namespace grubix
