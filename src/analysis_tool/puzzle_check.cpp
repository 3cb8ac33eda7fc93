#include "analysis_tool/puzzle_check.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <vector>

#include "analysis_tool/tool_moves.h"
#include "engine/master/master_search.h"
#include "engine/records/puzzle.h"
#include "engine/rules/rules.h"
#include "engine/tables/endgame_table.h"

namespace grubix::tools {
namespace {

// As deep as the master goes: a line of quiet moves can run long before it repeats or
// reaches the tables.
constexpr int32_t kCheckDepth = 126;

// The final store difference after playing `pit`, seen from the side that played it; empty
// when the position after it could not be proven.
std::optional<int32_t> ValueOfMove(const Puzzle& puzzle, int32_t pit, const EndgameTable& table,
                                   bool& searched) {
    GameState game;
    game.Board = puzzle.Position.Board;
    SetSideToMove(game, puzzle.Position.MoverOffset);
    // The positions before the one rated: going back to one of them repeats.
    std::vector<MasterPosition> before = {MasterPositionOf(game)};
    PlayPit(game, pit);
    int32_t sign = -1; // the rated position's side is the other side
    // The master plays a lone move without searching; the position after it is rated instead.
    while (MovablePits(game.Board, game.MoverOffset) == 1 &&
           !table.LookupBoard(game.Board, game.MoverOffset) && before.size() < 64) {
        before.push_back(MasterPositionOf(game));
        for (int32_t next = game.MoverOffset + 1;; ++next)
            if (game.Board[next] != 0) {
                PlayPit(game, next);
                break;
            }
        sign = -sign;
    }
    const int32_t stores =
        game.Board[game.MoverStore] - game.Board[kSlotCount - 1 - game.MoverStore];
    if (const std::optional<int32_t> rest = table.LookupBoard(game.Board, game.MoverOffset))
        return sign * (stores + *rest);
    searched = true;
    MasterOptions options;
    options.milliseconds = 0;
    options.nodes = kPuzzleCheckNodes;
    options.table = &table;
    options.maxDepth = kCheckDepth;
    options.history = before;
    const MasterResult result = MasterSearch(MasterPositionOf(game), options);
    if (!result.exact) return std::nullopt;
    return sign * result.value;
}

// Why the puzzle does not hold, or nothing.
std::optional<std::string> Fault(const Puzzle& puzzle, const EndgameTable& table, bool& searched) {
    std::vector<std::pair<int32_t, int32_t>> values; // value, pit
    const int32_t mover = puzzle.Position.MoverOffset;
    for (int32_t pit = mover + 1; pit <= mover + kRowLength; ++pit) {
        if (puzzle.Position.Board[pit] == 0) continue;
        const std::optional<int32_t> value = ValueOfMove(puzzle, pit, table, searched);
        if (!value) return "pit " + std::to_string(pit) + " not proven";
        values.emplace_back(*value, pit);
    }
    if (values.size() < 2) return std::string("fewer than two moves");
    std::sort(values.rbegin(), values.rend());
    const int32_t margin = values[0].first - values[1].first;
    if (values[0].second != puzzle.BestPit || values[0].first != puzzle.Value ||
        margin != puzzle.Margin || margin < kMinPuzzleMargin)
        return "best pit " + std::to_string(values[0].second) + ", value " +
               std::to_string(values[0].first) + ", margin " + std::to_string(margin);
    return std::nullopt;
}

} // namespace

int RunPuzzleCheck(const std::string& path, const EndgameTable* table, std::ostream& output) {
    if (table == nullptr) {
        output << "check-puzzles: the endgame tables are needed for exact values\n";
        return 1;
    }
    std::vector<Puzzle> puzzles;
    if (const std::optional<PuzzleSetError> error = LoadPuzzleSet(path, puzzles)) {
        output << "check-puzzles: " << path << ": " << PuzzleErrorText(*error) << "\n";
        return 1;
    }
    int32_t faults = 0, bySearch = 0;
    for (size_t i = 0; i < puzzles.size(); ++i) {
        bool searched = false;
        std::optional<std::string> fault = Fault(puzzles[i], *table, searched);
        if (!fault && i > 0 && puzzles[i].Difficulty < puzzles[i - 1].Difficulty)
            fault = "easier than the puzzle before it";
        bySearch += searched ? 1 : 0;
        if (fault) {
            ++faults;
            output << "puzzle " << i + 1 << " (" << PuzzleLine(puzzles[i]) << "): " << *fault
                   << "\n";
        }
    }
    output << puzzles.size() << " puzzles, " << puzzles.size() - static_cast<size_t>(bySearch)
           << " by the tables, " << bySearch << " by search: " << faults << " faults\n";
    return faults == 0 ? 0 : 1;
}

} // namespace grubix::tools
