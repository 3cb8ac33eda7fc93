#include "analysis_tool/solver_check.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "analysis_tool/tool_moves.h"
#include "analysis_tool/tool_tables.h"
#include "engine/master/master_search.h"
#include "engine/master/solver.h"
#include "engine/records/history_record.h"
#include "engine/rules/game_end.h"
#include "engine/rules/rules.h"
#include "engine/search/worker_threads.h"
#include "engine/tables/endgame_table.h"
#include "engine/text/text_fields.h"

namespace grubix::tools {
namespace {

// Each solve has a table of its own, so that no value is taken from another's search.
constexpr int64_t kTableMegabytes = 16;

enum class Outcome { kAgrees, kOpen, kDisagrees };

// `beans` beans spread over the pits at random, the rest split between the stores at random;
// the side to move has a bean to play.
MasterPosition RandomPosition(std::mt19937_64& random, int32_t beans) {
    MasterPosition position;
    position.moverOffset = random() % 2 == 0 ? 0 : kRowLength;
    do {
        position.board.fill(0);
        for (int32_t bean = 0; bean < beans; ++bean)
            ++position.board[1 + random() % kPitCount];
    } while (MovablePits(position.board, position.moverOffset) == 0);
    position.board[kRedStore] = static_cast<int32_t>(random() % (kTotalBeans - beans + 1));
    position.board[kBlueStore] = kTotalBeans - beans - position.board[kRedStore];
    return position;
}

// The position proved, and each position after one of its moves; `detail` tells the values.
Outcome Check(const MasterPosition& position, const EndgameTable& tables, int32_t seconds,
              std::string& detail) {
    SolverOptions options;
    options.seconds = seconds;
    options.threads = 1;
    options.table = &tables;
    options.tableMegabytes = kTableMegabytes;
    const SolverResult result = Solve(position, options);
    if (!result.solved) return Outcome::kOpen;
    std::ostringstream values;
    values << "value " << result.value << " pit " << result.pit << ", the moves:";
    GameState game;
    game.Board = position.board;
    SetSideToMove(game, position.moverOffset);
    int32_t best = -kTotalBeans - 1;
    int32_t ofNamedPit = best;
    options.history = {position};
    for (int32_t pit = position.moverOffset + 1; pit <= position.moverOffset + kRowLength; ++pit) {
        if (game.Board[pit] == 0) continue;
        GameState after = game;
        after.Board = PlayMove(game, pit).Board;
        SwitchSides(after);
        int32_t worth = 0;
        if (MoverRowEmpty(after)) {
            AwardRemainingBeans(after);
            worth = after.Board[kBlueStore - after.MoverStore] - after.Board[after.MoverStore];
        } else {
            const SolverResult next = Solve(MasterPositionOf(after), options);
            if (!next.solved) return Outcome::kOpen;
            worth = -next.value;
        }
        values << ' ' << pit << ':' << worth;
        best = std::max(best, worth);
        if (pit == result.pit) ofNamedPit = worth;
    }
    detail = values.str();
    return best == result.value && ofNamedPit == result.value ? Outcome::kAgrees
                                                              : Outcome::kDisagrees;
}

} // namespace

int RunSolverCheck(const SolverCheckOptions& options, std::ostream& output) {
    const EndgameTable* tables = ToolEndgameTable();
    if (tables == nullptr) {
        output << "check-solver: no endgame tables\n";
        return 1;
    }
    EndgameTable shipped = *tables;
    shipped.AttachEvenLayers(nullptr);

    // The positions first, from one generator, so that the seed alone decides them.
    std::mt19937_64 random(options.seed);
    std::vector<MasterPosition> positions;
    for (int32_t i = 0; i < options.positions; ++i)
        positions.push_back(
            RandomPosition(random, std::uniform_int_distribution<int32_t>(
                                       options.fewestBeans, options.mostBeans)(random)));

    const auto started = std::chrono::steady_clock::now();
    std::atomic<size_t> next{0};
    std::atomic<int32_t> agreed{0};
    std::atomic<int32_t> disagreed{0};
    std::mutex printing;
    const auto work = [&] {
        for (size_t i = next++; i < positions.size(); i = next++) {
            std::string detail;
            const Outcome outcome = Check(positions[i], shipped, options.seconds, detail);
            if (outcome == Outcome::kAgrees) ++agreed;
            if (outcome != Outcome::kDisagrees) continue;
            ++disagreed;
            const std::lock_guard<std::mutex> lock(printing);
            output << "disagrees: " << (positions[i].moverOffset == 0 ? 'R' : 'B') << ' '
                   << Joined(positions[i].board) << ": " << detail << "\n";
        }
    };
    const int32_t threadCount = options.threads > 0 ? options.threads : WorkerThreads::Cores();
    WorkerThreads threads([&] { next = positions.size(); });
    try {
        threads.Start(threadCount, [&work](int32_t) { work(); });
    } catch (const ThreadStartError& error) {
        output << "check-solver: " << error.what() << "\n";
        return 1;
    }
    threads.Join();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    output << "check-solver: " << positions.size() << " positions of " << options.fewestBeans
           << " to " << options.mostBeans << " beans (seed " << options.seed << "), tables up to "
           << shipped.MaxBeans() << " beans: " << agreed << " agree with their moves, "
           << positions.size() - agreed - disagreed << " not proven within " << options.seconds
           << " s a solve, " << disagreed << " disagree, " << static_cast<int64_t>(seconds)
           << " s\n";
    return disagreed > 0 ? 1 : 0;
}

} // namespace grubix::tools
