#include "engine/tables/even_layer_builder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/search/worker_threads.h"
#include "engine/tables/big_array.h"
#include "engine/tables/chunk_workers.h"
#include "engine/tables/endgame_table.h"
#include "engine/tables/even_layer_table.h"
#include "engine/tables/pit_ranks.h"
#include "engine/tables/quiet_parents.h"
#include "engine/tables/table_file.h"

namespace grubix {
namespace {

using Header = EvenLayerTable::Header;
constexpr int32_t kMaxBeans = EvenLayerTable::kMaxSupportedBeans;

// Positions a worker takes at a time: a whole number of 64-bit words of marks, so that no
// two workers write the same word while scoring.
constexpr uint64_t kChunk = uint64_t{1} << 16;
constexpr uint64_t kWordsPerChunk = kChunk / 64;

// Where the values of each layer are: the table's own layers and the even ones built so far.
using LayerValues = std::array<const int8_t*, kMaxBeans + 1>;

// The two numbers of a position in one signed byte: the result t > 0 the side to move forces
// (+t), or the one it is held to (-t), or 0 for neither. Both are raised from below towards
// the layer's values, so they are never both above 0 (a position cannot force +t and be held
// to -t'), and the byte at the end is the position's value.
int32_t Win(int8_t value) {
    return std::max<int32_t>(0, value);
}
int32_t Loss(int8_t value) {
    return std::max<int32_t>(0, -value);
}
int8_t Value(int32_t win, int32_t loss) {
    return static_cast<int8_t>(win > 0 ? win : -loss);
}

// What the moves that capture give a position, in one signed byte: the best of their results
// (a capture's beans minus the value of the position it leads to), or kNoCapture when every
// move stays in the layer. A position without a move gives every bean to the other side.
constexpr int8_t kNoCapture = -128;
int32_t ExitWin(int8_t exit) {
    return exit == kNoCapture ? 0 : Win(exit);
}
int32_t ExitLoss(int8_t exit) {
    return exit == kNoCapture ? std::numeric_limits<int32_t>::max() : Loss(exit);
}

int8_t Load(const int8_t& value) {
    return std::atomic_ref<const int8_t>(value).load(std::memory_order_relaxed);
}

// One layer: the same fixpoint as EndgameTable's layers (the largest t the side to move
// forces, the largest t it is held to, both raised from below), reached by marking the
// parents of every position that changed. Working memory: one byte a position for the
// numbers and two bits for the marks; what the captures give is kept in the layer's own
// values until the numbers are written over it at the end.
class EvenLayerSolver {
  public:
    EvenLayerSolver(const LayerValues& layers, int8_t* out, int32_t beans, ChunkWorkers& workers,
                    std::atomic<uint64_t>& done)
        : layers_(layers), exits_(out), beans_(beans), size_(LayerSize(beans)),
          words_((size_ + 63) / 64), workers_(workers), done_(done), now_(size_),
          marked_(new uint64_t[words_]()), marking_(new uint64_t[words_]()) {}

    // False when the workers were stopped.
    bool Solve() {
        const uint64_t chunks = (size_ + kChunk - 1) / kChunk;
        if (!workers_.Run(chunks, [this](uint64_t chunk) { ScoreCaptures(chunk); })) return false;
        for (bool first = true;; first = false) {
            std::atomic<bool> changed{false};
            if (!workers_.Run(chunks, [&](uint64_t chunk) {
                    if (LookAgain(chunk, first)) changed = true;
                }))
                return false;
            if (!changed) break;
            std::swap(marked_, marking_);
            std::fill_n(marking_.get(), words_, 0);
        }
        return workers_.Run(chunks, [this](uint64_t chunk) {
            const uint64_t begin = chunk * kChunk;
            std::copy(now_.get() + begin, now_.get() + std::min(size_, begin + kChunk),
                      exits_ + begin);
        });
    }

  private:
    // Positions looked at together: their successors' numbers are fetched from memory while
    // the moves of the others are played.
    static constexpr int32_t kBatch = 16;

    // What the moves that capture are worth; positions with a move that stays in the layer
    // are marked for the first look.
    void ScoreCaptures(uint64_t chunk) {
        const PitRanks& ranks = PitRanks::Get();
        const uint64_t begin = chunk * kChunk;
        const uint64_t end = std::min(size_, begin + kChunk);
        SidePits pits = ranks.Unrank(begin, beans_);
        SidePits child;
        for (uint64_t i = begin; i < end; ++i, NextArrangement(pits)) {
            int32_t best = kNoCapture;
            bool anyMove = false;
            bool stays = false;
            for (int32_t start = 0; start < kRowLength; ++start) {
                if (pits[start] == 0) continue;
                anyMove = true;
                const int32_t captured = PlaySidePits(pits, start, child);
                if (captured == 0) {
                    stays = true;
                    continue;
                }
                const int32_t rest = beans_ - captured;
                best = std::max(best, captured - layers_[rest][ranks.Rank(child, rest)]);
            }
            if (!anyMove) best = -beans_; // the other side collects everything
            const int8_t exit = static_cast<int8_t>(best);
            exits_[i] = exit;
            now_[i] = Value(ExitWin(exit), stays ? 0 : ExitLoss(exit));
            if (stays) marked_[i / 64] |= uint64_t{1} << (i % 64);
        }
        done_ += end - begin;
    }

    // Looks again at the marked positions of the chunk; true when one changed.
    bool LookAgain(uint64_t chunk, bool everyPosition) {
        const PitRanks& ranks = PitRanks::Get();
        const uint64_t lastWord = std::min(words_, (chunk + 1) * kWordsPerChunk);
        SidePits pits{};
        SidePits child;
        uint64_t previous = ~uint64_t{0};
        uint64_t looked = 0;
        bool changed = false;
        // A batch: the positions, and the ranks of their successors within the layer.
        uint64_t index[kBatch];
        SidePits batchPits[kBatch];
        uint32_t next[kBatch][kRowLength];
        int32_t nextCount[kBatch];
        int32_t filled = 0;
        const auto settle = [&] {
            for (int32_t b = 0; b < filled; ++b) {
                const uint64_t i = index[b];
                const int8_t exit = exits_[i];
                int32_t win = ExitWin(exit);
                int32_t loss = ExitLoss(exit);
                for (int32_t m = 0; m < nextCount[b]; ++m) {
                    const int8_t value = Load(now_[next[b][m]]);
                    win = std::max(win, Loss(value));
                    loss = std::min(loss, Win(value));
                }
                // A position looked at has a move that stays, so `loss` is a successor's.
                const int8_t updated = Value(win, loss);
                if (updated == Load(now_[i])) continue;
                std::atomic_ref<int8_t>(now_[i]).store(updated, std::memory_order_relaxed);
                changed = true;
                ForEachQuietParent(batchPits[b], [&](const SidePits& parent) {
                    const uint32_t p = ranks.Rank(parent, beans_);
                    std::atomic_ref<uint64_t>(marking_[p / 64])
                        .fetch_or(uint64_t{1} << (p % 64), std::memory_order_relaxed);
                });
            }
            filled = 0;
        };
        for (uint64_t word = chunk * kWordsPerChunk; word < lastWord; ++word)
            for (uint64_t bits = marked_[word]; bits != 0; bits &= bits - 1) {
                const uint64_t i = word * 64 + static_cast<uint64_t>(__builtin_ctzll(bits));
                if (i == previous + 1)
                    NextArrangement(pits);
                else
                    pits = ranks.Unrank(i, beans_);
                previous = i;
                ++looked;
                index[filled] = i;
                batchPits[filled] = pits;
                int32_t& count = nextCount[filled];
                count = 0;
                for (int32_t start = 0; start < kRowLength; ++start) {
                    if (pits[start] == 0 || PlaySidePits(pits, start, child) != 0) continue;
                    const uint32_t rank = ranks.Rank(child, beans_);
                    __builtin_prefetch(&now_[rank]);
                    next[filled][count++] = rank;
                }
                if (++filled == kBatch) settle();
            }
        settle();
        done_ += everyPosition ? std::min(size_, (chunk + 1) * kChunk) - chunk * kChunk : looked;
        return changed;
    }

    const LayerValues& layers_;
    int8_t* exits_; // what the captures alone give, in the layer's values until the end
    int32_t beans_;
    uint64_t size_;
    uint64_t words_;
    ChunkWorkers& workers_;
    std::atomic<uint64_t>& done_;
    BigArray<int8_t> now_;                // the numbers as raised so far
    std::unique_ptr<uint64_t[]> marked_;  // to look at in this round
    std::unique_ptr<uint64_t[]> marking_; // to look at in the next
};

// A file descriptor closed when it goes.
struct Descriptor {
    int value = -1;
    ~Descriptor() {
        if (value >= 0) ::close(value);
    }
};

bool WriteAll(int descriptor, const void* data, uint64_t bytes, uint64_t offset) {
    const char* from = static_cast<const char*>(data);
    while (bytes > 0) {
        const ssize_t written = ::pwrite(descriptor, from, std::min<uint64_t>(bytes, 1u << 30),
                                         static_cast<off_t>(offset));
        if (written == 0) errno = ENOSPC; // a write that takes nothing: the disk is full
        if (written <= 0) return false;
        from += written;
        bytes -= static_cast<uint64_t>(written);
        offset += static_cast<uint64_t>(written);
    }
    return true;
}

// What went wrong with writing `path`, read from errno before anything else can change it.
std::string CannotWrite(const std::string& path) {
    const int error = errno;
    return "cannot write " + path + ": " + std::generic_category().message(error);
}

Header MakeHeader(const char (&magic)[8], int32_t firstBeans, int32_t maxBeans, uint64_t count,
                  uint64_t checksum) {
    Header header{};
    std::memcpy(header.magic, magic, sizeof header.magic);
    header.version = EvenLayerTable::kVersion;
    header.maxBeans = static_cast<uint32_t>(maxBeans);
    header.count = count;
    header.checksum = checksum;
    header.firstBeans = static_cast<uint32_t>(firstBeans);
    return header;
}

// Takes over the finished layers of an earlier build from `part` into `values` (as far as
// maxBeans); returns the last layer taken over, or firstBeans - 2 when there is nothing to
// take over (no file, another kind of file, or one whose checksum fails). `hash` receives the
// checksum of the values taken over.
// Reads the header of an unfinished build's file `descriptor` into `header`; false unless it
// is one of this version, for layers from `firstBeans` on.
bool ReadPartHeader(int descriptor, int32_t firstBeans, Header& header) {
    return descriptor >= 0 &&
           ::pread(descriptor, &header, sizeof header, 0) == static_cast<ssize_t>(sizeof header) &&
           std::memcmp(header.magic, EvenLayerTable::kPartMagic, sizeof header.magic) == 0 &&
           header.version == EvenLayerTable::kVersion &&
           header.firstBeans == static_cast<uint32_t>(firstBeans) && header.maxBeans <= 64 &&
           EvenLayerTable::ValidLayers(firstBeans, static_cast<int32_t>(header.maxBeans));
}

int32_t TakeOver(const std::string& part, int32_t firstBeans, int32_t maxBeans, int8_t* values,
                 uint64_t& hash) {
    hash = kTableChecksumStart;
    const int32_t nothing = firstBeans - 2;
    Descriptor file{::open(part.c_str(), O_RDONLY | O_CLOEXEC)};
    Header header{};
    if (!ReadPartHeader(file.value, firstBeans, header)) return nothing;
    const int32_t done = static_cast<int32_t>(header.maxBeans);
    if (header.count != EvenLayerTable::PositionsOf(firstBeans, done)) return nothing;
    const int32_t kept = std::min(done, maxBeans);
    const uint64_t keep = EvenLayerTable::PositionsOf(firstBeans, kept);
    std::vector<int8_t> piece(uint64_t{4} << 20);
    uint64_t all = kTableChecksumStart;
    for (uint64_t at = 0; at < header.count; at += piece.size()) {
        const uint64_t length = std::min<uint64_t>(piece.size(), header.count - at);
        if (::pread(file.value, piece.data(), length, static_cast<off_t>(sizeof header + at)) !=
            static_cast<ssize_t>(length))
            return nothing;
        all = TableChecksum(piece.data(), length, all);
        if (at < keep) {
            const uint64_t used = std::min(length, keep - at);
            std::memcpy(values + at, piece.data(), used);
            hash = TableChecksum(piece.data(), used, hash);
        }
    }
    if (all != header.checksum) {
        hash = kTableChecksumStart;
        return nothing;
    }
    return kept;
}

} // namespace

int32_t LastLayerInPart(const std::string& path, int32_t firstBeans) {
    Descriptor file{::open((path + ".part").c_str(), O_RDONLY | O_CLOEXEC)};
    Header header{};
    return ReadPartHeader(file.value, firstBeans, header) ? static_cast<int32_t>(header.maxBeans)
                                                          : -1;
}

uint64_t EvenBuildPeakBytes(int32_t firstBeans, int32_t maxBeans) {
    // The numbers (one byte) and the two sets of marks of the layer under way.
    const uint64_t last = LayerSize(maxBeans);
    return EvenLayerTable::PositionsOf(firstBeans, maxBeans) + last + 2 * ((last + 63) / 64) * 8;
}

int32_t FirstEvenLayerAbove(const EndgameTable& table) {
    return table.MaxBeans() % 2 == 0 ? table.MaxBeans() + 2 : table.MaxBeans() + 1;
}

EvenBuildOutcome BuildEvenLayers(const EndgameTable& table, int32_t maxBeans,
                                 const std::string& path, const EvenBuildOptions& options,
                                 std::string* problem) {
    const auto fail = [&](const std::string& reason) {
        if (problem != nullptr) *problem = reason;
        return EvenBuildOutcome::kFailed;
    };
    const int32_t first = FirstEvenLayerAbove(table);
    if (!EvenLayerTable::ValidLayers(first, maxBeans))
        return fail("the layers must be even, from " + std::to_string(first) + " to " +
                    std::to_string(kMaxBeans));
    const uint64_t total = EvenLayerTable::PositionsOf(first, maxBeans);
    // Not set to zero: each layer is written whole, and pages never written are never used.
    BigArray<int8_t> values(total);
    const std::string part = path + ".part";
    uint64_t hash = kTableChecksumStart;
    const int32_t resumedAfter = TakeOver(part, first, maxBeans, values.get(), hash);

    Descriptor file{::open(
        part.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | (resumedAfter < first ? O_TRUNC : 0), 0644)};
    if (file.value < 0) return fail(CannotWrite(part));

    LayerValues layers{};
    for (int32_t beans = 0; beans <= table.MaxBeans(); ++beans)
        layers[beans] = table.LayerValues(beans);
    for (int32_t beans = first; beans <= resumedAfter; beans += 2)
        layers[beans] = values.get() + EvenLayerTable::LayerOffset(first, beans);

    // Progress: each layer counts its positions three times: scoring the captures, the first
    // look at every position and the later looks, which come to about as many again.
    constexpr uint64_t kPasses = 3;
    const uint64_t runWork = kPasses * (total - EvenLayerTable::PositionsOf(first, resumedAfter));
    std::atomic<uint64_t> runDone{0};
    EvenBuildProgress report;
    report.positions = total;
    report.resumedAfter = resumedAfter >= first ? resumedAfter : -1;
    int32_t beans = resumedAfter + 2;
    uint64_t layerStartWork = 0;
    const auto tell = [&] {
        if (!options.progress) return true;
        const uint64_t inLayer =
            beans <= maxBeans ? std::min(kPasses * LayerSize(beans), runDone - layerStartWork) : 0;
        const uint64_t work = layerStartWork + inLayer;
        report.beans = beans;
        report.positionsDone =
            EvenLayerTable::LayerOffset(first, std::min(beans, maxBeans + 2)) + inLayer / kPasses;
        report.runFraction = runWork > 0 ? static_cast<double>(work) / runWork : 1.0;
        return options.progress(report);
    };
    ChunkWorkers workers(options.threads, [&] { return tell(); });

    for (; beans <= maxBeans; beans += 2) {
        const auto started = std::chrono::steady_clock::now();
        const uint64_t offset = EvenLayerTable::LayerOffset(first, beans);
        layerStartWork = runDone;
        try {
            EvenLayerSolver solver(layers, values.get() + offset, beans, workers, runDone);
            if (!solver.Solve()) return EvenBuildOutcome::kStopped;
        } catch (const ThreadStartError& error) {
            return fail(error.what()); // the finished layers stay in FILE.part
        }
        layers[beans] = values.get() + offset;
        const uint64_t size = LayerSize(beans);
        hash = TableChecksum(values.get() + offset, size, hash);
        const Header header =
            MakeHeader(EvenLayerTable::kPartMagic, first, beans, offset + size, hash);
        // The values first, then the header that says they are there.
        if (!WriteAll(file.value, values.get() + offset, size, sizeof header + offset) ||
            ::fdatasync(file.value) != 0 || !WriteAll(file.value, &header, sizeof header, 0) ||
            ::fdatasync(file.value) != 0)
            return fail(CannotWrite(part));
        runDone = layerStartWork + kPasses * size;
        report.layerFinished = true;
        report.layerSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const bool goOn = tell();
        report.layerFinished = false;
        if (!goOn && beans < maxBeans) {
            beans += 2;
            return EvenBuildOutcome::kStopped;
        }
    }

    const Header header = MakeHeader(EvenLayerTable::kMagic, first, maxBeans, total, hash);
    if (::ftruncate(file.value, static_cast<off_t>(sizeof header + total)) != 0 ||
        !WriteAll(file.value, &header, sizeof header, 0) || ::fsync(file.value) != 0 ||
        std::rename(part.c_str(), path.c_str()) != 0)
        return fail(CannotWrite(path));
    return EvenBuildOutcome::kBuilt;
}

} // namespace grubix
