#include "engine/master/endgame_table.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace grubix {
namespace {

constexpr int32_t kMaxBeans = EndgameTable::kMaxSupportedBeans;
constexpr char kMagic[8] = {'G', 'R', 'U', 'B', 'I', 'X', 'E', 'G'};

struct FileHeader {
    char magic[8];
    uint32_t version;
    uint32_t maxBeans;
    uint64_t count;
    uint64_t checksum;
};

uint64_t Binomial(int32_t n, int32_t k) {
    if (k < 0 || n < k) return 0;
    uint64_t result = 1;
    for (int32_t i = 1; i <= k; ++i)
        result = result * static_cast<uint64_t>(n - k + i) / static_cast<uint64_t>(i);
    return result;
}

// Ranks of the ways to put n beans into twelve pits, in the order of the first pit's count,
// then the second's, and so on (the twelfth pit takes the rest).
class PitRanks {
  public:
    PitRanks() {
        for (int32_t parts = 2; parts <= kPitCount; ++parts)
            for (int32_t rest = 0; rest <= kMaxBeans; ++rest) {
                uint64_t sum = 0;
                for (int32_t first = 0; first <= rest; ++first) {
                    below_[parts][rest][first] = static_cast<uint32_t>(sum);
                    sum += Binomial(rest - first + parts - 2, parts - 2);
                }
            }
    }

    uint32_t Rank(const TablePits& pits, int32_t beans) const {
        uint32_t rank = 0;
        int32_t rest = beans;
        for (int32_t i = 0; i < kPitCount - 1; ++i) {
            rank += below_[kPitCount - i][rest][pits[i]];
            rest -= pits[i];
        }
        return rank;
    }

  private:
    uint32_t below_[kPitCount + 1][kMaxBeans + 1][kMaxBeans + 1] = {};
};

const PitRanks& Ranks() {
    static const PitRanks ranks;
    return ranks;
}

uint64_t LayerSize(int32_t beans) {
    return Binomial(beans + kPitCount - 1, kPitCount - 1);
}

uint64_t LayerStart(int32_t beans) {
    return beans == 0 ? 0 : EndgameTable::PositionsUpTo(beans - 1);
}

// The first arrangement of `beans` in rank order: all in the last pit.
TablePits FirstArrangement(int32_t beans) {
    TablePits pits{};
    pits[kPitCount - 1] = static_cast<int8_t>(beans);
    return pits;
}

// The next arrangement in rank order; false after the last.
bool NextArrangement(TablePits& pits) {
    int32_t suffix = pits[kPitCount - 1];
    for (int32_t i = kPitCount - 2; i >= 0; --i) {
        if (suffix > 0) {
            ++pits[i];
            for (int32_t j = i + 1; j < kPitCount - 1; ++j)
                pits[j] = 0;
            pits[kPitCount - 1] = static_cast<int8_t>(suffix - 1);
            return true;
        }
        suffix += pits[i];
    }
    return false;
}

constexpr uint64_t kChecksumStart = 14695981039346656037ull;

// FNV-1a, continued from `hash` over `count` values.
uint64_t Checksum(const int8_t* values, uint64_t count, uint64_t hash = kChecksumStart) {
    for (uint64_t i = 0; i < count; ++i) {
        hash ^= static_cast<uint8_t>(values[i]);
        hash *= 1099511628211ull;
    }
    return hash;
}

// The values are checked a piece at a time; each piece is let go of once checked, so that
// checking the whole file never holds all of it in the program's memory at once.
constexpr uint64_t kCheckPiece = uint64_t{4} << 20;

// A read-only mapping of a whole file, undone when the last table that shares it goes.
std::shared_ptr<const void> MapFile(int descriptor, uint64_t bytes) {
    void* address = ::mmap(nullptr, bytes, PROT_READ, MAP_PRIVATE, descriptor, 0);
    if (address == MAP_FAILED) return nullptr;
    return std::shared_ptr<const void>(
        address, [bytes](const void* mapped) { ::munmap(const_cast<void*>(mapped), bytes); });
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
    static constexpr uint8_t kNoCapture = 255;

    // What the moves that capture (and leave the layer) are worth; where the others lead.
    void ScoreCaptures() {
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
                const int32_t result =
                    captured - values_[LayerStart(rest) + Ranks().Rank(child, rest)];
                bestWin = std::max(bestWin, result);
                leastLoss = std::min(leastLoss, std::max(0, -result));
            }
            if (!anyMove) leastLoss = beans_; // the other side collects everything
            exitWin_[i] = static_cast<uint8_t>(bestWin);
            exitLoss_[i] = static_cast<uint8_t>(leastLoss);
            wins_[i] = exitWin_[i];
            losses_[i] = stays_.size() == firstStay_[i] ? exitLoss_[i] : 0;
        }
        firstStay_[size_] = static_cast<uint32_t>(stays_.size());
    }

    bool Sweep(bool all) {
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
    std::vector<uint32_t> firstStay_;
    std::vector<uint32_t> stays_;
    std::vector<bool> changedBefore_;
    std::vector<bool> changedNow_;
};

} // namespace

uint64_t EndgameTable::PositionsUpTo(int32_t beans) {
    return beans < 0 ? 0 : Binomial(beans + kPitCount, kPitCount);
}

TablePits PitsFromBoard(const std::array<int32_t, 14>& board, int32_t moverOffset) {
    TablePits pits{};
    for (int32_t i = 0; i < kPitCount; ++i) {
        const int32_t slot = board[(moverOffset + i) % kPitCount + 1];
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
    const int8_t* data = values->data();
    const uint64_t count = values->size();
    return EndgameTable(maxBeans, std::move(values), data, count);
}

std::optional<int32_t> EndgameTable::Lookup(const TablePits& pits) const {
    int32_t beans = 0;
    for (const int8_t pit : pits) {
        if (pit < 0) return std::nullopt;
        beans += pit;
    }
    if (beans > maxBeans_) return std::nullopt;
    return values_[LayerStart(beans) + Ranks().Rank(pits, beans)];
}

std::optional<int32_t> EndgameTable::LookupBoard(const std::array<int32_t, 14>& board,
                                                 int32_t moverOffset) const {
    for (int32_t slot = 1; slot <= kPitCount; ++slot)
        if (board[slot] < 0 || board[slot] > maxBeans_) return std::nullopt;
    return Lookup(PitsFromBoard(board, moverOffset));
}

bool EndgameTable::Save(const std::string& path) const {
    FileHeader header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.version = kVersion;
    header.maxBeans = static_cast<uint32_t>(maxBeans_);
    header.count = count_;
    header.checksum = Checksum(values_, count_);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                         std::fclose);
    if (!file) return false;
    bool ok = std::fwrite(&header, sizeof header, 1, file.get()) == 1 &&
              std::fwrite(values_, 1, count_, file.get()) == count_;
    return std::fclose(file.release()) == 0 && ok;
}

std::optional<EndgameTable> EndgameTable::Load(const std::string& path, std::string* problem) {
    const auto refuse = [&](const char* reason) -> std::optional<EndgameTable> {
        if (problem != nullptr) *problem = reason;
        return std::nullopt;
    };
    // The mapping outlives the descriptor.
    struct OpenFile {
        int descriptor;
        ~OpenFile() {
            if (descriptor >= 0) ::close(descriptor);
        }
    } file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    const int descriptor = file.descriptor;
    if (descriptor < 0) return refuse("cannot be opened");
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        return refuse("cannot be opened");
    const uint64_t fileSize = static_cast<uint64_t>(status.st_size);
    FileHeader header{};
    if (fileSize < sizeof header ||
        ::pread(descriptor, &header, sizeof header, 0) != static_cast<ssize_t>(sizeof header))
        return refuse("truncated header");
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0) return refuse("not a table file");
    if (header.version != kVersion) return refuse("other version");
    if (header.maxBeans > static_cast<uint32_t>(kMaxSupportedBeans) ||
        header.count != PositionsUpTo(static_cast<int32_t>(header.maxBeans)))
        return refuse("bad size in header");
    if (fileSize < sizeof header + header.count) return refuse("truncated");
    if (fileSize > sizeof header + header.count) return refuse("longer than its header says");
    std::shared_ptr<const void> mapping = MapFile(descriptor, fileSize);
    if (!mapping) return refuse("not enough memory");
    const int8_t* values = static_cast<const int8_t*>(mapping.get()) + sizeof header;

    const int32_t maxBeans = static_cast<int32_t>(header.maxBeans);
    const uintptr_t pageSize = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    uint64_t hash = kChecksumStart;
    bool inRange = true;
    for (uint64_t start = 0; start < header.count; start += kCheckPiece) {
        const uint64_t count = std::min(kCheckPiece, header.count - start);
        const int8_t* piece = values + start;
        hash = Checksum(piece, count, hash);
        for (uint64_t i = 0; i < count; ++i)
            inRange = inRange && piece[i] >= -maxBeans && piece[i] <= maxBeans;
        // The whole pages of the piece leave the program's memory; the file's pages stay
        // cached by the system and come back at the first lookup that needs them.
        const uintptr_t first =
            (reinterpret_cast<uintptr_t>(piece) + pageSize - 1) & ~(pageSize - 1);
        const uintptr_t end = reinterpret_cast<uintptr_t>(piece + count) & ~(pageSize - 1);
        if (end > first) ::madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
    }
    if (hash != header.checksum) return refuse("checksum does not match");
    if (!inRange) return refuse("value out of range");
    return EndgameTable(maxBeans, std::move(mapping), values, header.count);
}

} // namespace grubix
