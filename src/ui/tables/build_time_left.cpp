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

double BuildTimeLeft::Scaled(int32_t from, int32_t to, double positions, double seconds,
                             double growth) {
    double total = 0;
    for (int32_t beans = from; beans <= to; beans += 2)
        total += seconds * std::pow(Positions(beans) / positions, growth);
    return total;
}

std::optional<double> BuildTimeLeft::Measured(int32_t from, int32_t to) const {
    if (finished_.empty()) return std::nullopt;
    return Scaled(from, to, finished_.back().positions, finished_.back().seconds, Growth());
}

double BuildTimeLeft::Documented(int32_t from, int32_t to, int32_t cores) {
    const double seconds =
        kMeasuredLayerSeconds * kMeasuredCores / static_cast<double>(std::max(cores, 1));
    return Scaled(from, to, Positions(kMeasuredLayer), seconds, kMeasuredGrowth);
}

void BuildTimeLeft::FinishLayer(double seconds) {
    const double took = seconds - layerStarted_;
    finished_.push_back({Positions(current_), took});
    if (took > 0) {
        lastWay_.clear();
        for (const Point& point : underWay_)
            lastWay_.push_back({point.count, point.time / took});
        lastWay_.push_back({1.0, 1.0});
    }
    underWay_.clear();
    layerStarted_ = seconds;
    current_ += 2;
}

void BuildTimeLeft::Ended(double seconds) {
    if (current_ < firstLayer_ || current_ > topLayer_) return;
    FinishLayer(seconds);
}

double BuildTimeLeft::ShareAt(double count) const {
    Point before{0, 0};
    for (const Point& point : lastWay_) {
        if (point.count >= count) {
            if (point.count <= before.count) return point.time;
            return before.time + (point.time - before.time) * (count - before.count) /
                                     (point.count - before.count);
        }
        before = point;
    }
    return 1.0;
}

std::optional<double> BuildTimeLeft::Report(int32_t beans, uint64_t positionsDone, double seconds) {
    if (beans < firstLayer_ || beans > topLayer_) return std::nullopt;
    if (current_ < 0) current_ = beans;
    // A layer is finished when the next one reports: the builder's count of a layer can reach
    // its end while the layer still runs, and such reports are not each a layer of their own.
    while (current_ < beans)
        FinishLayer(seconds);
    const double size = Positions(beans);
    const double inLayer =
        static_cast<double>(positionsDone - EvenLayerTable::LayerOffset(firstLayer_, beans));
    const double count = std::clamp(inLayer / size, 0.0, 1.0);
    const double elapsed = seconds - layerStarted_;
    if (underWay_.empty() || count > underWay_.back().count) underWay_.push_back({count, elapsed});
    // How far the layer is, and the seconds it took to get there: by the last finished
    // layer's way when there is one (where the count stands still, from when it got there),
    // else by the count alone.
    const bool byLastWay = !lastWay_.empty();
    const double share = byLastWay ? ShareAt(count) : count;
    const double reached = byLastWay ? underWay_.back().time : elapsed;
    const double growth = Growth();
    const std::optional<double> predicted =
        finished_.empty()
            ? std::nullopt
            : std::optional<double>(finished_.back().seconds *
                                    std::pow(size / finished_.back().positions, growth));
    const std::optional<double> paced =
        share >= kFirstPace ? std::optional<double>(reached / share) : std::nullopt;
    double layerTime = 0;
    if (predicted && paced)
        layerTime = share * *paced + (1 - share) * *predicted;
    else if (predicted || paced)
        layerTime = predicted ? *predicted : *paced;
    else
        return std::nullopt;
    layerTime = std::max(layerTime, elapsed);
    double left = layerTime - elapsed;
    for (int32_t later = beans + 2; later <= topLayer_; later += 2)
        left += layerTime * std::pow(Positions(later) / size, growth);
    return left;
}

} // namespace grubix
