/*
 * Runs a second copy of this program as a child process and measures it from outside. The requests
 * go into a temporary file before the clock starts, the child reads them as its standard input,
 * and its answers come back through a pipe. The pipe is drained to its end before the child is
 * waited for, because a child blocked on a full pipe would not exit.
 */
#include "analysis_tool/whole_process.h"

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace grubix::tools {
namespace {

constexpr double kKiBPerMiB = 1024;

std::string OwnProgram() {
    char path[PATH_MAX];
    // readlink writes no terminating zero, so the string is built from the returned length.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

// The requests in an unlinked temporary file, ready to be read from the start; -1 on failure.
int RequestFile(const std::vector<std::string>& requests) {
    char name[] = "/tmp/grubix-bench-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) return -1;
    // The open descriptor keeps the nameless file alive; it disappears when the last descriptor
    // closes.
    unlink(name);
    std::string text;
    for (const std::string& request : requests)
        text += request + "\n";
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // The child's descriptor shares this file position, so without the rewind it would start
    // reading at the end.
    if (!written || lseek(fd, 0, SEEK_SET) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Reads the child's answers until it closes its output; notes when the last one arrived.
void ReadAnswers(int fd, size_t expected, ProcessFigures& figures,
                 std::chrono::steady_clock::time_point start) {
    std::string pending;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) break;
        pending.append(buffer, static_cast<size_t>(got));
        // A read can stop in mid-line: "ab\ncd" yields the answer "ab" and leaves "cd" pending for
        // the next read. Text without a final newline is not counted as an answer.
        for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
            figures.answers.push_back(pending.substr(0, end));
            pending.erase(0, end + 1);
            // Lines beyond the expected number do not move the time; with too few answers it stays
            // 0.
            if (figures.answers.size() == expected)
                figures.seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    }
}

} // namespace

ProcessFigures MeasureAnalyse(const std::vector<std::string>& requests) {
    ProcessFigures figures;
    const std::string program = OwnProgram();
    const int input = RequestFile(requests);
    int output[2];
    if (program.empty() || input < 0 || pipe(output) != 0) {
        if (input >= 0) close(input);
        figures.error = "cannot prepare the analyse process";
        return figures;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    char analyse[] = "analyse";
    std::string programCopy = program;
    char* argv[] = {programCopy.data(), analyse, nullptr};
    pid_t child = 0;
    const auto start = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(input);
    // The parent's copy of the write end must be closed, or the reading loop would never see the
    // end of the output.
    close(output[1]);
    if (spawned != 0) {
        close(output[0]);
        figures.error = std::string("cannot start ") + program + ": " + std::strerror(spawned);
        return figures;
    }
    ReadAnswers(output[0], requests.size(), figures, start);
    close(output[0]);
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        figures.error = "the analyse process failed";
    else if (figures.answers.size() != requests.size())
        figures.error = "the analyse process did not answer every request";
    // Linux gives ru_maxrss in KiB, so 51200 becomes 50 MiB.
    figures.peakMiB = static_cast<double>(usage.ru_maxrss) / kKiBPerMiB;
    return figures;
}

} // namespace grubix::tools
