#include "engine/tables/even_layer_builder.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include "engine/search/worker_threads.h"
#include "engine/tables/big_array.h"
#include "engine/tables/chunk_workers.h"
#include "engine/tables/endgame_table.h"
#include "engine/tables/even_layer_fixpoint.h"
#include "engine/tables/even_layer_part_file.h"
#include "engine/tables/even_layer_table.h"
#include "engine/tables/pit_ranks.h"
#include "engine/tables/table_file.h"

namespace grubix {
namespace {

constexpr int32_t kMaxBeans = EvenLayerTable::kMaxSupportedBeans;

// Positions a worker takes at a time: a whole number of 64-bit words of marks, so that no
// two workers write the same word while scoring.
constexpr uint64_t kChunk = uint64_t{1} << 16;
constexpr uint64_t kWordsPerChunk = kChunk / 64;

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
        : fixpoint_(layers, beans), exits_(out), size_(LayerSize(beans)), words_((size_ + 63) / 64),
          workers_(workers), done_(done), now_(size_), marked_(new uint64_t[words_]()),
          marking_(new uint64_t[words_]()) {}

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
        const uint64_t begin = chunk * kChunk;
        const uint64_t end = std::min(size_, begin + kChunk);
        fixpoint_.ScoreCaptures(begin, end,
                                [this](uint64_t i, const EvenLayerFixpoint::Scored& scored) {
                                    exits_[i] = scored.exit;
                                    now_[i] = scored.numbers;
                                    if (scored.stays) marked_[i / 64] |= uint64_t{1} << (i % 64);
                                });
        done_ += end - begin;
    }

    // Looks again at the marked positions of the chunk; true when one changed.
    bool LookAgain(uint64_t chunk, bool everyPosition) {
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
                RaisedNumbers raised(exits_[i]);
                for (int32_t m = 0; m < nextCount[b]; ++m)
                    raised.By(Load(now_[next[b][m]]));
                const int8_t updated = raised.Numbers();
                if (updated == Load(now_[i])) continue;
                std::atomic_ref<int8_t>(now_[i]).store(updated, std::memory_order_relaxed);
                changed = true;
                fixpoint_.ForEachParent(batchPits[b], [&](uint32_t p) {
                    std::atomic_ref<uint64_t>(marking_[p / 64])
                        .fetch_or(uint64_t{1} << (p % 64), std::memory_order_relaxed);
                });
            }
            filled = 0;
        };
        const uint64_t lastWord = std::min(words_, (chunk + 1) * kWordsPerChunk);
        fixpoint_.ForEachMarked(marked_.get(), chunk * kWordsPerChunk, lastWord, 0,
                                [&](uint64_t i, const SidePits& pits) {
                                    ++looked;
                                    index[filled] = i;
                                    batchPits[filled] = pits;
                                    int32_t& count = nextCount[filled];
                                    count = 0;
                                    fixpoint_.ForEachMoveInLayer(pits, [&](uint32_t rank) {
                                        __builtin_prefetch(&now_[rank]);
                                        next[filled][count++] = rank;
                                    });
                                    if (++filled == kBatch) settle();
                                });
        settle();
        done_ += everyPosition ? std::min(size_, (chunk + 1) * kChunk) - chunk * kChunk : looked;
        return changed;
    }

    const EvenLayerFixpoint fixpoint_;
    int8_t* exits_; // what the captures alone give, in the layer's values until the end
    uint64_t size_;
    uint64_t words_;
    ChunkWorkers& workers_;
    std::atomic<uint64_t>& done_;
    BigArray<int8_t> now_;                // the numbers as raised so far
    std::unique_ptr<uint64_t[]> marked_;  // to look at in this round
    std::unique_ptr<uint64_t[]> marking_; // to look at in the next
};

} // namespace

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
    const EvenLayerPartFile::TakenOver taken =
        EvenLayerPartFile::TakeOver(path, first, maxBeans, values.get());
    const int32_t resumedAfter = taken.last;
    uint64_t hash = taken.hash;
    EvenLayerPartFile part(path, first);
    if (!part.Open(resumedAfter >= first)) return fail(part.Problem());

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
        report.beans = std::min(beans, maxBeans);
        report.positionsDone =
            EvenLayerTable::LayerOffset(first, std::min(beans, maxBeans + 2)) + inLayer / kPasses;
        report.runFraction = runWork > 0 ? static_cast<double>(work) / runWork : 1.0;
        return options.progress(report);
    };
    // Everything was taken over: the build is done, and whoever watches hears it once.
    if (beans > maxBeans) tell();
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
        if (!part.WriteValues(values.get() + offset, size, offset) ||
            !part.RecordLayers(beans, hash))
            return fail(part.Problem());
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

    if (!part.Finish(maxBeans, hash)) return fail(part.Problem());
    return EvenBuildOutcome::kBuilt;
}

} // namespace grubix
