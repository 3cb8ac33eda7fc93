// Guards MoveTrial, the judging of tries that lessons and puzzles share: a move tied with the
// best counts as the best, a legal move of unknown value as worse, one that beats the game's
// move without being the best as better (a try used all the same), empty pits and the other
// side's pits use no try, and the trial is over when solved, given up or out of tries.

#include <gtest/gtest.h>

#include "ui/lessons/computer_moves.h"
#include "ui/lessons/move_trial.h"

namespace grubix::testing {
namespace {

// Blue to move (pits 7..12); pit 8 is empty, pit 11 unknown to the search, 7 and 10 tie.
MoveTrial BlueTrial() {
    const MasterPosition position{{30, 1, 1, 1, 1, 1, 1, 2, 0, 1, 3, 1, 2, 27}, 6};
    return MoveTrial(position, {4, kNoMoveValue, -2, 4, kNoMoveValue, -6}, 10, {10, 3, 7});
}

TEST(MoveTrial, JudgesEachKindOfTry) {
    struct Case {
        int32_t pit;
        TrialVerdict verdict;
        std::optional<int32_t> value;
        int32_t triesLeft;
    };
    const Case cases[] = {
        {10, TrialVerdict::kBest, 4, 3},               // the best move
        {7, TrialVerdict::kBest, 4, 3},                // as good as the best
        {9, TrialVerdict::kWorse, -2, 2},              // worse, with its value
        {11, TrialVerdict::kWorse, std::nullopt, 2},   // legal, value unknown
        {8, TrialVerdict::kNotAMove, std::nullopt, 3}, // empty
        {3, TrialVerdict::kNotAMove, std::nullopt, 3}, // Red's pit
    };
    for (const Case& c : cases) {
        MoveTrial trial = BlueTrial();
        const TrialTry result = trial.Try(c.pit);
        EXPECT_EQ(result.verdict, c.verdict) << c.pit;
        EXPECT_EQ(result.value, c.value) << c.pit;
        EXPECT_EQ(trial.TriesLeft(), c.triesLeft) << c.pit;
        EXPECT_EQ(trial.Solved(), c.verdict == TrialVerdict::kBest) << c.pit;
    }
}

TEST(MoveTrial, AMoveBetterThanTheGamesButNotTheBestIsToldSoAndTriesAgain) {
    const MasterPosition position{{30, 1, 1, 1, 1, 1, 1, 2, 0, 1, 3, 1, 2, 27}, 6};
    // The game played pit 12, worth -6.
    MoveTrial trial(position, {4, kNoMoveValue, -2, 4, kNoMoveValue, -6}, 10, {10, 3, 7},
                    PlayedMove{12, -6});
    const TrialTry better = trial.Try(9);
    EXPECT_EQ(better.verdict, TrialVerdict::kBetter);
    EXPECT_EQ(better.value, -2);
    EXPECT_EQ(trial.TriesLeft(), 2);
    EXPECT_FALSE(trial.Solved());
    // The game's own move, and a move of unknown value, are no better.
    EXPECT_EQ(trial.Try(12).verdict, TrialVerdict::kWorse);
    EXPECT_EQ(trial.Try(11).verdict, TrialVerdict::kWorse);
    EXPECT_TRUE(trial.Over());
}

TEST(MoveTrial, IsOverAfterThreeWrongTriesOrWhenGivenUp) {
    MoveTrial trial = BlueTrial();
    EXPECT_EQ(trial.BestValue(), 4);
    for (int tries = 0; tries < MoveTrial::kTries; ++tries) {
        EXPECT_FALSE(trial.Over());
        EXPECT_EQ(trial.Try(12).verdict, TrialVerdict::kWorse);
    }
    EXPECT_TRUE(trial.Over());
    // Once over, even the best move is no longer a try.
    EXPECT_EQ(trial.Try(10).verdict, TrialVerdict::kNotAMove);
    EXPECT_FALSE(trial.Solved());

    MoveTrial givenUp = BlueTrial();
    givenUp.GiveUp();
    EXPECT_TRUE(givenUp.Over());
    EXPECT_EQ(givenUp.BestPit(), 10);
    EXPECT_EQ(givenUp.Line(), (std::vector<int32_t>{10, 3, 7}));
}

// A mark holds while the game shares the position it was made in; the side is known only
// while every computer move was made for one side.
TEST(ComputerMoves, TellTheSideTheComputerPlayedInTheGameAsItStands) {
    const auto record = [](int32_t pit) {
        HistoryRecord r;
        r.StartPit = pit;
        return r;
    };
    const int32_t red = 0;
    const int32_t blue = 6;
    const std::vector<HistoryRecord> game{record(0), record(3), record(9), record(1), record(8)};
    const std::vector<HistoryRecord> start(game.begin(), game.begin() + 3);
    ComputerMoves moves;
    EXPECT_EQ(moves.ComputerSide(GamePositions(game, red)), std::nullopt);
    moves.Played(GamePositions(start, red), 2); // Blue's 9
    moves.Played(GamePositions(game, red), 4);  // Blue's 8
    EXPECT_EQ(moves.ComputerSide(GamePositions(game, red)), 6);
    // The same records from a position with Blue to move: another game.
    EXPECT_EQ(moves.ComputerSide(GamePositions(game, blue)), std::nullopt);
    // Taken back to before Blue's 8 and played on otherwise: Blue's 9 still counts.
    const std::vector<HistoryRecord> other{record(0), record(3), record(9), record(2)};
    EXPECT_EQ(moves.ComputerSide(GamePositions(other, red)), 6);
    // The computer moved for Red too.
    moves.Played(GamePositions(other, red), 3);
    EXPECT_EQ(moves.ComputerSide(GamePositions(other, red)), std::nullopt);
    // A game that shares only its first position knows no computer move.
    const std::vector<HistoryRecord> fresh{record(0), record(4)};
    EXPECT_EQ(moves.ComputerSide(GamePositions(fresh, red)), std::nullopt);
}

} // namespace
} // namespace grubix::testing
