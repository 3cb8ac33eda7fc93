#include "analysis_tool/puzzle_generator.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <ostream>
#include <random>
#include <set>

#include "analysis_tool/tool_moves.h"
#include "engine/rules/game_end.h"
#include "engine/rules/rules.h"
#include "engine/rules/side_pits.h"
#include "engine/search/move_choice.h"
#include "engine/search/search.h"
#include "engine/tables/endgame_table.h"

namespace grubix::tools {
namespace {

constexpr int32_t kFewestLevel = 1;
constexpr int32_t kMostLevel = 8;
constexpr int32_t kFewestOpeningPlies = 2;
constexpr int32_t kMostOpeningPlies = 6;
constexpr int32_t kMostPlies = 300;
// Positions with more beans in the pits are seldom proven within the search's budget.
constexpr int32_t kMostSearchedBeans = 30;
constexpr int64_t kDifficultyNodes = 4000000;
constexpr int32_t kMaxGames = 100000;

// The generator's raw output only, reduced by modulo: the standard distributions may differ
// between libraries, this does not.
int32_t Below(std::mt19937_64& random, int32_t bound) {
    return static_cast<int32_t>(random() % static_cast<uint64_t>(bound));
}

// The positions of one game between two levels after a random opening, in order.
std::vector<MasterPosition> PlayedGame(std::mt19937_64& random, uint64_t choiceSeed) {
    const int32_t levels[2] = {kFewestLevel + Below(random, kMostLevel - kFewestLevel + 1),
                               kFewestLevel + Below(random, kMostLevel - kFewestLevel + 1)};
    const int32_t openingPlies =
        kFewestOpeningPlies + Below(random, kMostOpeningPlies - kFewestOpeningPlies + 1);
    SeededRandom choice(choiceSeed);
    GameState game;
    SetStartingPosition(game);
    std::vector<MasterPosition> positions;
    for (int32_t ply = 0; ply < kMostPlies && !MoverRowEmpty(game); ++ply) {
        positions.push_back(MasterPositionOf(game));
        int32_t pit = 0;
        if (ply < openingPlies) {
            int32_t pick = Below(random, MovablePits(game.Board, game.MoverOffset));
            for (pit = game.MoverOffset + 1;; ++pit)
                if (game.Board[pit] != 0 && pick-- == 0) break;
        } else {
            SearchSetUp(game, levels[game.MoverOffset == 0 ? 0 : 1]);
            Search(game, [](int32_t) {});
            ChooseMove(game, choice);
            pit = game.StartPit;
        }
        PlayPit(game, pit);
    }
    return positions;
}

} // namespace

int32_t MostPerDifficulty(const PuzzleOptions& options) {
    if (options.mostPerDifficulty > 0) return options.mostPerDifficulty;
    return std::max(1, (options.count + 3) / 4);
}

std::optional<MoveValues> ExactMoveValues(const MasterPosition& position, const EndgameTable& table,
                                          int64_t nodes) {
    const bool blue = position.moverOffset != 0;
    const int32_t storeDifference = position.board[blue ? kBlueStore : kRedStore] -
                                    position.board[blue ? kRedStore : kBlueStore];
    MoveValues result;
    // Where the tables hold the position they hold every position after it.
    if (table.LookupBoard(position.board, position.moverOffset)) {
        const TablePits pits = PitsFromBoard(position.board, position.moverOffset);
        for (int32_t i = 0; i < kRowLength; ++i) {
            result.values[i] = kNoMoveValue;
            if (pits[i] == 0) continue;
            TablePits child{};
            const int32_t captured = PlaySidePits(pits, i, child);
            const std::optional<int32_t> rest = table.Lookup(child);
            if (!rest) return std::nullopt;
            result.values[i] = storeDifference + captured - *rest;
        }
        result.source = PuzzleSource::kTables;
        return result;
    }
    MasterOptions options;
    options.milliseconds = 0;
    options.nodes = nodes;
    options.table = &table;
    options.allMoveValues = true;
    const MasterResult searched = MasterSearch(position, options);
    if (!searched.exact) return std::nullopt;
    result.values = searched.moveValues;
    result.source = PuzzleSource::kSearch;
    return result;
}

std::optional<Puzzle> PuzzleOf(const MasterPosition& position, const MoveValues& values) {
    int32_t best = -1;
    int32_t second = kNoMoveValue;
    for (int32_t i = 0; i < kRowLength; ++i) {
        if (values.values[i] == kNoMoveValue) continue;
        if (best < 0 || values.values[i] > values.values[best]) {
            if (best >= 0) second = values.values[best];
            best = i;
        } else {
            second = std::max(second, values.values[i]);
        }
    }
    if (best < 0 || second == kNoMoveValue || values.values[best] - second < kMinPuzzleMargin)
        return std::nullopt;
    Puzzle puzzle;
    puzzle.Position = StartPosition{position.board, position.moverOffset};
    puzzle.BestPit = position.moverOffset + best + 1;
    puzzle.Value = values.values[best];
    puzzle.Margin = values.values[best] - second;
    return puzzle;
}

std::optional<int32_t> PuzzleDifficulty(const Puzzle& puzzle) {
    const MasterPosition position{puzzle.Position.Board, puzzle.Position.MoverOffset};
    int32_t foundAt = 0; // the first depth of the current run of right picks; 0: a wrong pick
    for (int32_t depth = 1; depth <= kDifficultyDepths; ++depth) {
        MasterOptions options;
        options.milliseconds = 0;
        options.nodes = kDifficultyNodes;
        options.maxDepth = depth;
        const MasterResult result = MasterSearch(position, options);
        // A depth the budget did not finish says nothing: the depths before it decide.
        if (result.depth < depth && !result.exact) break;
        if (result.pit != puzzle.BestPit)
            foundAt = 0;
        else if (foundAt == 0)
            foundAt = depth;
        if (result.exact) break;
    }
    if (foundAt == 0) return std::nullopt;
    return foundAt;
}

int RunPuzzlesCommand(const PuzzleOptions& options, const std::string& path,
                      const EndgameTable* table, std::ostream& report) {
    if (table == nullptr) {
        report << "puzzles: the endgame tables are needed for exact values\n";
        return 1;
    }
    const auto started = std::chrono::steady_clock::now();
    std::mt19937_64 random(options.seed);
    std::set<std::string> seen;
    std::vector<Puzzle> puzzles;
    std::vector<PuzzleSource> sources;
    int32_t games = 0;
    int64_t rated = 0, unproven = 0, ungraded = 0, overCap = 0;
    const int32_t most = MostPerDifficulty(options);
    std::map<int32_t, int32_t> taken; // puzzles kept per difficulty
    while (static_cast<int32_t>(puzzles.size()) < options.count && games < kMaxGames) {
        const std::vector<MasterPosition> positions =
            PlayedGame(random, options.seed * 1000003u + static_cast<uint64_t>(games));
        ++games;
        for (const MasterPosition& position : positions) {
            if (static_cast<int32_t>(puzzles.size()) >= options.count) break;
            if (MovablePits(position.board, position.moverOffset) < 2 ||
                BeansInPits(position.board) > kMostSearchedBeans)
                continue;
            if (!seen.insert(PositionText({position.board, position.moverOffset})).second) continue;
            ++rated;
            const std::optional<MoveValues> values =
                ExactMoveValues(position, *table, kPuzzleSearchNodes);
            if (!values) {
                ++unproven;
                continue;
            }
            std::optional<Puzzle> puzzle = PuzzleOf(position, *values);
            if (!puzzle) continue;
            const std::optional<int32_t> difficulty = PuzzleDifficulty(*puzzle);
            if (!difficulty) {
                ++ungraded;
                continue;
            }
            if (taken[*difficulty] >= most) {
                ++overCap;
                continue;
            }
            ++taken[*difficulty];
            puzzle->Difficulty = *difficulty;
            puzzles.push_back(*puzzle);
            sources.push_back(values->source);
        }
        report << "puzzles: " << games << " games, " << puzzles.size() << " puzzles\n"
               << std::flush;
    }
    // Easy to hard; within one difficulty in the order they were found.
    std::vector<size_t> order(puzzles.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return puzzles[a].Difficulty < puzzles[b].Difficulty;
    });
    std::vector<Puzzle> sorted;
    std::map<int32_t, int32_t> spread;
    int32_t fromTables = 0;
    for (const size_t i : order) {
        sorted.push_back(puzzles[i]);
        ++spread[puzzles[i].Difficulty];
        fromTables += sources[i] == PuzzleSource::kTables ? 1 : 0;
    }
    const std::vector<std::string> comments = {
        "Grubix puzzles: M b0 ... b13 P V G D (side to move, the 14 slots, the best pit, its",
        "value, its margin over the next best move, the difficulty), easy to hard.",
        "Made by: grubix-engine puzzles " + std::to_string(options.count) + " FILE --seed " +
            std::to_string(options.seed) + " --most-per-difficulty " + std::to_string(most)};
    const std::string partial = path + ".part";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file << PuzzleSetText(sorted, comments);
        if (!file.flush()) {
            std::remove(partial.c_str());
            report << "puzzles: cannot write " << path << "\n";
            return 1;
        }
    }
    if (std::rename(partial.c_str(), path.c_str()) != 0) {
        std::remove(partial.c_str());
        report << "puzzles: cannot write " << path << "\n";
        return 1;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    report << "puzzles: " << sorted.size() << " puzzles (" << fromTables << " from the tables, "
           << sorted.size() - static_cast<size_t>(fromTables) << " by search) from " << games
           << " games, " << rated << " positions rated, " << unproven << " not proven, " << ungraded
           << " not graded, " << overCap << " over " << most << " of one difficulty, "
           << static_cast<int64_t>(seconds) << " s\n"
           << "puzzles: difficulty";
    for (const auto& [difficulty, count] : spread)
        report << " " << difficulty << ":" << count;
    report << "\n";
    return 0;
}

} // namespace grubix::tools
