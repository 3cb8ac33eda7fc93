// grubix-engine-mpi: the even endgame layers of `grubix-engine tables --even` built by the
// ranks of an MPI run together, on one machine or many, into the same file byte for byte:
//
//     mpirun -np 4 grubix-engine-mpi tables --even N FILE
//
// The 17-bean tables are read as grubix-engine reads them: GRUBIX_ENDGAME_TABLE, or
// grubix-endgame.tbl next to this program.

#include <mpi.h>

#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/tables/endgame_table.h"
#include "engine/tables/even_layer_builder.h"
#include "engine/tables/even_layer_table.h"
#include "engine_mpi/distributed_build.h"
#include "engine_mpi/stop_notice.h"

namespace {

using grubix::EndgameTable;
using grubix::EvenLayerTable;

constexpr const char* kUsage =
    "usage: mpirun -np P grubix-engine-mpi tables --even N FILE\n"
    "  builds the even layers above the endgame tables up to N beans into FILE, as\n"
    "  grubix-engine tables --even N FILE does, on P processes (ranks) on one machine or\n"
    "  many; every rank must see FILE at the same path. An interrupted build goes on from\n"
    "  its last finished layer (FILE.part) when run again, with any number of ranks.\n";

// The environment variable wins whenever it is set, even to an empty text. Otherwise the file is
// looked for beside the running program, found through its /proc link; if that link cannot be
// read, the bare file name remains, which is relative to the working directory.
std::string TablePath() {
    if (const char* path = std::getenv("GRUBIX_ENDGAME_TABLE")) return path;
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return ((error ? std::filesystem::path() : program.parent_path()) /
            grubix::kEndgameTableFileName)
        .string();
}

double MiB(uint64_t kib) {
    return static_cast<double>(kib) / 1024.0;
}

// The build on every rank; rank 0 says what happens. The exit status.
int Build(int argc, char** argv, int rank, int ranks) {
    const bool speaks = rank == 0;
    // Every rank checks the same arguments and returns 2, but only rank 0 prints, so the message
    // does not appear once per rank.
    const auto refuse = [&](const std::string& reason) {
        if (speaks) std::cerr << "error: " << reason << "\n" << kUsage;
        return 2;
    };
    if (argc != 5 || std::string_view(argv[1]) != "tables" || std::string_view(argv[2]) != "--even")
        return refuse("expected: tables --even N FILE");
    constexpr int32_t kMax = EvenLayerTable::kMaxSupportedBeans;
    const std::string_view count = argv[3];
    int32_t maxBeans = 0;
    const auto [end, status] = std::from_chars(count.data(), count.data() + count.size(), maxBeans);
    // Parsing has to use up the whole argument: "20x" stops at the x and is refused. Empty or
    // overflowing input comes back as an error status, and "-2" parses but fails the range check.
    if (status != std::errc() || end != count.data() + count.size() || maxBeans < 0 ||
        maxBeans > kMax || maxBeans % 2 != 0)
        return refuse("N must be an even count up to " + std::to_string(kMax) + ", not " +
                      std::string(count));
    const std::string path = argv[4];
    std::string problem;
    const std::optional<EndgameTable> table = EndgameTable::Load(TablePath(), &problem);
    if (!table)
        return refuse("the endgame tables are needed (" + TablePath() + ": " + problem + ")");
    // The lower limit depends on the loaded tables, so it can be checked only after they have been
    // read.
    if (maxBeans < grubix::FirstEvenLayerAbove(*table))
        return refuse("N must be at least " + std::to_string(grubix::FirstEvenLayerAbove(*table)) +
                      ", the first even count above the endgame tables");

    grubix::mpi::DistributedBuildCalls calls;
    // Taken after the tables are loaded, so the total printed at the end covers the build alone.
    const double started = MPI_Wtime();
    // The callbacks refer to locals of this function, which is sound because the build that calls
    // them returns before these go out of scope.
    calls.started = [&](int32_t first, int32_t resumedAfter) {
        std::cout << "even layers " << first << " to " << maxBeans << ": "
                  << EvenLayerTable::PositionsOf(first, maxBeans) << " positions on " << ranks
                  << (ranks == 1 ? " rank" : " ranks");
        // A value of -1 means that no finished layer was taken over, and the line then ends after
        // the rank count.
        if (resumedAfter >= 0) std::cout << ", going on after layer " << resumedAfter;
        std::cout << "\n" << std::flush;
    };
    calls.layerFinished = [](const grubix::mpi::LayerReport& report) {
        // Processor time is summed over the ranks, so it can exceed the elapsed time: 4 ranks busy
        // for 10 s give about 40 s.
        std::printf("layer %d: %" PRIu64 " positions in %.1f s (%.1f s of processor time), %" PRIu64
                    " rounds, peak memory %.0f MiB (largest rank), %" PRIu64 " bytes sent\n",
                    report.beans, report.positions, report.seconds, report.processorSeconds,
                    report.rounds, MiB(report.peakKiB), report.bytesSent);
        // Output through mpirun is often a pipe, which is fully buffered; without the flush a long
        // build would show its finished layers late.
        std::fflush(stdout);
    };
    calls.rankFinished = [](int32_t r, const grubix::mpi::RankReport& report) {
        std::printf("rank %d: %.1f s of processor time, peak memory %.0f MiB, %" PRIu64
                    " bytes sent in %" PRIu64 " messages, %" PRIu64 " positions looked at again\n",
                    r, report.processorSeconds, MiB(report.peakKiB), report.bytesSent,
                    report.messagesSent, report.looked);
        std::fflush(stdout);
    };
    // The build is collective, so every rank has to reach this call. Failure is reported on all of
    // them, and each returns 1, apart from the 2 for refused arguments.
    if (!grubix::mpi::BuildEvenLayersOnRanks(*table, maxBeans, path, calls, problem)) {
        if (speaks) std::cerr << "error: " << problem << "\n";
        return 1;
    }
    if (speaks)
        std::printf("even layers written to %s in %.1f s\n", path.c_str(), MPI_Wtime() - started);
    return 0;
}

} // namespace

// MPI has to be initialised before the rank can be asked for, and the rank has to be known before
// the signal notice is prepared, since the notice names it.
int main(int argc, char** argv) {
    MPI_Init(&argc, &argv);
    int rank = 0;
    int ranks = 1;
    MPI_Comm_rank(MPI_COMM_WORLD, &rank);
    MPI_Comm_size(MPI_COMM_WORLD, &ranks);
    // A failed call returns to the program, which names the rank and what is kept on disk
    // before it ends the run (grubix::mpi::CheckMpi).
    MPI_Comm_set_errhandler(MPI_COMM_WORLD, MPI_ERRORS_RETURN);
    grubix::mpi::WriteNoticeOnSignals(rank);
    // Build returns a status on refusals and failures instead of exiting, so MPI_Finalize is still
    // reached and the table is released before it.
    const int status = Build(argc, argv, rank, ranks);
    MPI_Finalize();
    return status;
}
