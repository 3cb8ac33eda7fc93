#include "analysis_tool/bench.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "analysis_tool/random_positions.h"
#include "analysis_tool/whole_process.h"
#include "engine/rules/game_end.h"
#include "engine/rules/game_state.h"
#include "engine/search/search.h"
#include "engine/text/text_fields.h"

namespace grubix::tools {
namespace {

constexpr int32_t kFastRuns = 5;

struct Timed {
    double seconds = 0;
    int64_t positions = 0;
    std::array<int32_t, 7> ratings{};
};

using SearchFunction = int32_t (*)(GameState&, const RootStepHook&, int64_t&);

Timed RunOne(GameState game, int32_t depth, SearchFunction search) {
    SearchSetUp(game, depth);
    int64_t positions = 0;
    const auto start = std::chrono::steady_clock::now();
    search(
        game, [](int32_t) {}, positions);
    const auto stop = std::chrono::steady_clock::now();
    return {std::chrono::duration<double>(stop - start).count(), positions, game.RootScore};
}

// A fast search takes milliseconds, so one unlucky scheduling slice would distort it: it runs
// several times, each from an empty table (clearing is not timed), and the median counts.
Timed FastMedian(const GameState& game, int32_t depth) {
    std::array<Timed, kFastRuns> runs;
    for (Timed& run : runs) {
        ClearSearchMemory();
        run = RunOne(game, depth, Search);
    }
    std::sort(runs.begin(), runs.end(),
              [](const Timed& a, const Timed& b) { return a.seconds < b.seconds; });
    return runs[kFastRuns / 2];
}

std::string Format(const char* pattern, double a, double b = 0, double c = 0, double d = 0,
                   double e = 0) {
    char text[160];
    std::snprintf(text, sizeof text, pattern, a, b, c, d, e);
    return text;
}

double PerSecond(double count, double seconds) {
    return seconds > 0 ? count / seconds : 0;
}

// The window processes its messages only in the root-step hook, so the longest stretch between
// two hook calls (or from the start to the first) is how long the window can stay unanswered.
double LongestRootStepSeconds(GameState game, int32_t depth) {
    ClearSearchMemory();
    SearchSetUp(game, depth);
    auto last = std::chrono::steady_clock::now();
    double longest = 0;
    Search(game, [&](int32_t) {
        const auto now = std::chrono::steady_clock::now();
        longest = std::max(longest, std::chrono::duration<double>(now - last).count());
        last = now;
    });
    return longest;
}

void ReportResponsiveness(const std::vector<GameState>& positions, std::ostream& output) {
    constexpr int32_t kTopLevel = 10;
    GameState start;
    SetStartingPosition(start);
    const double atStart = LongestRootStepSeconds(start, kTopLevel);
    double longest = 0;
    for (const GameState& position : positions)
        longest = std::max(longest, LongestRootStepSeconds(position, kTopLevel));
    output << Format("longest time between two root steps at level %.0f: %.2f ms on the starting "
                     "position, %.2f ms over the %.0f positions\n",
                     kTopLevel, atStart * 1000, longest * 1000,
                     static_cast<double>(positions.size()));
}

std::string SearchRequest(const GameState& game, int32_t depth) {
    std::string request = "search ";
    request += std::to_string(depth);
    request += game.MoverOffset == 0 ? " R" : " B";
    for (const int32_t slot : game.Board) {
        request += ' ';
        request += std::to_string(slot);
    }
    return request;
}

// The same searches answered by `grubix-engine analyse` in a process of its own, timed from
// its start to its last answer (median of kFastRuns processes, for the same reason as the
// fast search's median), against the plain minimax's time for them. Returns false when a
// process failed or answered differently.
bool ReportWholeProcess(const std::vector<GameState>& positions, int32_t depth,
                        const std::vector<std::array<int32_t, 7>>& ratings, double referenceSeconds,
                        std::ostream& output) {
    std::vector<std::string> requests;
    for (const GameState& position : positions)
        requests.push_back(SearchRequest(position, depth));
    std::vector<double> seconds;
    double peakMiB = 0;
    for (int32_t run = 0; run < kFastRuns; ++run) {
        const ProcessFigures figures = MeasureAnalyse(requests);
        if (!figures.error.empty()) {
            output << "whole process: " << figures.error << "\n";
            return false;
        }
        for (size_t i = 0; i < ratings.size(); ++i) {
            if (figures.answers[i] == Joined(std::span(ratings[i]).subspan(1))) continue;
            output << "whole process: the answer to search " << i + 1 << " differs\n";
            return false;
        }
        seconds.push_back(figures.seconds);
        peakMiB = std::max(peakMiB, figures.peakMiB);
    }
    std::sort(seconds.begin(), seconds.end());
    const double median = seconds[seconds.size() / 2];
    output << Format("whole process (grubix-engine analyse, the %.0f searches, median of %.0f "
                     "runs): %.3f s\n",
                     static_cast<double>(positions.size()), kFastRuns, median)
           << Format("  from start to last answer, peak resident memory %.1f MiB; the plain "
                     "minimax needs %.0f times as long\n",
                     peakMiB, median > 0 ? referenceSeconds / median : 0);
    return true;
}

} // namespace

int RunBench(const BenchOptions& options, std::ostream& output) {
    const std::vector<GameState> positions =
        RandomMidGamePositions(options.positions, options.seed);
    output << "bench: depth " << options.depth << ", " << options.positions
           << " random mid-game positions, seed " << options.seed << "\n"
           << "(fast: median of " << kFastRuns << " runs from an empty table; reference: one run)\n"
           << "  #  side   fast s     fast pos/s   reference s   reference pos/s    ratio\n";
    std::vector<double> ratios;
    Timed fastTotal;
    Timed referenceTotal;
    int disagreements = 0;
    std::vector<std::array<int32_t, 7>> referenceRatings;
    for (size_t i = 0; i < positions.size(); ++i) {
        const Timed fast = FastMedian(positions[i], options.depth);
        const Timed reference = RunOne(positions[i], options.depth, ReferenceSearch);
        referenceRatings.push_back(reference.ratings);
        const double ratio = fast.seconds > 0 ? reference.seconds / fast.seconds : 0;
        ratios.push_back(ratio);
        fastTotal.seconds += fast.seconds;
        fastTotal.positions += fast.positions;
        referenceTotal.seconds += reference.seconds;
        referenceTotal.positions += reference.positions;
        char index[48];
        std::snprintf(index, sizeof index, "%3zu  %-5s", i + 1,
                      SideName(positions[i].MoverOffset).c_str());
        output << index
               << Format("%8.4f  %12.0f  %12.4f  %16.0f  %8.1f", fast.seconds,
                         PerSecond(fast.positions, fast.seconds), reference.seconds,
                         PerSecond(reference.positions, reference.seconds), ratio);
        if (fast.ratings != reference.ratings) {
            ++disagreements;
            output << "  DISAGREE:";
            for (int32_t k = 1; k <= 6; ++k)
                output << ' ' << fast.ratings[k] << '/' << reference.ratings[k];
        }
        output << "\n";
    }
    std::sort(ratios.begin(), ratios.end());
    const size_t n = ratios.size();
    const double median =
        n == 0 ? 0 : (n % 2 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2);
    const double count = static_cast<double>(n);
    output << Format("fast:      %.3f s in all, %.1f searches/s, %.0f positions/s\n",
                     fastTotal.seconds, PerSecond(count, fastTotal.seconds),
                     PerSecond(fastTotal.positions, fastTotal.seconds))
           << Format("reference: %.3f s in all, %.2f searches/s, %.0f positions/s\n",
                     referenceTotal.seconds, PerSecond(count, referenceTotal.seconds),
                     PerSecond(referenceTotal.positions, referenceTotal.seconds))
           << Format("median ratio reference/fast: %.1f (lowest %.1f, highest %.1f)\n", median,
                     n ? ratios.front() : 0, n ? ratios.back() : 0);
    ReportResponsiveness(positions, output);
    if (!ReportWholeProcess(positions, options.depth, referenceRatings, referenceTotal.seconds,
                            output))
        ++disagreements;
    if (disagreements != 0) {
        output << disagreements << " position(s) with differing ratings\n";
        return 1;
    }
    output << "all ratings agree\n";
    return 0;
}

} // namespace grubix::tools
