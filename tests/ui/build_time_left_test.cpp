// Guards the time left that the table build's progress dialog shows. Reports of a build of the
// layers 6 to 10, eight a layer, are replayed on a clock where each layer takes its positions
// to the power 1.3 (a layer's time grows faster than its positions, as on the full build):
// once two layers are finished the estimate is the time that is really left, and after the
// first one it is nearer to it than the share of positions done promises. The reports are
// made here, not taken from a real build, whose reports come by the clock and so vary in number.

#include <gtest/gtest.h>

#include <cmath>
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

} // namespace
} // namespace grubix::testing
