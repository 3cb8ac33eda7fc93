#pragma once
// Ctrl+C (SIGINT) and SIGTERM stop a solve instead of ending the program, so that what it
// proved can be saved first. The handler only sets a flag, which the solver reads as its
// stop; the program then ends its solve, saves and exits on its own. A second signal ends
// the program at once (the handler is reset by the first one); a keep file being written
// then stays whole, as it is renamed into place only when complete.

#include <atomic>
#include <csignal>

namespace grubix::tools {

class StopSignals {
  public:
    // Clears the flag and catches both signals until destroyed; the handlers before are put
    // back then.
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Set once a signal came.
    static const std::atomic<bool>& Flag();

  private:
    struct sigaction interrupt_ {};
    struct sigaction terminate_ {};
};

} // namespace grubix::tools
