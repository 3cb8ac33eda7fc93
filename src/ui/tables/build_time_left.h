#pragma once
// The time a build of the even layers still needs, from what this run has measured. A layer
// takes longer per position than the one below it (more moves a position, and fewer of its
// parents' values in the caches), so the share of positions done, taken alone, promises too
// little and its estimate rises all along the build. Here each layer's time is taken to grow
// with its positions raised to a power: the power fitted to the layers this run has finished
// (from two on), else the one the full build measured; the time of the layer under way comes
// from the last finished layer, and more and more from its own pace as it goes on.
//
// Within a layer the builder's count does not go at an even pace (its passes differ, and the
// count of the later looks may reach the layer's end before the layer does, or never reach
// it), but every layer goes the same way. So the pace of the layer under way is read against
// the last finished layer's: when the count reached the same point there, and what share of
// that layer's time had gone by then.

#include <cstdint>
#include <optional>
#include <vector>

namespace grubix {

class BuildTimeLeft {
  public:
    // How a layer's time grows with its positions on the full build (11 s, 32 s, 101 s and
    // 189 s for 35, 85, 194 and 417 million positions).
    static constexpr double kMeasuredGrowth = 1.15;
    // The full build's last layer: 24 beans in 188.5 s on 2 cores.
    static constexpr int32_t kMeasuredLayer = 24;
    static constexpr double kMeasuredLayerSeconds = 188.5;
    static constexpr int32_t kMeasuredCores = 2;

    // The file's layers: firstLayer, firstLayer + 2, … topLayer.
    BuildTimeLeft(int32_t firstLayer, int32_t topLayer);

    // A report of the builder (the layer under way or just finished, the positions of the file
    // done) `seconds` after this run started. Gives the seconds left, or none while nothing
    // has been measured yet. A layer counts as finished when a later one reports.
    std::optional<double> Report(int32_t beans, uint64_t positionsDone, double seconds);
    // The build ended `seconds` after this run started, with the layer under way.
    void Ended(double seconds);

    // The power fitted so far.
    double Growth() const;

    // The seconds the layers from..to (even) take on this machine, from the last layer this
    // run finished; none before it finished one.
    std::optional<double> Measured(int32_t from, int32_t to) const;
    // The same from the full build's figures (its last layer on kMeasuredCores cores), for
    // `cores` cores: a rougher estimate, for a machine that has built nothing yet.
    static double Documented(int32_t from, int32_t to, int32_t cores);

  private:
    struct Finished {
        double positions;
        double seconds;
    };
    // Where a layer's count stood (its share of the layer's positions) and when: the seconds
    // since the layer began, or for a finished layer the share of its time.
    struct Point {
        double count;
        double time;
    };

    // The seconds of the layers from..to when a layer of `positions` positions takes `seconds`.
    static double Scaled(int32_t from, int32_t to, double positions, double seconds, double growth);
    void FinishLayer(double seconds);
    // The share of its time the last finished layer had taken when its count reached `count`.
    double ShareAt(double count) const;

    int32_t firstLayer_;
    int32_t topLayer_;
    int32_t current_ = -1; // the layer under way
    double layerStarted_ = 0;
    std::vector<Finished> finished_; // in this run, bottom up
    std::vector<Point> underWay_;    // each first report of a higher count
    std::vector<Point> lastWay_;     // the last finished layer's, by the share of its time
};

} // namespace grubix
