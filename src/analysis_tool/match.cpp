#include "analysis_tool/match.h"

#include <atomic>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <limits>
#include <mutex>
#include <ostream>
#include <random>
#include <sstream>
#include <vector>

#include "analysis_tool/tool_moves.h"
#include "analysis_tool/tool_tables.h"
#include "engine/master/master_search.h"
#include "engine/records/repetition.h"
#include "engine/records/saved_game.h"
#include "engine/rules/game_end.h"
#include "engine/rules/rules.h"
#include "engine/search/move_choice.h"
#include "engine/search/search.h"
#include "engine/search/worker_threads.h"

namespace grubix::tools {
namespace {

constexpr int32_t kOpeningPlies = 2;

// The move a player makes; `history` holds the positions since the game began.
int32_t ChoosePit(const Player& player, GameState& game, const std::vector<MasterPosition>& history,
                  int32_t budget, RandomSource& random) {
    if (player.level == 0) {
        MasterOptions options;
        options.milliseconds = budget;
        options.table = ToolEndgameTable();
        options.history = history;
        options.threads = player.threads;
        return MasterSearch(MasterPositionOf(game), options).pit;
    }
    SearchSetUp(game, player.level);
    Search(game, [](int32_t) {});
    ChooseMove(game, random);
    return game.StartPit;
}

struct GameResult {
    int32_t redMinusBlue = 0;
    int32_t redStore = 0;
    int32_t blueStore = 0;
    bool endless = false;
    bool repeated = false; // ended on a position's third occurrence
    int32_t plies = 0;
    std::vector<HistoryRecord> positions; // the moves, as a saved game keeps them
};

GameResult PlayGame(const Player& red, const Player& blue, const std::array<int32_t, 2>& opening,
                    int32_t budget, uint64_t seed) {
    GameState game;
    SetStartingPosition(game);
    SeededRandom random(seed);
    std::vector<MasterPosition> history;
    std::vector<HistoryRecord> positions{HistoryRecord{game.Board}};
    GameResult result;
    for (; result.plies < kEndlessPlies && !result.repeated; ++result.plies) {
        if (MoverRowEmpty(game)) break;
        history.push_back(MasterPositionOf(game));
        const int32_t pit =
            result.plies < kOpeningPlies
                ? opening[result.plies] + game.MoverOffset
                : ChoosePit(game.MoverOffset == 0 ? red : blue, game,
                            std::vector<MasterPosition>(history.begin(), history.end() - 1), budget,
                            random);
        PlayPit(game, pit);
        positions.push_back(HistoryRecord{game.Board, pit});
        result.repeated = Occurrences(positions, result.plies + 1) >= kRepetitionsToEnd;
    }
    // A repeated position ends the game with the stores as they stand.
    if (MoverRowEmpty(game))
        AwardRemainingBeans(game);
    else if (!result.repeated)
        result.endless = true;
    result.redStore = game.Board[kRedStore];
    result.blueStore = game.Board[kBlueStore];
    result.redMinusBlue = result.redStore - result.blueStore;
    result.positions = std::move(positions);
    return result;
}

// Openings of two plies, drawn from every pair of first moves (all are legal from the start).
std::vector<std::array<int32_t, 2>> Openings(int32_t count, uint64_t seed) {
    std::mt19937_64 generator(seed);
    std::uniform_int_distribution<int32_t> pit(1, kRowLength);
    std::vector<std::array<int32_t, 2>> openings;
    for (int32_t i = 0; i < count; ++i)
        openings.push_back({pit(generator), pit(generator)});
    return openings;
}

std::string EloText(double elo) {
    if (std::isinf(elo)) return elo > 0 ? "+inf" : "-inf";
    std::ostringstream text;
    text << std::showpos << std::fixed << std::setprecision(0) << elo;
    return text.str();
}

double EloOf(double score) {
    if (score <= 0) return -std::numeric_limits<double>::infinity();
    if (score >= 1) return std::numeric_limits<double>::infinity();
    return -400.0 * std::log10(1.0 / score - 1.0);
}

} // namespace

bool ParsePlayer(std::string_view name, Player& player) {
    if (name == "meister") {
        player.level = 0;
        return true;
    }
    if (!name.starts_with("level")) return false;
    name.remove_prefix(5);
    int32_t level = 0;
    for (const char c : name) {
        if (c < '0' || c > '9' || level > kMaxMatchLevel) return false;
        level = level * 10 + (c - '0');
    }
    if (name.empty() || name.front() == '0' || level < 1 || level > kMaxMatchLevel) return false;
    player.level = level;
    return true;
}

std::string PlayerName(const Player& player) {
    if (player.level != 0) return "level" + std::to_string(player.level);
    return player.threads == 1 ? "meister"
                               : "meister (" + std::to_string(player.threads) + " threads)";
}

EloEstimate EstimateElo(const MatchScore& score) {
    const int32_t games = score.wins + score.draws + score.losses;
    EloEstimate estimate;
    if (games == 0) return estimate;
    const double mean = (score.wins + 0.5 * score.draws) / games;
    const double variance =
        (score.wins * (1 - mean) * (1 - mean) + score.draws * (0.5 - mean) * (0.5 - mean) +
         score.losses * mean * mean) /
        games;
    const double margin = 1.959964 * std::sqrt(variance / games);
    estimate.elo = EloOf(mean);
    estimate.low = EloOf(mean - margin);
    estimate.high = EloOf(mean + margin);
    return estimate;
}

int RunMatch(const MatchOptions& options, std::ostream& output) {
    const int32_t openingCount = (options.games + 1) / 2;
    const std::vector<std::array<int32_t, 2>> openings = Openings(openingCount, options.seed);
    MatchScore score;
    std::mutex lock;
    std::atomic<int32_t> next{0};
    const auto worker = [&] {
        for (int32_t game = next++; game < options.games; game = next++) {
            const bool swapped = game % 2 == 1;
            const Player& red = swapped ? options.blue : options.red;
            const Player& blue = swapped ? options.red : options.blue;
            const GameResult result =
                PlayGame(red, blue, openings[game / 2], options.budgetMilliseconds,
                         options.seed * 1000003u + static_cast<uint64_t>(game));
            if (!options.saveFolder.empty())
                std::ofstream(options.saveFolder + "/game-" + std::to_string(game + 1) + ".grubix",
                              std::ios::binary)
                    << SavedGameText(result.positions,
                                     static_cast<int32_t>(result.positions.size()) - 1);
            const int32_t firstMinusSecond = swapped ? -result.redMinusBlue : result.redMinusBlue;
            const std::lock_guard<std::mutex> guard(lock);
            if (firstMinusSecond > 0)
                ++score.wins;
            else if (firstMinusSecond < 0)
                ++score.losses;
            else
                ++score.draws;
            if (result.endless) ++score.endless;
            if (result.repeated) ++score.repeated;
            if (options.verbose)
                output << "game " << game + 1 << ": " << PlayerName(red) << " (ROT) - "
                       << PlayerName(blue) << " (BLAU) " << result.redStore << ":"
                       << result.blueStore << " after " << result.plies << " plies"
                       << (result.endless ? ", endless" : "")
                       << (result.repeated ? ", repetition" : "") << std::endl;
        }
    };
    // Stopped, the helpers end their games under way and start no other.
    WorkerThreads helpers([&] { next = options.games; });
    try {
        helpers.Start(options.jobs - 1, [&worker](int32_t) { worker(); });
    } catch (const ThreadStartError& error) {
        output << "match: " << error.what() << "\n";
        return 1;
    }
    worker();
    helpers.Join();

    const int32_t games = score.wins + score.draws + score.losses;
    const double points = score.wins + 0.5 * score.draws;
    const EloEstimate elo = EstimateElo(score);
    output << PlayerName(options.red) << " against " << PlayerName(options.blue) << ", " << games
           << " games, master budget " << options.budgetMilliseconds << " ms\n"
           << "W/D/L " << score.wins << "/" << score.draws << "/" << score.losses << ", endless "
           << score.endless << ", ended by repetition " << score.repeated << "\n"
           << "score " << std::fixed << std::setprecision(1) << points << "/" << games << " ("
           << (games > 0 ? 100.0 * points / games : 0.0) << " %)\n"
           << "Elo " << EloText(elo.elo) << " (95 %: " << EloText(elo.low) << " to "
           << EloText(elo.high) << ")\n";
    return 0;
}

} // namespace grubix::tools
