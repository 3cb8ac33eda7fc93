#pragma once
// The verdict on a whole game: every position of it rated by the master search (value, best
// move, the value of each move, the line of best play), and every move played judged against
// the best one.
//
// Values are final store differences under best play, seen from the side to move (see the
// master search). A move gives away what its value lies below the best move's value; a move
// that gives away kMistakeBeans or more is a mistake ("?"), one that turns a game the mover
// would win or draw (best value >= 0) into one it loses (played value < 0) a blunder ("??").
// A blunder is called so only where it is certain: the values are exact (a finished game, the
// tables, every line solved), or the search looked at least kSureDepth plies deep; a shallower
// estimate of the same turn is a mistake at most.
//
// The positions are rated one at a time, so that the window can breathe between them and
// inside each search (the master's hook); ratings stay valid for the positions a changed
// history still shares with the analysed one.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/master/master_search.h"
#include "engine/records/game_positions.h"
#include "engine/records/history_record.h"

namespace grubix {

class EndgameTable;

constexpr int32_t kMistakeBeans = 2;
constexpr int32_t kSureDepth = 12;

enum class MoveMark { kNone, kMistake, kBlunder };

// "", "?" or "??".
std::string MarkText(MoveMark mark);

// The mark of a move of value `played` where the best move is worth `best`; `sure` when the
// values are exact or searched kSureDepth plies deep.
MoveMark MarkMove(int32_t played, int32_t best, bool sure);

struct PositionRating {
    int32_t value = 0;   // final store difference expected, side to move
    bool exact = false;  // proven (finished game, tables, every line solved)
    int32_t depth = 0;   // plies the search looked ahead, for an estimate
    int32_t bestPit = 0; // 0 when the side to move cannot move
    std::array<int32_t, kRowLength>
        moveValues;            // per pit of the side to move; kNoMoveValue if empty
    std::vector<int32_t> line; // pits of the line of best play, from bestPit on
};

struct MoveVerdict {
    int32_t pit = 0;     // the move played
    int32_t value = 0;   // its value, seen from the side that played it
    int32_t bestPit = 0; // the best move and its value
    int32_t bestValue = 0;
    bool exact = false; // both values proven
    int32_t depth = 0;  // for estimates, the plies the search looked ahead
    MoveMark mark = MoveMark::kNone;
};

struct SideSummary {
    int32_t moves = 0;
    int32_t mistakes = 0;
    int32_t blunders = 0;
};

// What a rating may cost: positions searched per rating, the tables, and the hook that lets
// the caller breathe (a false answer stops the rating; the position stays unrated).
struct RatingBudget {
    int64_t nodes = 1'000'000;
    const EndgameTable* table = nullptr;
    MasterHook hook;
};

// The rating of `position`, with `before` the positions of the game before it (oldest first,
// for repetitions); empty when the hook stopped it. A position on its kRepetitionsToEnd-th
// occurrence (or a later one) is where the game may end with the stores as they stand, as the
// window offers and a match does: it is rated so, exact, with no best move, whatever the
// tables would say of the beans left.
std::optional<PositionRating> RatePosition(const MasterPosition& position,
                                           const std::vector<MasterPosition>& before,
                                           const RatingBudget& budget);

// The rating of a position where the game ends by repetition, when `position` is on its
// kRepetitionsToEnd-th occurrence after `before`.
std::optional<PositionRating> RepetitionEnd(const MasterPosition& position,
                                            const std::vector<MasterPosition>& before);

class GameAnalysis {
  public:
    // Keeps the ratings of the positions `history` (starting with `startMover` to move)
    // shares with the game analysed so far and forgets the others.
    void Follow(const std::vector<HistoryRecord>& history, int32_t startMover);
    void Follow(const GamePositions& game) { Follow(game.History(), game.StartMover()); }

    // Rates the first unrated position; false when every position is rated or the hook
    // stopped the rating.
    bool RateNext(const RatingBudget& budget);
    // Takes the rating of the first unrated position, made elsewhere (RatePosition with
    // PositionAt and the positions before it).
    void Add(PositionRating rating);

    int32_t Positions() const { return static_cast<int32_t>(history_.size()); }
    int32_t Rated() const { return static_cast<int32_t>(ratings_.size()); }
    bool Complete() const { return !history_.empty() && Rated() == Positions(); }
    const PositionRating* Rating(int32_t index) const;

    // The verdict on the move that led to position `index` (1..), once the position before
    // it is rated.
    std::optional<MoveVerdict> Verdict(int32_t index) const;

    // Moves, mistakes and blunders of one side (0 Red, 6 Blue) among the judged moves.
    SideSummary Summary(int32_t moverOffset) const;

    // The position `index` of the game followed.
    MasterPosition PositionAt(int32_t index) const;

  private:
    std::vector<HistoryRecord> history_;
    int32_t startMover_ = 0;
    std::vector<PositionRating> ratings_; // for history_[0 .. Rated() - 1]
};

} // namespace grubix
