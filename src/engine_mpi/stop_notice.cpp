#include "engine_mpi/stop_notice.h"

#include <mpi.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace grubix::mpi {
namespace {

// Written by the handler as it stands: a fixed buffer, filled outside the handler.
char gNotice[1024] = "";
size_t gNoticeLength = 0;
int gRank = 0;

void Compose(const std::string& whatIsKept, int rank) {
    std::snprintf(gNotice, sizeof gNotice,
                  "grubix-engine-mpi: rank %d stopped by a signal (another rank failed, or the "
                  "run was interrupted); %s\n",
                  rank, whatIsKept.c_str());
    gNoticeLength = std::strlen(gNotice);
}

std::string gKept = "nothing is kept yet";

extern "C" void OnStopSignal(int signal) {
    if (gNoticeLength > 0) {
        const ssize_t written = ::write(STDERR_FILENO, gNotice, gNoticeLength);
        (void)written;
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

void SetStopNotice(const std::string& whatIsKept) {
    gKept = whatIsKept;
    Compose(gKept, gRank);
}

void WriteNoticeOnSignals(int rank) {
    gRank = rank;
    Compose(gKept, rank);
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
