#include "engine/tables/table_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

namespace grubix {
namespace {

// The values are checked a piece at a time; each piece is let go of once checked, so that
// checking the whole file never holds all of it in the program's memory at once.
constexpr uint64_t kCheckPiece = uint64_t{4} << 20;

// How long a check waits at most for the clock to pass the file's change time (see below).
constexpr int32_t kClockTicksToWait = 100;

int64_t Nanoseconds(const struct timespec& time) {
    return int64_t{time.tv_sec} * 1000000000 + time.tv_nsec;
}

// A file's times come from a clock that may move only every few milliseconds, so a write in
// the same tick as the check could leave the change time as it was. Waiting until the clock
// has passed the change time recorded makes every later write's change time differ from it.
bool ClockPassed(int64_t changed) {
    for (int32_t tick = 0; tick < kClockTicksToWait; ++tick) {
        struct timespec now {};
        ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
        if (Nanoseconds(now) > changed) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

} // namespace

uint64_t TableChecksum(const int8_t* values, uint64_t count, uint64_t hash) {
    for (uint64_t i = 0; i < count; ++i) {
        hash ^= static_cast<uint8_t>(values[i]);
        hash *= 1099511628211ull;
    }
    return hash;
}

bool TableFile::Open(const std::string& path, std::string& problem) {
    descriptor_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (descriptor_ < 0 || ::fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode)) {
        problem = "cannot be opened";
        return false;
    }
    identity_ = IdentityOfStatus(status);
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    path_ = error ? path : absolute.string();
    return true;
}

bool TableFile::CurrentIdentity(TableFileIdentity& identity) const {
    struct stat status {};
    if (::fstat(descriptor_, &status) != 0) return false;
    identity = IdentityOfStatus(status);
    return true;
}

TableFile::~TableFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

bool TableFile::ReadHeader(void* header, uint64_t bytes) const {
    return Size() >= bytes && ::pread(descriptor_, header, bytes, 0) == static_cast<ssize_t>(bytes);
}

std::shared_ptr<const void> TableFile::Map() const {
    const uint64_t bytes = Size();
    void* address = ::mmap(nullptr, bytes, PROT_READ, MAP_PRIVATE, descriptor_, 0);
    if (address == MAP_FAILED) return nullptr;
    ::madvise(address, bytes, MADV_RANDOM);
    return std::shared_ptr<const void>(
        address, [bytes](const void* mapped) { ::munmap(const_cast<void*>(mapped), bytes); });
}

void ReleaseMappedPages(const void* mapping, uint64_t bytes) {
    if (mapping != nullptr && bytes > 0)
        ::madvise(const_cast<void*>(mapping), bytes, MADV_DONTNEED);
}

const char* CheckMappedValues(const int8_t* values, uint64_t count, uint64_t checksum,
                              int32_t limit) {
    const uintptr_t pageSize = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    uint64_t hash = kTableChecksumStart;
    bool inRange = true;
    for (uint64_t start = 0; start < count; start += kCheckPiece) {
        const uint64_t length = std::min(kCheckPiece, count - start);
        const int8_t* piece = values + start;
        hash = TableChecksum(piece, length, hash);
        for (uint64_t i = 0; i < length; ++i)
            inRange = inRange && piece[i] >= -limit && piece[i] <= limit;
        const uintptr_t first =
            (reinterpret_cast<uintptr_t>(piece) + pageSize - 1) & ~(pageSize - 1);
        const uintptr_t end = reinterpret_cast<uintptr_t>(piece + length) & ~(pageSize - 1);
        if (end > first) ::madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
    }
    if (hash != checksum) return "checksum does not match";
    if (!inRange) return "value out of range";
    return nullptr;
}

const char* CheckFileValues(const TableFile& file, const int8_t* values, uint64_t count,
                            uint64_t checksum, int32_t limit, const TableCheck& check) {
    const TableFileIdentity& identity = file.Identity();
    const bool passedBefore = check.stamps != nullptr && check.stamps->Passed(identity, checksum);
    if (check.checkedWhole != nullptr) *check.checkedWhole = check.whole || !passedBefore;
    if (passedBefore && !check.whole) return nullptr;
    const bool mayRecord = check.stamps != nullptr && ClockPassed(identity.changed);
    if (const char* reason = CheckMappedValues(values, count, checksum, limit)) return reason;
    // Recorded only when nothing wrote to the file while it was read.
    TableFileIdentity after;
    if (mayRecord && file.CurrentIdentity(after) && after == identity)
        check.stamps->Record(identity, checksum, file.Path());
    return nullptr;
}

} // namespace grubix
