/*
 * Carries byte batches between ranks without blocking the sender, and detects when none is still
 * travelling. Send queues a batch and starts it; Poll drops finished sends and passes arrivals to
 * the receiver, which may call Send itself. Messages are taken in only while a rank polls, so long
 * work has to poll in between. WaitQuiet compares the lifetime totals of sent and received
 * messages over all ranks, so every rank has to call it.
 */
#include "engine_mpi/exchange.h"

#include <sched.h>

#include <array>

#include "engine_mpi/stop_notice.h"

namespace grubix::mpi {

Exchange::Exchange(MPI_Comm communicator) : communicator_(communicator) {}

Exchange::~Exchange() {
    for (Pending& pending : sending_)
        MPI_Wait(&pending.request, MPI_STATUS_IGNORE);
}

void Exchange::Send(int32_t destination, int32_t tag, Bytes bytes) {
    // MPI reads the bytes and writes the request until the send completes, so neither may move.
    // Adding to the end of a deque leaves its other elements in place.
    sending_.push_back({MPI_REQUEST_NULL, std::move(bytes)});
    Pending& pending = sending_.back();
    CheckMpi(MPI_Isend(pending.bytes.data(), static_cast<int>(pending.bytes.size()), MPI_BYTE,
                       destination, tag, communicator_, &pending.request),
             "MPI_Isend");
    ++sent_;
    bytesSent_ += pending.bytes.size();
}

bool Exchange::Poll() {
    bool any = false;
    while (!sending_.empty()) {
        int done = 0;
        CheckMpi(MPI_Test(&sending_.front().request, &done, MPI_STATUS_IGNORE), "MPI_Test");
        // Sends are released in the order they were queued; a finished one behind an unfinished
        // one stays until a later call.
        if (!done) break;
        sending_.pop_front();
    }
    for (;;) {
        int arrived = 0;
        MPI_Status status;
        CheckMpi(MPI_Iprobe(MPI_ANY_SOURCE, MPI_ANY_TAG, communicator_, &arrived, &status),
                 "MPI_Iprobe");
        if (!arrived) return any;
        any = true;
        int count = 0;
        MPI_Get_count(&status, MPI_BYTE, &count);
        // One buffer serves every arrival, so the receiver must copy what it wants to keep and
        // must not poll.
        incoming_.resize(static_cast<size_t>(count));
        CheckMpi(MPI_Recv(incoming_.data(), count, MPI_BYTE, status.MPI_SOURCE, status.MPI_TAG,
                          communicator_, MPI_STATUS_IGNORE),
                 "MPI_Recv");
        ++received_;
        // The receiver may send (an answer), which only adds to sending_.
        receiver_(status.MPI_SOURCE, status.MPI_TAG, incoming_);
    }
}

void Exchange::PollWaiting() {
    if (!Poll()) sched_yield();
}

void Exchange::WaitQuiet() {
    // No real sums equal this start value, so at least two waves run: sums of 5 and 5 in the first
    // wave end nothing until a second wave gives 5 and 5 again.
    std::array<uint64_t, 2> before{~uint64_t{0}, ~uint64_t{0}};
    for (;;) {
        const std::array<uint64_t, 2> counts{sent_, received_};
        std::array<uint64_t, 2> sums{};
        MPI_Request request;
        CheckMpi(MPI_Iallreduce(counts.data(), sums.data(), 2, MPI_UINT64_T, MPI_SUM, communicator_,
                                &request),
                 "MPI_Iallreduce");
        for (int done = 0; !done;) {
            PollWaiting();
            CheckMpi(MPI_Test(&request, &done, MPI_STATUS_IGNORE), "MPI_Test");
        }
        // Counts taken at different moments can agree by chance while a message is still
        // under way; two waves with the same sums cannot (the four-counter rule).
        if (sums[0] == sums[1] && sums == before) break;
        before = sums;
    }
    while (!sending_.empty()) {
        CheckMpi(MPI_Wait(&sending_.front().request, MPI_STATUS_IGNORE), "MPI_Wait");
        sending_.pop_front();
    }
}

} // namespace grubix::mpi
