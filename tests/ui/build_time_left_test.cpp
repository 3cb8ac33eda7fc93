// Guards the time left that the table build's progress dialog shows. Reports of a build of the
// layers 6 to 10, eight a layer, are replayed on a clock where each layer takes its positions
// to the power 1.3 (a layer's time grows faster than its positions, as on the full build):
// once two layers are finished the estimate is the time that is really left, and after the
// first one it is nearer to it than the share of positions done promises. The reports are
// made here, not taken from a real build, whose reports come by the clock and so vary in number.
// The same for the files of 26 to 30 beans (layers of up to 3.2 billion positions), where the
// builder's count goes at an uneven pace within each layer as it does in a real build.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/tables/even_layer_table.h"
#include "engine/tables/pit_ranks.h"
#include "ui/tables/build_time_left.h"

namespace grubix::testing {
namespace {

constexpr double kGrowth = 1.3;
constexpr double kMicrosecondsPerPosition = 1;

struct Report {
    int32_t beans;
    uint64_t positionsDone;
};

constexpr int32_t kReportsPerLayer = 8;

std::vector<Report> LayerReports() {
    std::vector<Report> reports;
    for (int32_t beans = 6; beans <= 10; beans += 2)
        for (int32_t k = 0; k <= kReportsPerLayer; ++k)
            reports.push_back(
                {beans, EvenLayerTable::LayerOffset(6, beans) +
                            LayerSize(beans) * static_cast<uint64_t>(k) / kReportsPerLayer});
    return reports;
}

// The time a layer takes on the test's clock.
double LayerSeconds(int32_t beans) {
    return kMicrosecondsPerPosition * 1e-6 *
           std::pow(static_cast<double>(LayerSize(beans)), kGrowth);
}

TEST(BuildTimeLeft, FollowsTheLayersMeasuredGrowth) {
    const std::vector<Report> reports = LayerReports();
    ASSERT_GT(reports.size(), 6u);
    double total = 0;
    for (int32_t beans = 6; beans <= 10; beans += 2)
        total += LayerSeconds(beans);
    const double positions = static_cast<double>(EvenLayerTable::PositionsOf(6, 10));

    BuildTimeLeft estimate(6, 10);
    int32_t checked = 0;
    for (const Report& report : reports) {
        // The clock: the layers below in full, the one under way by its share done.
        double seconds = 0;
        for (int32_t beans = 6; beans < report.beans; beans += 2)
            seconds += LayerSeconds(beans);
        const double inLayer = static_cast<double>(report.positionsDone -
                                                   EvenLayerTable::LayerOffset(6, report.beans)) /
                               static_cast<double>(LayerSize(report.beans));
        seconds += inLayer * LayerSeconds(report.beans);
        const double truth = total - seconds;
        const std::optional<double> left =
            estimate.Report(report.beans, report.positionsDone, seconds);
        if (report.beans == 6 && inLayer < 0.02) continue; // nothing measured yet
        ASSERT_TRUE(left.has_value()) << report.beans << " " << report.positionsDone;
        EXPECT_GE(*left, 0);
        // What the share of positions done alone would promise.
        const double share = static_cast<double>(report.positionsDone) / positions;
        const double byShare = seconds * (1 - share) / share;
        if (report.beans >= 8 && truth > 0) {
            EXPECT_LT(std::abs(*left - truth), std::abs(byShare - truth))
                << "layer " << report.beans << ", " << seconds << " s: " << *left << " s left, "
                << truth << " s in truth";
        }
        if (report.beans == 10) {
            EXPECT_NEAR(*left, truth, 0.05 * total) << "at " << seconds << " s";
            EXPECT_NEAR(estimate.Growth(), kGrowth, 0.01);
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

// Builds from 18 beans up to `top`, each layer's time its positions to the power `growth`, and
// within a layer the builder's count at each share of the layer's time given by `count`.
// Reports a hundred times a layer.
struct DeepBuild {
    const char* name;
    int32_t top;
    double growth;
    std::function<double(double)> count;
};

TEST(BuildTimeLeft, NeverRisesOnTheDeepFilesOnceTwoLayersAreMeasured) {
    const std::function<double(double)> even = [](double time) { return time; };
    // The later looks come to fewer than counted: the count is at its end at 80 % of the time.
    const std::function<double(double)> early = [](double time) {
        return std::min(1.0, time / 0.8);
    };
    // They come to more: the count reaches 80 % by the layer's end.
    const std::function<double(double)> late = [](double time) { return 0.8 * time; };
    // Three passes of a third of the count each, in 20, 30 and 50 % of the time.
    const std::function<double(double)> passes = [](double time) {
        if (time < 0.2) return time / 0.2 / 3;
        if (time < 0.5) return (1 + (time - 0.2) / 0.3) / 3;
        return (2 + (time - 0.5) / 0.5) / 3;
    };
    std::vector<DeepBuild> builds;
    for (const int32_t top : {26, 28, 30})
        for (const double growth : {1.05, 1.3})
            for (const auto& [name, count] : {std::pair{"even", even}, std::pair{"early", early},
                                              std::pair{"late", late}, std::pair{"passes", passes}})
                builds.push_back({name, top, growth, count});
    constexpr int32_t kFirst = 18;
    constexpr int32_t kReports = 100;
    for (const DeepBuild& build : builds) {
        SCOPED_TRACE(::testing::Message()
                     << build.name << ", up to " << build.top << " beans, growth " << build.growth);
        const auto layerSeconds = [&](int32_t beans) {
            return 1e-6 * std::pow(static_cast<double>(LayerSize(beans)), build.growth);
        };
        double total = 0;
        for (int32_t beans = kFirst; beans <= build.top; beans += 2)
            total += layerSeconds(beans);
        BuildTimeLeft estimate(kFirst, build.top);
        double started = 0; // the layer's start on the clock
        double lowest = total;
        int32_t checked = 0;
        // The first report that rose or strayed, if any.
        std::string rose, strayed;
        for (int32_t beans = kFirst; beans <= build.top; beans += 2) {
            for (int32_t k = 0; k <= kReports; ++k) {
                const double time = static_cast<double>(k) / kReports;
                const double seconds = started + time * layerSeconds(beans);
                const auto done = static_cast<uint64_t>(static_cast<double>(LayerSize(beans)) *
                                                        build.count(time));
                const std::optional<double> left = estimate.Report(
                    beans, EvenLayerTable::LayerOffset(kFirst, beans) + done, seconds);
                if (beans < kFirst + 4) continue; // two layers to measure first
                ASSERT_TRUE(left.has_value());
                const std::string where = "layer " + std::to_string(beans) + " at " +
                                          std::to_string(time) +
                                          " of it: " + std::to_string(*left) + " s left";
                if (rose.empty() && *left > lowest + 0.01 * total)
                    rose = where + ", " + std::to_string(lowest) + " s before";
                if (strayed.empty() && std::abs(*left - (total - seconds)) > 0.02 * total)
                    strayed = where + ", " + std::to_string(total - seconds) + " s in truth";
                lowest = std::min(lowest, *left);
                ++checked;
            }
            started += layerSeconds(beans);
        }
        EXPECT_EQ(rose, "") << "of " << total << " s";
        EXPECT_EQ(strayed, "") << "of " << total << " s";
        EXPECT_GT(checked, 0);
    }
}

} // namespace
} // namespace grubix::testing
