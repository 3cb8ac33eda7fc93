#include "engine_mpi/stop_notice.h"

#include <mpi.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace grubix::mpi {
namespace {

// Ranks 0 and 1 say it: one of them is left when the other died, and a run of many ranks
// does not repeat it many times.
constexpr int kLastSpeakingRank = 1;

std::string gKept = "no layer was finished; the next run starts from the first";
int gRank = 0;

// The notice as the handler writes it: two buffers, the one not shown filled outside the
// handler and then made the one shown, so that the handler never reads half a notice.
struct Notice {
    char text[1024];
    size_t length;
};
Notice gNotices[2] = {};
std::atomic<int> gShown{-1};

void Compose() {
    const int next = gShown.load() == 0 ? 1 : 0;
    Notice& notice = gNotices[next];
    std::snprintf(notice.text, sizeof notice.text,
                  "grubix-engine-mpi: rank %d stopped by a signal (a rank failed, or the run was "
                  "interrupted); %s\n",
                  gRank, gKept.c_str());
    notice.length = std::strlen(notice.text);
    gShown.store(gRank <= kLastSpeakingRank ? next : -1);
}

extern "C" void OnStopSignal(int signal) {
    const int shown = gShown.load();
    if (shown >= 0) {
        const ssize_t written =
            ::write(STDERR_FILENO, gNotices[shown].text, gNotices[shown].length);
        (void)written;
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

void SetStopNotice(const std::string& whatIsKept) {
    gKept = whatIsKept;
    Compose();
}

void WriteNoticeOnSignals(int rank) {
    gRank = rank;
    Compose();
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        std::signal(signal, OnStopSignal);
}

void StopAllRanks(int rank, const std::string& reason) {
    std::cerr << "grubix-engine-mpi: rank " << rank << ": " << reason << "; " << gKept << "\n"
              << std::flush;
    MPI_Abort(MPI_COMM_WORLD, 1);
    std::_Exit(1); // MPI_Abort does not come back; this keeps the promise if it did
}

void CheckMpi(int code, const char* call) {
    if (code == MPI_SUCCESS) return;
    char text[MPI_MAX_ERROR_STRING];
    int length = 0;
    MPI_Error_string(code, text, &length);
    StopAllRanks(gRank, std::string(call) + " failed (" + std::string(text, length) +
                            "): a rank has gone or the network failed");
}

} // namespace grubix::mpi
