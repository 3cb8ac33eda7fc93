/*
 * Loads a finished file of even layers and answers lookups straight from its read-only mapping.
 * Load checks the header, then the size, then the values, and builds a table only when all of them
 * pass. A lookup adds the position's rank to the start of its layer, so the order of the values in
 * the file must match PitRanks.
 */
#include "engine/tables/even_layer_table.h"

#include <cstring>

#include "engine/tables/pit_ranks.h"
#include "engine/tables/table_file.h"

namespace grubix {

// Sums the sizes of the even layers before `beans`. From first layer 2, layer 6 starts at 78 +
// 1365 = 1443, the sizes of layers 2 and 4.
uint64_t EvenLayerTable::LayerOffset(int32_t firstBeans, int32_t beans) {
    uint64_t offset = 0;
    for (int32_t layer = firstBeans; layer < beans; layer += 2)
        offset += LayerSize(layer);
    return offset;
}

bool EvenLayerTable::ValidLayers(int32_t firstBeans, int32_t maxBeans) {
    return firstBeans > 0 && firstBeans % 2 == 0 && maxBeans % 2 == 0 && firstBeans <= maxBeans &&
           maxBeans <= kMaxSupportedBeans;
}

EvenLayerTable::EvenLayerTable(int32_t firstBeans, int32_t maxBeans,
                               std::shared_ptr<const void> storage, const int8_t* values,
                               uint64_t count, uint64_t mappedBytes)
    : firstBeans_(firstBeans), maxBeans_(maxBeans), storage_(std::move(storage)), values_(values),
      count_(count), mappedBytes_(mappedBytes) {
    // Entries for other bean counts stay 0, which is also the first layer's real offset, so
    // LayerValues has to test the range itself.
    for (int32_t beans = firstBeans; beans <= maxBeans; beans += 2)
        layerOffset_[beans] = LayerOffset(firstBeans, beans);
}

// `beans` must be the sum of `pits`: Rank does not check it, and a wrong sum would give another
// position's value or an index outside the table.
std::optional<int32_t> EvenLayerTable::Lookup(const SidePits& pits, int32_t beans) const {
    const int8_t* layer = LayerValues(beans);
    if (layer == nullptr) return std::nullopt;
    return layer[PitRanks::Get().Rank(pits, beans)];
}

const int8_t* EvenLayerTable::LayerValues(int32_t beans) const {
    if (beans < firstBeans_ || beans > maxBeans_ || beans % 2 != 0) return nullptr;
    return values_ + layerOffset_[beans];
}

void EvenLayerTable::ReleasePages() const {
    ReleaseMappedPages(storage_.get(), mappedBytes_);
}

std::optional<EvenLayerTable> EvenLayerTable::Load(const std::string& path, std::string* problem) {
    return Load(path, problem, TableCheck{});
}

std::optional<EvenLayerTable> EvenLayerTable::Load(const std::string& path, std::string* problem,
                                                   const TableCheck& check) {
    // Writes `problem` only on refusal; after a successful load it holds what it held before.
    const auto refuse = [&](const std::string& reason) -> std::optional<EvenLayerTable> {
        if (problem != nullptr) *problem = reason;
        return std::nullopt;
    };
    TableFile file;
    std::string openProblem;
    if (!file.Open(path, openProblem)) return refuse(openProblem);
    Header header{};
    if (!file.ReadHeader(&header, sizeof header)) return refuse("truncated header");
    if (std::memcmp(header.magic, kPartMagic, sizeof kPartMagic) == 0)
        return refuse("an unfinished build");
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0)
        return refuse("not an even-layer table file");
    if (header.version != kVersion) return refuse("other version");
    const int32_t first = static_cast<int32_t>(header.firstBeans);
    const int32_t last = static_cast<int32_t>(header.maxBeans);
    // The unsigned bounds come first because the casts above could make a huge field negative.
    // PositionsOf runs only for valid layers, and the matched count keeps the size sums below from
    // overflowing.
    if (header.firstBeans > 64 || header.maxBeans > 64 || !ValidLayers(first, last) ||
        header.count != PositionsOf(first, last))
        return refuse("bad size in header");
    if (file.Size() < sizeof header + header.count) return refuse("truncated");
    if (file.Size() > sizeof header + header.count) return refuse("longer than its header says");
    std::shared_ptr<const void> mapping = file.Map();
    if (!mapping) return refuse("not enough memory");
    const int8_t* values = static_cast<const int8_t*>(mapping.get()) + sizeof header;
    if (const char* reason =
            CheckFileValues(file, values, header.count, header.checksum, last, check))
        return refuse(reason);
    // The mapping outlives the descriptor that `file` closes on return, and the table's share of
    // it keeps `values` valid.
    return EvenLayerTable(first, last, std::move(mapping), values, header.count, file.Size());
}

} // namespace grubix
