#pragma once
// The puzzle set that comes with the game, and the check of puzzles against the endgame
// tables that the engine tests and the tool's tests both make.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/records/puzzle.h"
#include "engine/rules/rules.h"
#include "engine/tables/endgame_table.h"
#include "table_move_value.h"

namespace grubix {

inline std::string ShippedSetPath() {
    const char* source = std::getenv("GRUBIX_SOURCE_DIR");
    return std::string(source != nullptr ? source : ".") + "/data/" + kPuzzleSetFileName;
}

inline int32_t BeansInPits(const Puzzle& puzzle) {
    int32_t sum = 0;
    for (int32_t pit = 1; pit <= kPitCount; ++pit)
        sum += puzzle.Position.Board[pit];
    return sum;
}

// Every puzzle of `puzzles` inside the tables checked with every move played here and looked
// up, without the tool: its pit the only best move, by at least two beans, with the value and
// the margin (to the second best move) it names. Returns how many were inside the tables.
inline int32_t CheckByTheTables(const std::vector<Puzzle>& puzzles, const EndgameTable& table) {
    constexpr int32_t kNone = -1000;
    int32_t checked = 0;
    for (const Puzzle& puzzle : puzzles) {
        if (BeansInPits(puzzle) > table.MaxBeans()) continue;
        ++checked;
        const std::string line = PuzzleLine(puzzle);
        int32_t best = kNone, second = kNone, bestPit = 0;
        for (int32_t pit = puzzle.Position.MoverOffset + 1;
             pit <= puzzle.Position.MoverOffset + kRowLength; ++pit) {
            if (puzzle.Position.Board[pit] == 0) continue;
            const std::optional<int32_t> value = TableValueOfMove(puzzle, pit, table);
            EXPECT_TRUE(value) << line;
            if (!value) continue;
            if (*value > best) {
                second = best;
                best = *value;
                bestPit = pit;
            } else if (*value > second) {
                second = *value;
            }
        }
        EXPECT_EQ(bestPit, puzzle.BestPit) << line;
        EXPECT_EQ(best, puzzle.Value) << line;
        EXPECT_EQ(best - second, puzzle.Margin) << line;
        EXPECT_GE(best - second, kMinPuzzleMargin) << line;
    }
    return checked;
}

} // namespace grubix
