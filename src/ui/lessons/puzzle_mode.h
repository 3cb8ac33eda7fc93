#pragma once
// "Spiel > Aufgaben": the puzzles that come with the game, one after another from easy to hard
// (by difficulty, then as the set lists them), starting with the first one not yet solved.
// Each is set up on the board with its side to move and judged as every lesson judges tries
// (TrialLesson): the puzzle names the one best move and its value; the values of the other
// moves, for "the value it would have had", come from a master search with the endgame
// tables that runs in the background from the moment the puzzle is asked. A value the search
// estimates no lower than the puzzle allows is no value at all: the puzzle's own proof says the
// move is worse.
//
// A solved puzzle is added to the list of solved ones in the application data folder, which
// is written only then; a list that cannot be written is reported once and the puzzles go on.

#include <QCoreApplication>
#include <QMetaObject>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/records/puzzle.h"
#include "engine/records/solved_puzzles.h"
#include "ui/lessons/trial_lesson.h"
#include "ui/search/search_service.h"

namespace grubix {

class PuzzleMode : public TrialLesson {
    Q_DECLARE_TR_FUNCTIONS(PuzzleMode)
  public:
    // `setPath`: the set next to the program file, read at the first start.
    PuzzleMode(TrialLesson::Links links, SearchService& searches, std::filesystem::path setPath);
    ~PuzzleMode() override;

    // The command: starts with the first unsolved puzzle, or ends the puzzles. Refused, with
    // a message, without a readable set or with every puzzle solved.
    void Toggle();

    // The search's budget for the values of a puzzle's moves.
    int64_t NodesPerPuzzle = 1'000'000;

    // The set from easy to hard, the puzzle asked now (an index into it) and whether the
    // values of its other moves have come.
    const std::vector<Puzzle>& Puzzles() const { return puzzles_; }
    int32_t Current() const { return current_; }
    bool Rated() const { return rated_; }

  protected:
    void Next() override;
    QString EndedText() const override;
    void Ended() override;

  private:
    bool LoadSet();
    int32_t SolvedInSet() const;
    // The first unsolved puzzle from `first` on; the set's size when none.
    int32_t FirstUnsolved(int32_t first) const;
    void Ask();
    void TakeValues(SearchService::Ticket ticket, const MasterResult& result);
    void Keep(const Puzzle& puzzle);
    void Warn(const QString& text);

    SearchService& searches_;
    std::filesystem::path setPath_;
    QMetaObject::Connection found_;
    std::vector<Puzzle> puzzles_; // easy to hard
    SolvedPuzzles solved_;
    int32_t current_ = 0;
    SearchService::Ticket ticket_ = 0;
    bool rated_ = false;
    bool toldUnsaved_ = false;
};

} // namespace grubix
