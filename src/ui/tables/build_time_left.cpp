#include "ui/tables/build_time_left.h"

#include <algorithm>
#include <cmath>

#include "engine/tables/even_layer_table.h"
#include "engine/tables/pit_ranks.h"

namespace grubix {

namespace {

// A layer's own pace counts once this much of it is done: before, a few reports from its
// start say little.
constexpr double kFirstPace = 0.02;
// The fitted power stays within what a build can plausibly show.
constexpr double kLeastGrowth = 1.0;
constexpr double kMostGrowth = 2.0;

double Positions(int32_t beans) {
    return static_cast<double>(LayerSize(beans));
}

} // namespace

BuildTimeLeft::BuildTimeLeft(int32_t firstLayer, int32_t topLayer)
    : firstLayer_(firstLayer), topLayer_(topLayer) {}

double BuildTimeLeft::Growth() const {
    if (finished_.size() < 2) return kMeasuredGrowth;
    // Least squares on the logarithms of the finished layers.
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const Finished& layer : finished_) {
        const double x = std::log(layer.positions);
        const double y = std::log(std::max(layer.seconds, 1e-3));
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    const auto n = static_cast<double>(finished_.size());
    const double spread = n * sxx - sx * sx;
    if (spread <= 0) return kMeasuredGrowth;
    return std::clamp((n * sxy - sx * sy) / spread, kLeastGrowth, kMostGrowth);
}

std::optional<double> BuildTimeLeft::Report(int32_t beans, uint64_t positionsDone, double seconds) {
    if (beans < firstLayer_ || beans > topLayer_) return std::nullopt;
    if (current_ < 0) current_ = beans;
    // A layer left without its last report counts as finished at the next one's time.
    for (; current_ < beans; current_ += 2) {
        finished_.push_back({Positions(current_), seconds - layerStarted_});
        layerStarted_ = seconds;
    }
    const double size = Positions(beans);
    const double inLayer =
        static_cast<double>(positionsDone - EvenLayerTable::LayerOffset(firstLayer_, beans));
    const double fraction = std::clamp(inLayer / size, 0.0, 1.0);
    const double elapsed = seconds - layerStarted_;
    if (fraction >= 1.0) {
        finished_.push_back({size, elapsed});
        layerStarted_ = seconds;
        current_ = beans + 2;
    }
    const double growth = Growth();
    double layerTime = 0;
    if (fraction >= 1.0) {
        layerTime = elapsed;
    } else {
        const std::optional<double> predicted =
            finished_.empty()
                ? std::nullopt
                : std::optional<double>(finished_.back().seconds *
                                        std::pow(size / finished_.back().positions, growth));
        const std::optional<double> paced =
            fraction >= kFirstPace ? std::optional<double>(elapsed / fraction) : std::nullopt;
        if (predicted && paced)
            layerTime = fraction * *paced + (1 - fraction) * *predicted;
        else if (predicted || paced)
            layerTime = predicted ? *predicted : *paced;
        else
            return std::nullopt;
        layerTime = std::max(layerTime, elapsed);
    }
    double left = fraction >= 1.0 ? 0 : layerTime - elapsed;
    for (int32_t later = beans + 2; later <= topLayer_; later += 2)
        left += layerTime * std::pow(Positions(later) / size, growth);
    return left;
}

} // namespace grubix
