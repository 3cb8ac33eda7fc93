/*
 * Samples random positions from the even layers and compares the values held there with values
 * found another way. RunTableCheck draws the whole sample first, then either hands it to
 * CheckAgainstMoves, which runs on the calling thread, or shares it among worker threads through
 * one atomic index. The workers search with a copy of the tables that has no even layers, so a
 * value under test cannot serve as its own proof, while the expected value is read from the full
 * tables. The outcome is printed and also returned as the exit status.
 */
#include "analysis_tool/table_check.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "analysis_tool/tool_tables.h"
#include "engine/master/master_search.h"
#include "engine/master/solver.h"
#include "engine/master/solver_table.h"
#include "engine/search/worker_threads.h"
#include "engine/tables/endgame_table.h"
#include "engine/tables/even_layer_table.h"
#include "engine/tables/pit_ranks.h"
#include "engine/tables/value_from_moves.h"

namespace grubix::tools {
namespace {

// Each checking thread keeps its solver's bounds from one position to the next: everything in
// the table holds for its position whatever game led there.
constexpr int64_t kSolverTableMegabytes = 64;

int32_t Beans(const SidePits& pits) {
    int32_t beans = 0;
    for (const int8_t pit : pits)
        beans += pit;
    return beans;
}

// Each position's value against the best of its moves, counted by layer.
int CheckAgainstMoves(const EndgameTable& tables, const std::vector<SidePits>& positions,
                      const TableCheckOptions& options, std::ostream& output) {
    const auto started = std::chrono::steady_clock::now();
    std::map<int32_t, std::pair<int32_t, int32_t>> byLayer; // positions, disagreeing
    int32_t unknown = 0;
    int32_t disagreed = 0;
    for (const SidePits& pits : positions) {
        const int32_t beans = Beans(pits);
        const std::optional<int32_t> fromMoves = ValueFromMoves(tables, pits, beans);
        // Such a position is counted apart and stays out of byLayer, so the layer counts can add
        // up to less than the sample.
        if (!fromMoves) {
            ++unknown;
            continue;
        }
        // The dereference relies on the caller having drawn the position from a layer the tables
        // hold.
        const int32_t held = *tables.Lookup(pits, beans);
        ++byLayer[beans].first;
        if (held == *fromMoves) continue;
        ++byLayer[beans].second;
        ++disagreed;
        output << "disagrees: pits";
        for (const int8_t pit : pits)
            output << " " << static_cast<int32_t>(pit);
        output << ": tables " << held << ", moves " << *fromMoves << "\n";
    }
    // The map is ordered by its key, so the layers are printed from the fewest beans to the most.
    for (const auto& [beans, counts] : byLayer)
        output << "layer " << beans << ": " << counts.first << " positions, " << counts.second
               << " disagree\n";
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    output << "check-tables: " << positions.size() << " positions (seed " << options.seed
           << ") against their moves, " << unknown << " with a move out of the tables, "
           << disagreed << " disagree, " << static_cast<int64_t>(seconds) << " s\n";
    return disagreed > 0 ? 1 : 0;
}

} // namespace

int RunTableCheck(const TableCheckOptions& options, std::ostream& output) {
    // Asked for, the files are read through whatever they passed before.
    CheckToolTablesWhole();
    const EndgameTable* tables = ToolEndgameTable();
    std::vector<int32_t> layers;
    // Without tables the loop does not run, and the empty list then ends the check with status 1
    // below.
    for (int32_t beans = 0; tables != nullptr && beans <= tables->Reach(); ++beans)
        if (tables->HoldsEvenLayer(beans)) layers.push_back(beans);
    if (layers.empty()) {
        output << "check-tables: no even layers to check\n";
        return 1;
    }
    // The even layers are detached from a copy, as `tables` still has to supply the expected
    // values.
    EndgameTable shipped = *tables;
    shipped.AttachEvenLayers(nullptr);

    // The positions first, from one generator, so that the seed alone decides them.
    std::mt19937_64 random(options.seed);
    std::vector<SidePits> positions;
    while (static_cast<int32_t>(positions.size()) < options.positions) {
        // The layer and the rank are drawn in separate statements, which fixes the order in which
        // the generator is used. Ranks run from 0 to LayerSize(beans) - 1.
        const int32_t beans = layers[static_cast<size_t>(std::uniform_int_distribution<int32_t>(
            0, static_cast<int32_t>(layers.size()) - 1)(random))];
        const SidePits pits = PitRanks::Get().Unrank(
            std::uniform_int_distribution<uint64_t>(0, LayerSize(beans) - 1)(random), beans);
        // The first row becomes Red's pits on the board below, the side whose value is compared. A
        // draw with that row empty is dropped and the loop goes on, so the sample still reaches
        // its full size.
        if (std::any_of(pits.begin(), pits.begin() + kRowLength,
                        [](int8_t pit) { return pit > 0; }))
            positions.push_back(pits);
    }

    if (options.moves) return CheckAgainstMoves(*tables, positions, options, output);

    const auto started = std::chrono::steady_clock::now();
    std::atomic<size_t> next{0};
    std::atomic<int32_t> proven{0};
    std::atomic<int32_t> disagreed{0};
    std::mutex printing;
    const auto work = [&] {
        std::unique_ptr<SolverTable> bounds;
        if (options.solver) bounds = std::make_unique<SolverTable>(kSolverTableMegabytes);
        // The atomic increment gives an index to one thread alone; the first index past the end
        // stops the thread that gets it.
        for (size_t i = next++; i < positions.size(); i = next++) {
            const SidePits& pits = positions[i];
            MasterPosition position;
            int32_t beans = 0;
            for (int32_t pit = 0; pit < kPitCount; ++pit) {
                position.board[pit + 1] = pits[pit];
                beans += pits[pit];
            }
            // The beans not in the pits are split between the stores so that the board adds up to
            // 72. With 20 beans in the pits each store gets 26.
            position.board[kRedStore] = (72 - beans) / 2;
            position.board[kBlueStore] = 72 - beans - position.board[kRedStore];
            int32_t value = 0;
            if (options.solver) {
                SolverOptions solve;
                solve.seconds = options.seconds;
                // The threads are spent on different positions, so a single solve keeps to one.
                solve.threads = 1;
                solve.table = &shipped;
                solve.bounds = bounds.get();
                const SolverResult result = Solve(position, solve);
                // A position not solved in time counts neither as proven nor as disagreeing; the
                // summary gets it from the sample size minus `proven`.
                if (!result.solved) continue;
                value = result.value;
            } else {
                MasterOptions search;
                search.milliseconds = 0;
                search.nodes = options.nodes;
                search.table = &shipped;
                const MasterResult result = MasterSearch(position, search);
                if (!result.exact) continue;
                value = result.value;
            }
            ++proven;
            // The searches give the final store difference, the tables only the beans still to be
            // captured, so the stores' present difference is added. With 26 in both stores and 4
            // in the tables, 4 is expected.
            const int32_t expected = position.board[kRedStore] - position.board[kBlueStore] +
                                     *tables->Lookup(pits, beans);
            if (value == expected) continue;
            ++disagreed;
            // Held until the line is complete, so that lines of two threads do not mix.
            const std::lock_guard<std::mutex> lock(printing);
            output << "disagrees: R";
            for (const int32_t slot : position.board)
                output << " " << slot;
            output << ": tables " << expected << ", " << (options.solver ? "solver " : "master ")
                   << value << "\n";
        }
    };
    const int32_t threadCount = options.threads;
    // Moving the index to the end leaves the workers nothing more to take; a position under way is
    // still finished.
    WorkerThreads threads([&] { next = positions.size(); });
    try {
        threads.Start(threadCount, [&work](int32_t) { work(); });
    } catch (const ThreadStartError& error) {
        output << "check-tables: " << error.what() << "\n";
        return 1;
    }
    // The counters are final only once the workers have ended, so the summary has to wait for
    // them.
    threads.Join();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    output << "check-tables: " << positions.size() << " positions of " << layers.front() << " to "
           << layers.back() << " beans (seed " << options.seed << "), " << proven
           << (options.solver
                   ? " proven by the solver within " + std::to_string(options.seconds) + " s, "
                   : " proven by the master within " + std::to_string(options.nodes) +
                         " positions, ")
           << positions.size() - proven << " not proven, " << disagreed << " disagree, "
           << static_cast<int64_t>(seconds) << " s\n";
    // Positions that were not proven do not change the status, even if that is all of them.
    return disagreed > 0 ? 1 : 0;
}

} // namespace grubix::tools
