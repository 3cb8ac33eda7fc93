#pragma once
// The even layers of the endgame tables above the shipped file: the exact value of every
// position with an even number of beans from FirstBeans() to MaxBeans() (at most 30) in the
// pits, in the same sense and rank order as EndgameTable, one signed byte per position.
// Games reach only even layers (every capture takes 2, 4 or 6 beans a pit), so the odd ones
// are left out: 730 million positions up to 24 beans instead of 1.4 billion.
//
// The file: a header (its own magic, so that it is never taken for the other file, version,
// MaxBeans, number of values, checksum, FirstBeans) and the values, layer after layer. The
// same rules as for the other file: a short, long, foreign or damaged file is refused, and a
// loaded one is mapped read-only. EvenLayerBuilder writes it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/rules/side_pits.h"
#include "engine/tables/pit_ranks.h"

namespace grubix {

struct TableCheck;

class EvenLayerTable {
  public:
    static constexpr uint32_t kVersion = 1;
    static constexpr int32_t kMaxSupportedBeans = PitRanks::kMaxBeans;

    // The file's header; a build in progress writes kPartMagic with the layers finished so
    // far (MaxBeans, count and checksum of those).
    struct Header {
        char magic[8];
        uint32_t version;
        uint32_t maxBeans;
        uint64_t count;
        uint64_t checksum;
        uint32_t firstBeans;
        uint32_t reserved;
    };
    static constexpr char kMagic[8] = {'G', 'R', 'U', 'B', 'I', 'X', 'E', 'V'};
    static constexpr char kPartMagic[8] = {'G', 'R', 'U', 'B', 'I', 'X', 'E', 'P'};

    // Reads a file; empty when it is missing, truncated, of another kind or version, or
    // corrupted. `problem` (if given) receives the reason.
    static std::optional<EvenLayerTable> Load(const std::string& path,
                                              std::string* problem = nullptr);
    // The same, reading the values through only as `check` says.
    static std::optional<EvenLayerTable> Load(const std::string& path, std::string* problem,
                                              const TableCheck& check);

    int32_t FirstBeans() const { return firstBeans_; }
    int32_t MaxBeans() const { return maxBeans_; }
    uint64_t Size() const { return count_; }

    // The value of pits holding `beans` beans, or empty when that is not one of the layers.
    std::optional<int32_t> Lookup(const SidePits& pits, int32_t beans) const;
    // The values of the layer of `beans` beans in rank order, or null when it is not one of
    // the layers.
    const int8_t* LayerValues(int32_t beans) const;
    // Lets go of the pages of the file that lookups read in (see EndgameTable::ReleasePages).
    void ReleasePages() const;

    // Where the layer of `beans` beans starts in a file whose first layer is `firstBeans`.
    static uint64_t LayerOffset(int32_t firstBeans, int32_t beans);
    // Positions in the even layers firstBeans..maxBeans.
    static uint64_t PositionsOf(int32_t firstBeans, int32_t maxBeans) {
        return LayerOffset(firstBeans, maxBeans + 2);
    }
    // Whether firstBeans..maxBeans are even layers a file can hold.
    static bool ValidLayers(int32_t firstBeans, int32_t maxBeans);

  private:
    EvenLayerTable(int32_t firstBeans, int32_t maxBeans, std::shared_ptr<const void> storage,
                   const int8_t* values, uint64_t count, uint64_t mappedBytes);

    int32_t firstBeans_ = 0;
    int32_t maxBeans_ = 0;
    std::shared_ptr<const void> storage_; // the file's mapping
    const int8_t* values_ = nullptr;
    uint64_t count_ = 0;
    uint64_t mappedBytes_ = 0;
    uint64_t layerOffset_[kMaxSupportedBeans + 1] = {};
};

} // namespace grubix
