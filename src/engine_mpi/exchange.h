#pragma once
// Messages between the ranks of a build: batches sent without waiting (MPI_Isend), taken in
// whenever the rank looks (MPI_Iprobe), and the end of a round found by counting: a round is
// over when the sums of messages sent and received over all ranks agree, twice in a row
// (MPI_Iallreduce, so that a rank that waits for the count still answers the others).

#include <mpi.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace grubix::mpi {

using Bytes = std::vector<uint8_t>;

class Exchange {
  public:
    // Called for every message that arrives, while the rank polls.
    using Receiver = std::function<void(int32_t source, int32_t tag, const Bytes& bytes)>;

    explicit Exchange(MPI_Comm communicator);
    ~Exchange();
    Exchange(const Exchange&) = delete;
    Exchange& operator=(const Exchange&) = delete;

    void SetReceiver(Receiver receiver) { receiver_ = std::move(receiver); }

    // Sends `bytes` without waiting; the exchange keeps them until they are gone.
    void Send(int32_t destination, int32_t tag, Bytes bytes);

    // Lets go of the sends that are done and hands every message that has arrived to the
    // receiver; false when none had.
    bool Poll();

    // Polls once and, when nothing came, gives the processor to the other processes for a
    // moment: for loops that wait on the others.
    void PollWaiting();

    // Collective: polls until every message any rank sent has been received and handled.
    void WaitQuiet();

    uint64_t BytesSent() const { return bytesSent_; }
    uint64_t MessagesSent() const { return sent_; }

  private:
    struct Pending {
        MPI_Request request;
        Bytes bytes;
    };

    MPI_Comm communicator_;
    Receiver receiver_;
    std::deque<Pending> sending_;
    Bytes incoming_;
    uint64_t sent_ = 0;
    uint64_t received_ = 0;
    uint64_t bytesSent_ = 0;
};

// Appends a value's bytes to a message, and reads the i-th value of a message.
template <typename T> void Append(Bytes& bytes, T value) {
    const size_t at = bytes.size();
    bytes.resize(at + sizeof value);
    __builtin_memcpy(bytes.data() + at, &value, sizeof value);
}
template <typename T> T Read(const Bytes& bytes, size_t i) {
    T value;
    __builtin_memcpy(&value, bytes.data() + i * sizeof value, sizeof value);
    return value;
}

} // namespace grubix::mpi
