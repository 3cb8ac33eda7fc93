#pragma once
// The even layers of EvenLayerTable built by every rank of MPI_COMM_WORLD together, into the
// same file as BuildEvenLayers writes, byte for byte. Layer after layer: the ranks solve it
// (LayerSolver), each writes its range at its offset of FILE.part (MPI-IO), rank 0 adds the
// checksum and the header that records the layer as finished, and every rank then maps the
// finished layers read-only from that file for the captures into them. FILE.part is the
// single-process build's: either build goes on from the other's last finished layer. At the
// end rank 0 turns FILE.part into FILE.
//
// Every rank has to see FILE.part at the same path (one machine, or a shared file system).

#include <cstdint>
#include <functional>
#include <string>

namespace grubix {
class EndgameTable;
}

namespace grubix::mpi {

struct LayerReport {
    int32_t beans = 0;
    uint64_t positions = 0;
    double seconds = 0;
    double processorSeconds = 0; // of all ranks together, in this layer
    uint64_t rounds = 0;
    uint64_t peakKiB = 0;   // the largest ru_maxrss of any rank so far
    uint64_t bytesSent = 0; // by all ranks, in this layer
};

struct RankReport {
    double processorSeconds = 0; // in this run
    uint64_t peakKiB = 0;
    uint64_t bytesSent = 0;
    uint64_t messagesSent = 0;
    uint64_t looked = 0; // positions looked at again, over all layers of this run
};

struct DistributedBuildCalls {
    // On rank 0: the layers to build, after the last finished one taken over (or -1).
    std::function<void(int32_t first, int32_t resumedAfter)> started;
    // On rank 0, after each layer.
    std::function<void(const LayerReport&)> layerFinished;
    // On rank 0 at the end, one per rank in rank order.
    std::function<void(int32_t rank, const RankReport&)> rankFinished;
};

// Collective. True when FILE was written; false with `problem` set (on every rank) when the
// file cannot be written.
bool BuildEvenLayersOnRanks(const EndgameTable& table, int32_t maxBeans, const std::string& path,
                            const DistributedBuildCalls& calls, std::string& problem);

} // namespace grubix::mpi
