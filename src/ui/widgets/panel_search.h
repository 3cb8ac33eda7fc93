#pragma once
// The analysis panel's search, in a thread of its own. It works on a copy of the position it
// was given and never touches the game's fields, so the window's own search, animation and
// pacing run as they always do. A new request or Stop() ends the running search at its next
// look at the clock; only the answer to the latest request is delivered, on the window's
// thread.

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/master/master_search.h"

namespace grubix {

class EndgameTable;

class PanelSearch {
  public:
    struct Budget {
        int32_t milliseconds = 2000; // per position; 0: no time limit
        int64_t nodes = 0;           // per position; 0: no limit
    };
    // Receives the answer on the thread of `receiver`, unless a newer request came meanwhile.
    using Answer = std::function<void(const MasterResult& result)>;

    PanelSearch(QObject* receiver, Answer answer);
    ~PanelSearch();

    void Request(const MasterPosition& position, std::vector<MasterPosition> before,
                 const EndgameTable* table, Budget budget);
    // Ends the running search; nothing more is delivered.
    void Stop();
    // A search is running or waiting.
    bool Searching() const { return searching_; }

  private:
    struct Job {
        MasterPosition position;
        std::vector<MasterPosition> before;
        const EndgameTable* table = nullptr;
        Budget budget;
        uint64_t generation = 0;
    };

    void Run();

    QObject* receiver_;
    Answer answer_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<Job> job_;
    bool quit_ = false;
    std::atomic<uint64_t> generation_{0};
    std::atomic<bool> searching_{false};
    std::thread thread_;
};

} // namespace grubix
