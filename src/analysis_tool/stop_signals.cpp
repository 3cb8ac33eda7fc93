/*
 * Turns SIGINT and SIGTERM into one process-wide flag for as long as a StopSignals object lives.
 */
#include "analysis_tool/stop_signals.h"

namespace grubix::tools {
namespace {

// A lock-free atomic is safe to set in a signal handler.
std::atomic<bool> stopped{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void Stop(int) {
    stopped.store(true, std::memory_order_relaxed);
}

} // namespace

StopSignals::StopSignals() {
    stopped = false;
    struct sigaction action {};
    action.sa_handler = Stop;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND puts back the default action for the signal that was delivered, so its repeat
    // no longer reaches Stop; SA_RESTART lets many interrupted system calls resume instead of
    // failing with EINTR.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    ::sigaction(SIGINT, &action, &interrupt_);
    ::sigaction(SIGTERM, &action, &terminate_);
}

StopSignals::~StopSignals() {
    ::sigaction(SIGINT, &interrupt_, nullptr);
    ::sigaction(SIGTERM, &terminate_, nullptr);
}

const std::atomic<bool>& StopSignals::Flag() {
    return stopped;
}

} // namespace grubix::tools
