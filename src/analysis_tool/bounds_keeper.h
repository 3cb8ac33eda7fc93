#pragma once
// The solver's table of proven bounds kept in a file while the tool solves (--keep FILE): read
// at the start, saved every few minutes on a thread of its own while the solve goes on, and
// once more at the end or after a stop. Its notes (bounds read, bounds kept, a file refused or
// not written) go to the error stream, so that the answers stay as they are.

#include <chrono>
#include <condition_variable>
#include <iosfwd>
#include <mutex>
#include <string>

#include "engine/search/worker_threads.h"

namespace grubix {
class SolverTable;
}

namespace grubix::tools {

// How often a long solve saves its bounds.
constexpr std::chrono::seconds kKeepEvery{300};

class BoundsKeeper {
  public:
    BoundsKeeper(SolverTable& table, std::string path, std::ostream& notes);
    ~BoundsKeeper(); // ends the saving thread, without a last save
    BoundsKeeper(const BoundsKeeper&) = delete;
    BoundsKeeper& operator=(const BoundsKeeper&) = delete;

    // Reads the file into the table; a file not there yet is a fresh start. False, with
    // "error: " and the reason among the notes, when the file is refused.
    bool Read();
    // Saves the table now; false, with the reason among the notes, when it cannot be written.
    bool Save();
    // Saves every kKeepEvery from now on, beside the solve.
    void SaveFromTimeToTime();

    SolverTable& Table() const { return table_; }

  private:
    void StopSaving();

    SolverTable& table_;
    const std::string path_;
    std::ostream& notes_;
    std::mutex saving_; // one save at a time, and the notes with it
    std::mutex lock_;
    std::condition_variable wake_;
    bool ending_ = false;
    WorkerThreads saver_; // the one saving from time to time; stopped by StopSaving
};

} // namespace grubix::tools
