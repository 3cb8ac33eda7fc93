// Guards the master's search where its tables, ordering and windows could change a value
// unnoticed: at a fixed depth its value is that of plain minimax over the same rule (every
// move searched with no window, no table, no ordering), and a repetition ends a line as soon
// as the position comes back, so a short cycle is proven within a small number of positions.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/master/master_search.h"
#include "engine/rules/side_pits.h"
#include "support/engine/small_table.h"

namespace grubix {
namespace {

int32_t Beans(const SidePits& pits) {
    int32_t sum = 0;
    for (const int8_t pit : pits)
        sum += pit;
    return sum;
}

bool OwnRowEmpty(const SidePits& pits) {
    return std::all_of(pits.begin(), pits.begin() + kRowLength,
                       [](int8_t pit) { return pit == 0; });
}

// Where the depth runs out: each side in turn may take a capture or leave the stores as they
// stand; a capture that leaves the other side without a move wins every bean left.
int32_t PlayOutCaptures(const SidePits& pits) {
    int32_t best = 0;
    for (int32_t start = 0; start < kRowLength; ++start) {
        if (pits[start] == 0) continue;
        SidePits child;
        const int32_t taken = PlaySidePits(pits, start, child);
        if (taken == 0) continue;
        best = std::max(best,
                        OwnRowEmpty(child) ? taken + Beans(child) : taken - PlayOutCaptures(child));
    }
    return best;
}

// Plain minimax to `depth` plies below the position at `ply` of `line` (the positions from the
// root on, each seen by its side to move); `lastCapture` is the ply reached by the last capture.
int32_t Minimax(std::vector<SidePits>& line, int32_t ply, int32_t lastCapture, int32_t depth) {
    const SidePits pits = line[static_cast<size_t>(ply)];
    if (OwnRowEmpty(pits)) return -Beans(pits);
    for (int32_t p = ply - 2; p >= lastCapture; p -= 2)
        if (line[static_cast<size_t>(p)] == pits) return 0; // endless play captures nothing
    if (depth == 0) return PlayOutCaptures(pits);
    int32_t best = -1000;
    for (int32_t start = 0; start < kRowLength; ++start) {
        if (pits[start] == 0) continue;
        SidePits child;
        const int32_t taken = PlaySidePits(pits, start, child);
        line.resize(static_cast<size_t>(ply) + 1);
        line.push_back(child);
        best = std::max(
            best, taken - Minimax(line, ply + 1, taken > 0 ? ply + 1 : lastCapture, depth - 1));
    }
    return best;
}

SidePits MoverView(const MasterPosition& position) {
    SidePits pits{};
    for (int32_t i = 0; i < kPitCount; ++i)
        pits[static_cast<size_t>(i)] =
            static_cast<int8_t>(position.board[(position.moverOffset + i) % kPitCount + 1]);
    return pits;
}

int32_t StoreDifference(const MasterPosition& position) {
    const int32_t own = position.moverOffset == 0 ? kRedStore : kBlueStore;
    return position.board[own] - position.board[kBlueStore - own];
}

// A random position with `beans` beans in the pits, the side to move having a move.
MasterPosition RandomPosition(std::mt19937& random, int32_t beans) {
    for (;;) {
        MasterPosition position;
        for (int32_t bean = 0; bean < beans; ++bean)
            ++position.board[std::uniform_int_distribution<int32_t>(1, kPitCount)(random)];
        const int32_t red = std::uniform_int_distribution<int32_t>(0, kTotalBeans - beans)(random);
        position.board[kRedStore] = red;
        position.board[kBlueStore] = kTotalBeans - beans - red;
        position.moverOffset = std::uniform_int_distribution<int32_t>(0, 1)(random) * kRowLength;
        if (!OwnRowEmpty(MoverView(position))) return position;
    }
}

std::string Text(const MasterPosition& position) {
    std::string text = position.moverOffset == 0 ? "R" : "B";
    for (const int32_t slot : position.board)
        text += " " + std::to_string(slot);
    return text;
}

MasterResult SearchToDepth(const MasterPosition& position, int32_t depth) {
    MasterOptions options;
    options.milliseconds = 0;
    options.maxDepth = depth;
    return MasterSearch(position, options);
}

// At one ply the captures played out beyond the depth and the root's null windows decide; from
// three plies on the null windows of the nodes below and the table join in. Up to four plies no
// position of one side is met again at another depth, so the table cannot answer with a deeper
// value than plain minimax sees.
TEST(MasterSearchDepthTest, AtAFixedDepthItsValueIsPlainMinimax) {
    std::mt19937 random(47);
    int32_t differences = 0;
    for (int32_t n = 0; n < 300; ++n) {
        const int32_t beans = std::uniform_int_distribution<int32_t>(6, 16)(random);
        const MasterPosition position = RandomPosition(random, beans);
        for (int32_t depth = 1; depth <= 4; ++depth) {
            const MasterResult result = SearchToDepth(position, depth);
            std::vector<SidePits> line{MoverView(position)};
            const int32_t expected = StoreDifference(position) + Minimax(line, 0, 0, depth);
            if (result.value != expected && ++differences <= 5)
                ADD_FAILURE() << Text(position) << " at depth " << depth << ": " << result.value
                              << ", minimax " << expected;
        }
    }
    EXPECT_EQ(differences, 0);
}

// Lone beans that walk round the board without meeting come back to where they stood: the
// line returns to the root (or to the position a capture left), and the search has to see that
// at the first return, not one position later, to prove these values within these budgets
// (about two and a half times what it needs).
TEST(MasterSearchDepthTest, ACycleIsProvenAtItsFirstReturn) {
    struct Case {
        BoardSlots board;
        int32_t moverOffset;
        int64_t budget;
    };
    const Case cases[] = {
        {{61, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 8}, 0, 1000},
        {{8, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 61}, kRowLength, 1000},
        {{58, 1, 1, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 10}, 0, 6000},
        {{53, 1, 0, 1, 0, 1, 0, 0, 1, 0, 0, 0, 0, 15}, 0, 60000},
    };
    for (const Case& c : cases) {
        const MasterPosition position{c.board, c.moverOffset};
        MasterOptions options;
        options.milliseconds = 0;
        options.nodes = c.budget;
        const MasterResult result = MasterSearch(position, options);
        EXPECT_TRUE(result.exact) << Text(position) << ": " << result.positions << " positions";
        EXPECT_EQ(result.value,
                  StoreDifference(position) + *SmallTable().LookupBoard(c.board, c.moverOffset))
            << Text(position);
    }
}

} // namespace
} // namespace grubix
