#include "engine/tables/table_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace grubix {
namespace {

// The values are checked a piece at a time; each piece is let go of once checked, so that
// checking the whole file never holds all of it in the program's memory at once.
constexpr uint64_t kCheckPiece = uint64_t{4} << 20;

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
    size_ = static_cast<uint64_t>(status.st_size);
    return true;
}

TableFile::~TableFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

bool TableFile::ReadHeader(void* header, uint64_t bytes) const {
    return size_ >= bytes && ::pread(descriptor_, header, bytes, 0) == static_cast<ssize_t>(bytes);
}

std::shared_ptr<const void> TableFile::Map() const {
    const uint64_t bytes = size_;
    void* address = ::mmap(nullptr, bytes, PROT_READ, MAP_PRIVATE, descriptor_, 0);
    if (address == MAP_FAILED) return nullptr;
    return std::shared_ptr<const void>(
        address, [bytes](const void* mapped) { ::munmap(const_cast<void*>(mapped), bytes); });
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

} // namespace grubix
