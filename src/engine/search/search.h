#pragma once
// The computer's look-ahead.
//
// What is searched: every line of play of MaxDepth moves (plies) from the position on Board,
// the side to move at the root playing for itself and the other side against it. A line
// ends early where the side to move has no bean in its row. Search leaves one rating per
// root pit in RootScore[1..6]; -10000 marks an empty pit.
//
// What a rating means: it is seen from the side that was to move at the root (whose store
// is RootStore). A line of full length is rated by the store difference after its last move,
// less one point for the side that made that move when it captured and its capture chain
// stopped in its own row (the term of SowForSearch). A line that ends because a side cannot
// move is rated 9000 - d when the root side wins the beans that are left, d - 9000 when it
// loses, d being the depth at which the game ended, so quick wins and slow losses rate
// higher; a 36 : 36 split counts as won by the side that collects. Moves of the root side
// take the highest rating of their replies, moves of the opponent the lowest.
//
// ReferenceSearch is that definition played out literally: full-width minimax that sows
// every move on Board, recurses, and puts Board back. It is the yardstick for tests and the
// benchmark.
//
// Why the fast search gives exactly the same ratings: both the leaf rating and the terminal
// rating are antisymmetric between the sides (the term always costs the side that just moved;
// a finished game is lost by the side that cannot move when its store holds 36 or fewer
// beans, so at 36 : 36 the side to move loses), so a node's rating seen from its own side to
// move depends only on the pits, the two stores and the number of moves still to search; the
// absolute depth enters only through 9000 - d, which the transposition table stores relative
// to the node. The root keeps the literal loop (hook, MaxDepth read before each root move,
// NodeValue reset) and rates each root move by a full-window search of its reply, so every
// root rating is the exact minimax value. Below the root, fail-soft alpha-beta with
// principal-variation windows returns the exact value whenever it lies inside the window and
// a correct bound otherwise, and the table keeps exact values and bounds apart, keyed by the
// whole position (not a hash of it) and the remaining depth. Move ordering (the table's best
// move, also one left by a half-depth search run first, then the best immediate store gain)
// changes only the speed, and so does the size of the table, or its absence. Positions
// outside the game's range (negative counts, more beans than the table can encode, an
// unprepared set-up) are handed to the reference.
//
// One thread: the table is the program's one table (SearchMemory), sized for the deepest
// search so far and made smaller or left out where memory is short, and the hook is the
// only place where other code runs during a search. Whenever the hook runs, Board,
// MoverOffset and MoverStore hold the root position and Depth is 1.

#include <cstdint>
#include <functional>

#include "engine/rules/game_state.h"
#include "engine/search/ratings.h"

namespace grubix {

// Called after each of the six root pits with k = 1..6, also for empty pits.
using RootStepHook = std::function<void(int32_t k)>;

// NodeValue := -10000, Depth := 0, MaxDepth := SearchDepth, RootStore := MoverStore,
// RootOpponentStore := 13 - MoverStore.
void SearchSetUp(GameState& game, int32_t SearchDepth);

// The search the game uses. Same RootScore, same effect on the game fields and the same
// hook calls as ReferenceSearch, much faster. Returns the root's rating.
int32_t Search(GameState& game, const RootStepHook& hook);

// Literal full-width minimax.
int32_t ReferenceSearch(GameState& game, const RootStepHook& hook);

// Both, also counting the moves they try into `positions`, for the benchmark.
int32_t Search(GameState& game, const RootStepHook& hook, int64_t& positions);
int32_t ReferenceSearch(GameState& game, const RootStepHook& hook, int64_t& positions);

// Forgets every position the fast search has rated, so that a measurement starts cold.
void ClearSearchMemory();

} // namespace grubix
