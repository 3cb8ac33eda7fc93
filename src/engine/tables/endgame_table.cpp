/*
 * Computes, stores and looks up how many beans the side to move gains over the other, for
 * positions with few beans. Build solves layer by layer, a layer being the arrangements of one
 * bean total, because a capture leads to a smaller layer and reads its finished values. Moves
 * without capture can form cycles, so LayerSolver repeats sweeps until nothing changes. The values
 * lie in one byte array, which Save writes behind a header and Load maps back; AttachEvenLayers
 * adds layers above it.
 */
#include "engine/tables/endgame_table.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/tables/even_layer_table.h"
#include "engine/tables/pit_ranks.h"
#include "engine/tables/table_file.h"

namespace grubix {
namespace {

constexpr int32_t kMaxBeans = EndgameTable::kMaxSupportedBeans;
constexpr char kMagic[8] = {'G', 'R', 'U', 'B', 'I', 'X', 'E', 'G'};

// Written to disk as it lies in memory, 32 bytes directly before the values, so changing a field's
// order or size changes the file format.
struct FileHeader {
    char magic[8];
    uint32_t version;
    uint32_t maxBeans;
    uint64_t count;
    uint64_t checksum;
};

const PitRanks& Ranks() {
    return PitRanks::Get();
}

// Layer 0 is the single empty position at index 0, layer 1 fills 1 to 12, and layer 2 starts at
// 13.
uint64_t LayerStart(int32_t beans) {
    return beans == 0 ? 0 : EndgameTable::PositionsUpTo(beans - 1);
}

// One layer: the fixpoint of "can force at least +t" (wins) and "is forced to at most -t"
// (losses), see the header. The moves that stay in the layer are listed once; a sweep then
// looks again only at positions one of whose successors changed since their last look.
class LayerSolver {
  public:
    LayerSolver(std::vector<int8_t>& values, int32_t beans)
        : values_(values), beans_(beans), start_(LayerStart(beans)), size_(LayerSize(beans)),
          wins_(size_), losses_(size_), exitWin_(size_), exitLoss_(size_), firstStay_(size_ + 1),
          changedBefore_(size_), changedNow_(size_) {}

    // Needs all smaller layers finished in values_. The bounds only rise and cannot pass the
    // layer's bean total, so the loop ends. The first sweep takes every position, because
    // ScoreCaptures marks none as changed.
    void Solve() {
        ScoreCaptures();
        bool all = true;
        while (Sweep(all))
            all = false;
        for (uint64_t i = 0; i < size_; ++i)
            values_[start_ + i] = static_cast<int8_t>(wins_[i] > 0     ? wins_[i]
                                                      : losses_[i] > 0 ? -losses_[i]
                                                                       : 0);
    }

  private:
    // Higher than any real loss, so the first capture or staying move replaces it through
    // std::min.
    static constexpr uint8_t kNoCapture = 255;

    // What the moves that capture (and leave the layer) are worth; where the others lead.
    void ScoreCaptures() {
        // Position i must be the arrangement of rank i, because the ranks kept in stays_ index the
        // same arrays as i.
        TablePits pits = FirstArrangement(beans_);
        TablePits child;
        stays_.reserve(size_ * 3);
        for (uint64_t i = 0; i < size_; ++i, NextArrangement(pits)) {
            firstStay_[i] = static_cast<uint32_t>(stays_.size());
            int32_t bestWin = 0;
            int32_t leastLoss = kNoCapture;
            bool anyMove = false;
            for (int32_t start = 0; start < kRowLength; ++start) {
                if (pits[start] == 0) continue;
                anyMove = true;
                const int32_t captured = PlaySidePits(pits, start, child);
                if (captured == 0) {
                    stays_.push_back(Ranks().Rank(child, beans_));
                    continue;
                }
                const int32_t rest = beans_ - captured;
                // The child's value is seen by the other side, hence the subtraction. Capturing 4
                // of 10 beans with a child value of 1 gives 3: win 3, loss 0. A child value of 6
                // gives -2: win 0, loss 2.
                const int32_t result =
                    captured - values_[LayerStart(rest) + Ranks().Rank(child, rest)];
                bestWin = std::max(bestWin, result);
                leastLoss = std::min(leastLoss, std::max(0, -result));
            }
            if (!anyMove) leastLoss = beans_; // the other side collects everything
            exitWin_[i] = static_cast<uint8_t>(bestWin);
            exitLoss_[i] = static_cast<uint8_t>(leastLoss);
            wins_[i] = exitWin_[i];
            // With a move that stays in the layer, the loss starts at 0 and only the sweeps raise
            // it, since that move may avoid it. Without one the value is final and Sweep skips the
            // position.
            losses_[i] = stays_.size() == firstStay_[i] ? exitLoss_[i] : 0;
        }
        firstStay_[size_] = static_cast<uint32_t>(stays_.size());
    }

    bool Sweep(bool all) {
        // The marks of the previous sweep are still needed: a successor with a higher index
        // changed after this position was looked at.
        changedBefore_.swap(changedNow_);
        std::fill(changedNow_.begin(), changedNow_.end(), false);
        bool changed = false;
        for (uint64_t i = 0; i < size_; ++i) {
            const uint32_t first = firstStay_[i];
            const uint32_t last = firstStay_[i + 1];
            if (first == last) continue;
            if (!all) {
                bool dirty = false;
                for (uint32_t m = first; m < last && !dirty; ++m)
                    dirty = changedBefore_[stays_[m]] || changedNow_[stays_[m]];
                if (!dirty) continue;
            }
            uint8_t win = exitWin_[i];
            uint8_t loss = exitLoss_[i];
            for (uint32_t m = first; m < last; ++m) {
                // The other side's forced loss is this side's win, and this side's loss is the
                // smallest win it can leave the other. Without captures, successors with wins 5
                // and 2 give a loss of 2.
                win = std::max(win, losses_[stays_[m]]);
                loss = std::min(loss, wins_[stays_[m]]);
            }
            if (win != wins_[i] || loss != losses_[i]) {
                wins_[i] = win;
                losses_[i] = loss;
                changedNow_[i] = true;
                changed = true;
            }
        }
        return changed;
    }

    std::vector<int8_t>& values_;
    int32_t beans_;
    uint64_t start_;
    uint64_t size_;
    std::vector<uint8_t> wins_;
    std::vector<uint8_t> losses_;
    std::vector<uint8_t> exitWin_;
    std::vector<uint8_t> exitLoss_;
    // The staying moves of position i are stays_[firstStay_[i]] up to, not including,
    // stays_[firstStay_[i + 1]]; hence one element more than there are positions.
    std::vector<uint32_t> firstStay_;
    std::vector<uint32_t> stays_;
    std::vector<bool> changedBefore_;
    std::vector<bool> changedNow_;
};

} // namespace

uint64_t EndgameTable::PositionsUpTo(int32_t beans) {
    // Counts the ways to spread the beans over 12 pits and a spare one for those not on the board.
    // For 2 beans that is C(14, 12) = 91 = 1 + 12 + 78.
    return beans < 0 ? 0 : Binomial(beans + kPitCount, kPitCount);
}

TablePits PitsFromBoard(const std::array<int32_t, 14>& board, int32_t moverOffset) {
    TablePits pits{};
    for (int32_t i = 0; i < kPitCount; ++i) {
        const int32_t slot = board[(moverOffset + i) % kPitCount + 1];
        // Clamped before narrowing, as 256 would otherwise become 0 and pass for an empty pit.
        // Negative slots become -1, which Lookup refuses.
        pits[i] = static_cast<int8_t>(std::clamp(slot, -1, 127));
    }
    return pits;
}

std::optional<EndgameTable> EndgameTable::Build(int32_t maxBeans, const Progress& progress) {
    if (maxBeans < 0 || maxBeans > kMaxSupportedBeans) return std::nullopt;
    auto values = std::make_shared<std::vector<int8_t>>(PositionsUpTo(maxBeans));
    for (int32_t beans = 0; beans <= maxBeans; ++beans) {
        LayerSolver(*values, beans).Solve();
        if (progress && !progress(beans + 1, maxBeans + 1)) return std::nullopt;
    }
    // Stays valid after the move below, which hands over the vector's owner and not its bytes.
    const int8_t* data = values->data();
    const uint64_t count = values->size();
    return EndgameTable(maxBeans, std::move(values), data, count, 0);
}

std::optional<int32_t> EndgameTable::Lookup(const TablePits& pits) const {
    int32_t beans = 0;
    for (const int8_t pit : pits) {
        if (pit < 0) return std::nullopt;
        beans += pit;
    }
    return Lookup(pits, beans);
}

// beans must be the total of pits and a valid index into evenLayers_. Above maxBeans_ a layer may
// be absent, which gives nullopt.
std::optional<int32_t> EndgameTable::LookupWithin(const TablePits& pits, int32_t beans) const {
    if (beans <= maxBeans_) return values_[LayerStart(beans) + Ranks().Rank(pits, beans)];
    const int8_t* layer = evenLayers_[beans];
    if (layer == nullptr) return std::nullopt;
    return layer[Ranks().Rank(pits, beans)];
}

const int8_t* EndgameTable::LayerValues(int32_t beans) const {
    return beans >= 0 && beans <= maxBeans_ ? values_ + LayerStart(beans) : nullptr;
}

void EndgameTable::ReleasePages() const {
    // mappedBytes_ is 0 for a table made by Build, whose values have no file behind them.
    if (mappedBytes_ > 0) ReleaseMappedPages(storage_.get(), mappedBytes_);
    for (const std::shared_ptr<const EvenLayerTable>& even : evenFiles_)
        even->ReleasePages();
}

// Null detaches every even layer. Otherwise only layers above maxBeans_ that no earlier table
// supplied are taken. evenLayers_ holds bare pointers into the table, so evenFiles_ must keep it
// alive.
bool EndgameTable::AttachEvenLayers(std::shared_ptr<const EvenLayerTable> even) {
    if (!even) {
        evenFiles_.clear();
        evenLayers_.fill(nullptr);
        reach_ = maxBeans_;
        return false;
    }
    bool added = false;
    for (int32_t beans = std::max(even->FirstBeans(), maxBeans_ + 1);
         beans <= std::min(even->MaxBeans(), kMaxEvenBeans); ++beans) {
        const int8_t* layer = even->LayerValues(beans);
        if (layer == nullptr || evenLayers_[beans] != nullptr) continue;
        evenLayers_[beans] = layer;
        reach_ = std::max(reach_, beans);
        added = true;
    }
    if (added) evenFiles_.push_back(std::move(even));
    return added;
}

std::optional<int32_t> EndgameTable::LookupBoard(const std::array<int32_t, 14>& board,
                                                 int32_t moverOffset) const {
    // Checked before PitsFromBoard narrows the numbers; one pit above reach_ already puts the
    // total above it.
    for (int32_t slot = 1; slot <= kPitCount; ++slot)
        if (board[slot] < 0 || board[slot] > reach_) return std::nullopt;
    return Lookup(PitsFromBoard(board, moverOffset));
}

bool EndgameTable::Save(const std::string& path) const {
    FileHeader header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.version = kVersion;
    header.maxBeans = static_cast<uint32_t>(maxBeans_);
    header.count = count_;
    header.checksum = TableChecksum(values_, count_);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                         std::fclose);
    if (!file) return false;
    bool ok = std::fwrite(&header, sizeof header, 1, file.get()) == 1 &&
              std::fwrite(values_, 1, count_, file.get()) == count_;
    // Buffered bytes may fail only at the close, so its result counts too. It stands before ok so
    // that the file is closed even after a failed write.
    return std::fclose(file.release()) == 0 && ok;
}

std::string EvenLayerFileName(int32_t maxBeans) {
    return "grubix-endgame-" + std::to_string(maxBeans) + ".tbl";
}

std::optional<EndgameTable> EndgameTable::Load(const std::string& path, std::string* problem) {
    return Load(path, problem, TableCheck{});
}

std::optional<EndgameTable> EndgameTable::Load(const std::string& path, std::string* problem,
                                               const TableCheck& check) {
    const auto refuse = [&](const char* reason) -> std::optional<EndgameTable> {
        if (problem != nullptr) *problem = reason;
        return std::nullopt;
    };
    TableFile file;
    std::string openProblem;
    if (!file.Open(path, openProblem)) return refuse("cannot be opened");
    const uint64_t fileSize = file.Size();
    FileHeader header{};
    if (!file.ReadHeader(&header, sizeof header)) return refuse("truncated header");
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0) return refuse("not a table file");
    if (header.version != kVersion) return refuse("other version");
    // maxBeans is bounded first, so that PositionsUpTo gets a small number. The sizes must then
    // match exactly: maxBeans 2 needs 91 values and a file of 32 + 91 = 123 bytes.
    if (header.maxBeans > static_cast<uint32_t>(kMaxSupportedBeans) ||
        header.count != PositionsUpTo(static_cast<int32_t>(header.maxBeans)))
        return refuse("bad size in header");
    if (fileSize < sizeof header + header.count) return refuse("truncated");
    if (fileSize > sizeof header + header.count) return refuse("longer than its header says");
    std::shared_ptr<const void> mapping = file.Map();
    if (!mapping) return refuse("not enough memory");
    const int8_t* values = static_cast<const int8_t*>(mapping.get()) + sizeof header;
    const int32_t maxBeans = static_cast<int32_t>(header.maxBeans);
    if (const char* reason =
            CheckFileValues(file, values, header.count, header.checksum, maxBeans, check))
        return refuse(reason);
    return EndgameTable(maxBeans, std::move(mapping), values, header.count, fileSize);
}

} // namespace grubix
