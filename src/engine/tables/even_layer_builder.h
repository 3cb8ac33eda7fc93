#pragma once
// Builds the file of EvenLayerTable: the even layers above a table's MaxBeans() up to a given
// count, on every core. Each layer is solved like one of EndgameTable's (wins and losses
// raised to their fixpoint, position by position as EvenLayerFixpoint does), but in place of
// the list of moves within the layer, which would not fit in memory for 24 beans, a position
// whose value changes marks its parents (found by playing the moves backwards) to be looked
// at again. Working memory per layer: one byte a position and two bits besides its values;
// the finished layers stay in memory for the captures into them (about 1.2 GiB in all for 24
// beans, 9.7 GiB for 30).
//
// The build goes into FILE.part, where each finished layer is kept and recorded in the
// header (EvenLayerPartFile); a build that was stopped or cut short goes on from the last
// finished layer. At the end FILE.part becomes FILE. A build that finds every layer finished
// reports that once (the whole file done) and only writes FILE.

#include <cstdint>
#include <functional>
#include <string>

namespace grubix {

class EndgameTable;

struct EvenBuildProgress {
    int32_t beans = 0;          // the layer under way (or just finished)
    uint64_t positionsDone = 0; // positions of the file done, the layer under way in part
    uint64_t positions = 0;     // positions of the whole file
    double runFraction = 0;     // how much of what this run has to do is done (0..1)
    int32_t resumedAfter = -1;  // the last layer taken over from FILE.part, or -1
    bool layerFinished = false;
    double layerSeconds = 0; // when layerFinished: the time the layer took
};

struct EvenBuildOptions {
    int32_t threads = 0; // < 1: one per core
    // Called about four times a second and at the end of each layer; false stops the build
    // (the finished layers stay in FILE.part).
    std::function<bool(const EvenBuildProgress&)> progress;
};

enum class EvenBuildOutcome { kBuilt, kStopped, kFailed };

// The first layer a file built on `table` starts with: the first even count above its
// MaxBeans().
int32_t FirstEvenLayerAbove(const EndgameTable& table);

// The memory a build of the layers firstBeans..maxBeans holds at its peak, besides the table
// it starts from: the values of every layer and the working state of the last one.
uint64_t EvenBuildPeakBytes(int32_t firstBeans, int32_t maxBeans);

// Builds the even layers FirstEvenLayerAbove(table)..maxBeans into `path`. kFailed with
// `problem` set when maxBeans is not such a layer (even, at most 30) or the file cannot be
// written (with the system's reason) or a thread cannot be started.
EvenBuildOutcome BuildEvenLayers(const EndgameTable& table, int32_t maxBeans,
                                 const std::string& path, const EvenBuildOptions& options,
                                 std::string* problem = nullptr);

} // namespace grubix
