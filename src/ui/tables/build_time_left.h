#pragma once
// The time a build of the even layers still needs, from what this run has measured. A layer
// takes longer per position than the one below it (more moves a position, and fewer of its
// parents' values in the caches), so the share of positions done, taken alone, promises too
// little and its estimate rises all along the build. Here each layer's time is taken to grow
// with its positions raised to a power: the power fitted to the layers this run has finished
// (from two on), else the one the full build measured; the time of the layer under way comes
// from the last finished layer, and more and more from its own pace as it goes on.

#include <cstdint>
#include <optional>
#include <vector>

namespace grubix {

class BuildTimeLeft {
  public:
    // How a layer's time grows with its positions on the full build (11 s, 32 s, 101 s and
    // 189 s for 35, 85, 194 and 417 million positions).
    static constexpr double kMeasuredGrowth = 1.15;

    // The file's layers: firstLayer, firstLayer + 2, … topLayer.
    BuildTimeLeft(int32_t firstLayer, int32_t topLayer);

    // A report of the builder (the layer under way or just finished, the positions of the file
    // done) `seconds` after this run started. Gives the seconds left, or none while nothing
    // has been measured yet.
    std::optional<double> Report(int32_t beans, uint64_t positionsDone, double seconds);

    // The power fitted so far.
    double Growth() const;

  private:
    struct Finished {
        double positions;
        double seconds;
    };

    int32_t firstLayer_;
    int32_t topLayer_;
    int32_t current_ = -1; // the layer under way
    double layerStarted_ = 0;
    std::vector<Finished> finished_; // in this run, bottom up
};

} // namespace grubix
