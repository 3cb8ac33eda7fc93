#pragma once
// Games that go round in circles: at the end of every move, a position that has occurred for
// the third time in the game up to the position shown offers to end the game with the stores
// as they stand, the beans left on the board counting for nobody. Nein plays on; in a cycle
// every position after it is then on its third occurrence too, so the next question comes
// when a position occurs once more than the refused one had (the fourth time, a round later),
// unless play went back before the refusal and on another way. A game ended this way stays
// ended at that position, as a game whose side to move is stuck does: no pit can be picked up
// there, and a computer move asked for shows the result again. Stepping back leaves it, and a
// move made from an earlier position makes it another game.

#include <QCoreApplication>
#include <cstdint>
#include <vector>

#include "engine/records/game_positions.h"
#include "engine/records/history_record.h"
#include "engine/rules/game_state.h"

namespace grubix {

class MessageBoxes;
class Narrator;

class RepetitionWatch {
    Q_DECLARE_TR_FUNCTIONS(RepetitionWatch)
  public:
    struct Links {
        const GameState& State;
        const GamePositions& Game; // the history, with the side to move in its first position
        MessageBoxes& Boxes;
        Narrator& Teller;
        // Set while the question and the result are open: the window's handlers run meanwhile
        // and must not change the position under them.
        bool& Finishing;
    };

    explicit RepetitionWatch(const Links& links) : links_(links) {}

    // At the end of a move: asks whether to end a game whose position has just occurred for
    // at least the third time, and ends it on Ja. True when the game has ended.
    bool OfferEnd();
    // The game was ended by repetition at the position shown.
    bool Ended() const;
    // The score as the stores stand, in the words of every game's end; returns true.
    bool ShowResult();

  private:
    // A game is still the one whose first positions are `game` (started by `startMover`).
    bool Continues(const std::vector<HistoryRecord>& game, int32_t startMover) const;

    Links links_;
    std::vector<HistoryRecord> endedGame_; // the game up to the position where it was ended
    int32_t endedStartMover_ = 0;
    std::vector<HistoryRecord> refusedGame_; // the game up to the last position refused
    int32_t refusedStartMover_ = 0;
    int32_t refusedOccurrences_ = 0; // how often that position had occurred
};

} // namespace grubix
