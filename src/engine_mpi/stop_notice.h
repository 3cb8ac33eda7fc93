#pragma once
// What a user reads when a build across ranks ends early: the rank that saw it go wrong, and
// where the next run goes on. The notice is kept ready as text, so that a signal handler can
// write it without building anything.

#include <string>

namespace grubix::mpi {

// The sentence saying what the next run keeps, e.g. "the layers up to 20 are kept in
// FILE.part; run the same command again to go on after layer 20".
void SetStopNotice(const std::string& whatIsKept);

// On a signal that ends the process (mpirun sends one to every rank left when a rank dies or
// the user presses Ctrl+C), ranks 0 and 1 write the notice before they go.
void WriteNoticeOnSignals(int rank);

// Says on standard error that `rank` ran into `reason`, with the notice, and ends every rank.
[[noreturn]] void StopAllRanks(int rank, const std::string& reason);

// Ends every rank when `code`, returned by the MPI call `call`, is not MPI_SUCCESS.
void CheckMpi(int code, const char* call);

} // namespace grubix::mpi
