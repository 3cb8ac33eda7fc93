/*
 * Builds the even layers one after another across MPI ranks. Each rank solves its own range of a
 * layer and writes it into a shared part file, then maps the finished layers back in as input for
 * the next one. Rank 0 alone keeps the header and the running checksum. The collective calls must
 * be reached by all ranks in the same order, so a failure on rank 0 goes through Agree and makes
 * the ranks leave together.
 */
#include "engine_mpi/distributed_build.h"

#include <fcntl.h>
#include <mpi.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/tables/big_array.h"
#include "engine/tables/endgame_table.h"
#include "engine/tables/even_layer_builder.h"
#include "engine/tables/even_layer_fixpoint.h"
#include "engine/tables/even_layer_part_file.h"
#include "engine/tables/even_layer_table.h"
#include "engine/tables/pit_ranks.h"
#include "engine/tables/table_file.h"
#include "engine_mpi/exchange.h"
#include "engine_mpi/layer_solver.h"
#include "engine_mpi/rank_ranges.h"
#include "engine_mpi/stop_notice.h"

namespace grubix::mpi {
namespace {

using Header = EvenLayerTable::Header;

// MPI counts are ints: the values go to the file a gibibyte at a time.
constexpr uint64_t kWritePiece = uint64_t{1} << 30;
// Fixed, because all ranks must pass the same length to the broadcast in Agree; a longer message
// is cut.
constexpr size_t kProblemLength = 512;

uint64_t PeakKiB() {
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<uint64_t>(usage.ru_maxrss); // kilobytes on Linux
}

// The processor time of this process so far, user and system.
double ProcessorSeconds() {
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

int32_t Rank() {
    int rank = 0;
    MPI_Comm_rank(MPI_COMM_WORLD, &rank);
    return rank;
}

int32_t Ranks() {
    int ranks = 1;
    MPI_Comm_size(MPI_COMM_WORLD, &ranks);
    return ranks;
}

// The finished layers of FILE.part, mapped read-only: the header and the values after it.
class FinishedLayers {
  public:
    ~FinishedLayers() { Unmap(); }

    // Maps the first `bytes` of `path` in place of the earlier mapping; false on failure.
    bool Map(const std::string& path, uint64_t bytes) {
        // Pointers taken from the earlier mapping die here, so the caller must derive them anew
        // from Values.
        Unmap();
        const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0) return false;
        void* address = ::mmap(nullptr, bytes, PROT_READ, MAP_SHARED, descriptor, 0);
        ::close(descriptor); // the mapping stays
        if (address == MAP_FAILED) return false;
        address_ = address;
        bytes_ = bytes;
        return true;
    }

    const int8_t* Values() const { return static_cast<const int8_t*>(address_) + sizeof(Header); }

  private:
    void Unmap() {
        if (address_ != nullptr) ::munmap(address_, bytes_);
        // Keeps a failed Map from leaving an old address behind that the destructor would unmap a
        // second time.
        address_ = nullptr;
    }

    void* address_ = nullptr;
    uint64_t bytes_ = 0;
};

// With nothing finished, `last` is `first` - 2, which is what the first test catches.
std::string Kept(const std::string& part, int32_t first, int32_t last) {
    if (last < first) return "no layer was finished; the next run starts from the first";
    return "the layers up to " + std::to_string(last) + " are kept in " + part +
           ": run the same command again to go on after layer " + std::to_string(last);
}

// Rank 0's word to every rank: true to go on, else false with rank 0's `problem`.
bool Agree(std::string& problem) {
    std::array<char, kProblemLength> text{};
    // One byte fewer than the array holds, so the zero at the end stays. An empty text means go
    // on, so a failure must always come with a message.
    if (Rank() == 0) problem.copy(text.data(), text.size() - 1);
    CheckMpi(MPI_Bcast(text.data(), static_cast<int>(text.size()), MPI_CHAR, 0, MPI_COMM_WORLD),
             "MPI_Bcast");
    problem = text.data();
    return problem.empty();
}

// Writes this rank's values of a layer at their place in the file.
void WriteRange(MPI_File file, uint64_t offset, const int8_t* values, uint64_t count) {
    // 2.5 GiB go out as pieces of 1, 1 and 0.5 GiB. The writes are not collective, so ranks may
    // need different numbers of them, or none for an empty range.
    for (uint64_t done = 0; done < count; done += kWritePiece) {
        const uint64_t piece = std::min(kWritePiece, count - done);
        CheckMpi(MPI_File_write_at(file, static_cast<MPI_Offset>(offset + done), values + done,
                                   static_cast<int>(piece), MPI_BYTE, MPI_STATUS_IGNORE),
                 "MPI_File_write_at");
    }
}

} // namespace

bool BuildEvenLayersOnRanks(const EndgameTable& table, int32_t maxBeans, const std::string& path,
                            const DistributedBuildCalls& calls, std::string& problem) {
    const int32_t rank = Rank();
    const int32_t ranks = Ranks();
    const int32_t first = FirstEvenLayerAbove(table);
    const std::string part = path + ".part";

    // A message names a position by its offset in its owner's range, in 32 bits.
    if (LayerSize(maxBeans) / static_cast<uint64_t>(ranks) >= UINT32_MAX) {
        // For 10,000,000,000 positions the division gives 2, so 3 ranks are named; with 2, each
        // would own 5,000,000,000, more than 32 bits hold. The ranks judge this from the same
        // numbers and need no Agree.
        problem = "layer " + std::to_string(maxBeans) + " needs at least " +
                  std::to_string(LayerSize(maxBeans) / UINT32_MAX + 1) + " ranks";
        return false;
    }

    // Rank 0 takes over what an earlier build finished and opens FILE.part for the header.
    problem.clear();
    // `first` - 2 stands for no finished layer, so that the loop's start at `last` + 2 comes out
    // as `first`.
    EvenLayerPartFile::TakenOver taken{first - 2, kTableChecksumStart};
    EvenLayerPartFile partFile(path, first);
    if (rank == 0) {
        taken = EvenLayerPartFile::TakeOver(path, first, maxBeans, nullptr);
        if (!partFile.Open(taken.last >= first)) problem = partFile.Problem();
    }
    if (!Agree(problem)) return false;
    int32_t last = taken.last;
    CheckMpi(MPI_Bcast(&last, 1, MPI_INT32_T, 0, MPI_COMM_WORLD), "MPI_Bcast");
    // Meaningful on rank 0 only; the other ranks never continue or use it.
    uint64_t hash = taken.hash;
    if (rank == 0 && calls.started) calls.started(first, last >= first ? last : -1);
    SetStopNotice(Kept(part, first, last));

    // Indexed by bean count: the given table fills its own layers here, and mapFinished adds the
    // built ones.
    LayerValues layers{};
    for (int32_t beans = 0; beans <= table.MaxBeans(); ++beans)
        layers[static_cast<size_t>(beans)] = table.LayerValues(beans);
    FinishedLayers finished;
    // Maps the file anew from its header through layer `through`. The address may change each
    // time, so the pointers of all built layers are set again, not just the newest.
    const auto mapFinished = [&](int32_t through) {
        // This can fail on a single rank, and Agree carries only rank 0's word, so the whole run
        // is stopped instead.
        if (!finished.Map(part, sizeof(Header) + EvenLayerTable::PositionsOf(first, through)))
            StopAllRanks(rank, "cannot map the finished layers of " + part);
        for (int32_t beans = first; beans <= through; beans += 2)
            layers[static_cast<size_t>(beans)] =
                finished.Values() + EvenLayerTable::LayerOffset(first, beans);
    };
    if (last >= first) mapFinished(last);

    MPI_File values;
    // Without MPI_MODE_CREATE the file must exist by now, hence rank 0's Open and the Agree before
    // it.
    CheckMpi(MPI_File_open(MPI_COMM_WORLD, part.c_str(), MPI_MODE_WRONLY, MPI_INFO_NULL, &values),
             "MPI_File_open");
    Exchange exchange(MPI_COMM_WORLD);
    uint64_t looked = 0;
    for (int32_t beans = last + 2; beans <= maxBeans; beans += 2) {
        const double started = MPI_Wtime();
        const double processorBefore = ProcessorSeconds();
        // The exchange counts over the whole build; the difference taken after the layer is this
        // layer's share.
        const uint64_t sentBefore = exchange.BytesSent();
        const RankRanges ranges(LayerSize(beans), ranks);
        const uint64_t count = ranges.End(rank) - ranges.Begin(rank);
        const uint64_t offset = EvenLayerTable::LayerOffset(first, beans);
        LayerReport report;
        {
            // The enclosing block frees the buffer and the solver before the layer is mapped and
            // checksummed, which keeps the two from adding up in memory.
            BigArray<int8_t> out(count);
            LayerSolver solver(layers, beans, ranges, rank, exchange);
            solver.Solve(out.get());
            report.rounds = solver.Rounds();
            looked += solver.Looked();
            WriteRange(values, sizeof(Header) + offset + ranges.Begin(rank), out.get(), count);
        }
        // Every range on disk before the header says the layer is there.
        CheckMpi(MPI_File_sync(values), "MPI_File_sync");
        // Past this point the other ranks' ranges are written too, and the mapping made next reads
        // the whole layer, not just this rank's part.
        CheckMpi(MPI_Barrier(MPI_COMM_WORLD), "MPI_Barrier");
        mapFinished(beans);
        const uint64_t size = LayerSize(beans);
        if (rank == 0) {
            // Continues over the layers in ascending order, so the result equals one checksum over
            // all values; a resumed build goes on from the hash taken over.
            hash = TableChecksum(layers[static_cast<size_t>(beans)], size, hash);
            if (!partFile.RecordLayers(beans, hash)) problem = partFile.Problem();
        }
        if (!Agree(problem)) {
            // A collective call too; it is sound here because Agree gave all ranks the same
            // answer.
            MPI_File_close(&values);
            return false;
        }
        SetStopNotice(Kept(part, first, beans));
        const uint64_t peak = PeakKiB();
        const uint64_t sent = exchange.BytesSent() - sentBefore;
        report.beans = beans;
        report.positions = size;
        // Only rank 0 receives the reduced figures. The peak is the largest of any rank, and
        // covers the process's life so far, not this layer alone; bytes and processor time are
        // summed.
        CheckMpi(MPI_Reduce(&peak, &report.peakKiB, 1, MPI_UINT64_T, MPI_MAX, 0, MPI_COMM_WORLD),
                 "MPI_Reduce");
        CheckMpi(MPI_Reduce(&sent, &report.bytesSent, 1, MPI_UINT64_T, MPI_SUM, 0, MPI_COMM_WORLD),
                 "MPI_Reduce");
        const double processor = ProcessorSeconds() - processorBefore;
        CheckMpi(MPI_Reduce(&processor, &report.processorSeconds, 1, MPI_DOUBLE, MPI_SUM, 0,
                            MPI_COMM_WORLD),
                 "MPI_Reduce");
        report.seconds = MPI_Wtime() - started;
        if (rank == 0 && calls.layerFinished) calls.layerFinished(report);
    }
    CheckMpi(MPI_File_close(&values), "MPI_File_close");

    // Runs after the collective close, when no rank has the part file open for writing through MPI
    // any more.
    if (rank == 0 && !partFile.Finish(maxBeans, hash)) problem = partFile.Problem();
    if (!Agree(problem)) return false;

    // Processor time travels as whole microseconds to fit one gather of integers: 1.5 seconds go
    // as 1500000 and are divided back below.
    const std::array<uint64_t, 5> mine{PeakKiB(), exchange.BytesSent(), exchange.MessagesSent(),
                                       looked, static_cast<uint64_t>(ProcessorSeconds() * 1e6)};
    std::vector<uint64_t> all(mine.size() * static_cast<size_t>(ranks));
    CheckMpi(MPI_Gather(mine.data(), static_cast<int>(mine.size()), MPI_UINT64_T, all.data(),
                        static_cast<int>(mine.size()), MPI_UINT64_T, 0, MPI_COMM_WORLD),
             "MPI_Gather");
    if (rank == 0 && calls.rankFinished)
        for (int32_t r = 0; r < ranks; ++r) {
            // Rank r's five figures start at index 5 * r, in the order of `mine`; rank 2's begin
            // at 10.
            const uint64_t* figures = all.data() + mine.size() * static_cast<size_t>(r);
            calls.rankFinished(r, {static_cast<double>(figures[4]) / 1e6, figures[0], figures[1],
                                   figures[2], figures[3]});
        }
    return true;
}

} // namespace grubix::mpi
