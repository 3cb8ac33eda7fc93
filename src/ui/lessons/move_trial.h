#pragma once
// One position to find the best move in: the value of each move, the tries left, the verdict
// on each try and the answer. It knows nothing of windows, so that a lesson on a game's
// mistakes and a puzzle take the same checks.
//
// Values are final store differences under best play from the side to move, as the master
// search and the endgame tables give them. A try is as good as the best when its value
// reaches the best move's value; a legal move whose value is unknown counts as worse. Only
// the best solves it: a lesson on a game's mistake asks for the best move, as a puzzle does,
// and a try that beats the game's move without being the best is told so, but tries again.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/master/master_search.h"

namespace grubix {

enum class TrialVerdict {
    kNotAMove, // an empty pit, or one of the other side: no try is used
    kBest,     // as good as the best move
    kBetter,   // worth less than the best, but more than the move played in the game
    kWorse,    // a legal move worth less than the best (and no more than the move played)
};

// The move a game played in the position, for a lesson on it.
struct PlayedMove {
    int32_t pit = 0;
    int32_t value = 0;
};

struct TrialTry {
    TrialVerdict verdict = TrialVerdict::kNotAMove;
    std::optional<int32_t> value; // the try's value when known
};

class MoveTrial {
  public:
    static constexpr int32_t kTries = 3;

    // `moveValues` per pit of the side to move (kNoMoveValue: empty or unknown), `bestPit` the
    // best move and `line` the line of best play from it; `played` the game's move, if any.
    MoveTrial(const MasterPosition& position, const std::array<int32_t, kRowLength>& moveValues,
              int32_t bestPit, std::vector<int32_t> line,
              std::optional<PlayedMove> played = std::nullopt);

    const MasterPosition& Position() const { return position_; }
    // Judges a move (pit 1..12); a legal one uses a try. Refused once the trial is over.
    TrialTry Try(int32_t pit);
    // Values and line found after the question was asked (a search that answers later); the
    // tries made so far stand.
    void Learn(const std::array<int32_t, kRowLength>& moveValues, std::vector<int32_t> line);
    // The answer is shown: no more tries.
    void GiveUp() { givenUp_ = true; }

    int32_t TriesLeft() const { return triesLeft_; }
    bool Solved() const { return solved_; }
    // Solved, given up, or every try used.
    bool Over() const { return solved_ || givenUp_ || triesLeft_ == 0; }

    int32_t BestPit() const { return bestPit_; }
    int32_t BestValue() const;
    const std::vector<int32_t>& Line() const { return line_; }
    const std::optional<PlayedMove>& Played() const { return played_; }
    // The value of a move of the side to move, when known.
    std::optional<int32_t> ValueOf(int32_t pit) const;

  private:
    bool IsMove(int32_t pit) const;

    MasterPosition position_;
    std::array<int32_t, kRowLength> moveValues_;
    int32_t bestPit_ = 0;
    std::vector<int32_t> line_;
    std::optional<PlayedMove> played_;
    int32_t triesLeft_ = kTries;
    bool solved_ = false;
    bool givenUp_ = false;
};

} // namespace grubix
