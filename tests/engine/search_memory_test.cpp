// Guards the search against a lack of memory: when the table cannot be had at the size it
// wants, a smaller one or none serves, and the ratings stay those of the plain minimax.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/search/search.h"
#include "engine/search/search_memory.h"
#include "position.h"

namespace grubix {
namespace {

size_t allowedBytes = 0;
int32_t refusals = 0;

void* ScarceAllocator(size_t bytes) {
    if (bytes > allowedBytes) {
        ++refusals;
        return nullptr;
    }
    return std::calloc(1, bytes);
}

class ScarceMemoryTest : public testing::Test {
  protected:
    void SetUp() override {
        refusals = 0;
        SetTableAllocator(ScarceAllocator);
        SearchMemory::Program().Release();
    }
    void TearDown() override {
        SetTableAllocator(nullptr);
        SearchMemory::Program().Release();
    }
};

std::array<int32_t, 7> Rate(int32_t (*search)(GameState&, const RootStepHook&), GameState game,
                            int32_t depth) {
    SearchSetUp(game, depth);
    search(game, [](int32_t) {});
    return game.RootScore;
}

TEST_F(ScarceMemoryTest, SearchesWithASmallerTableOrNoneAndRatesTheSame) {
    struct Case {
        size_t allowed;
        int32_t largestLog2; // 0: no table at all
    };
    const GameState positions[] = {
        Position({0, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 0}, 0),
        Position({5, 4, 0, 7, 1, 2, 9, 0, 13, 3, 0, 0, 1, 27}, 6),
        Position({33, 1, 0, 2, 0, 1, 0, 0, 1, 0, 2, 0, 1, 31}, 0),
    };
    // 16 bytes an entry, plus one cache line of slack for the alignment.
    // Exactly the smallest table's bytes still give that table.
    for (const Case c : {Case{0, 0}, Case{4096, 0}, Case{(size_t{1} << 10) * 16 + 63, 0},
                         Case{(size_t{1} << 10) * 16 + 64, 10}, Case{(size_t{1} << 14) * 16, 13},
                         Case{(size_t{1} << 14) * 16 + 64, 14}}) {
        allowedBytes = c.allowed;
        refusals = 0;
        SearchMemory::Program().Release();
        const TranspositionTable* table = SearchMemory::Program().TableFor(10);
        EXPECT_GT(refusals, 0) << c.allowed << " bytes allowed";
        if (c.largestLog2 == 0) {
            EXPECT_EQ(table, nullptr) << c.allowed << " bytes allowed";
        } else {
            ASSERT_NE(table, nullptr) << c.allowed << " bytes allowed";
            EXPECT_EQ(table->Log2Entries(), c.largestLog2);
        }
        for (const GameState& position : positions) {
            const int32_t depth = position.Board[kRedStore] > 30 ? 11 : 7;
            EXPECT_EQ(Rate(Search, position, depth), Rate(ReferenceSearch, position, depth))
                << c.allowed << " bytes allowed, depth " << depth;
        }
    }
}

// A size once refused is not asked for again at every search; a deeper search still tries
// the larger size it wants.
TEST_F(ScarceMemoryTest, AsksForASizeOnceAndGrowsForDeeperSearches) {
    allowedBytes = 0;
    EXPECT_EQ(SearchMemory::Program().TableFor(10), nullptr);
    const int32_t afterFirst = refusals;
    EXPECT_EQ(SearchMemory::Program().TableFor(10), nullptr);
    EXPECT_EQ(SearchMemory::Program().TableFor(6), nullptr);
    EXPECT_EQ(refusals, afterFirst);

    allowedBytes = SIZE_MAX;
    EXPECT_EQ(SearchMemory::Program().TableFor(10), nullptr);
    const TranspositionTable* deeper = SearchMemory::Program().TableFor(16);
    ASSERT_NE(deeper, nullptr);
    EXPECT_GT(deeper->Log2Entries(), 0);
    EXPECT_EQ(SearchMemory::Program().TableFor(10), deeper);
}

} // namespace
} // namespace grubix
