#pragma once
// How much of a mapping the program holds in its memory: the Rss the system gives the mapping
// that contains an address, read from /proc/self/smaps. It counts only the pages mapped into
// the program; those that sit in the system's file cache alone do not count (mincore would
// count them too, for a file the program may write).

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace grubix {

// Bytes of the mapping containing `address` in the program's memory; empty when no mapping
// contains it.
inline std::optional<uint64_t> MappingResidentBytes(const void* address) {
    const uintptr_t at = reinterpret_cast<uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        uintptr_t start = 0;
        uintptr_t end = 0;
        // A mapping's first line: start-end perms offset device inode [path].
        if (std::sscanf(line.c_str(), "%" SCNxPTR "-%" SCNxPTR, &start, &end) == 2) {
            inside = start <= at && at < end;
            continue;
        }
        if (!inside || line.rfind("Rss:", 0) != 0) continue;
        std::istringstream fields(line.substr(4));
        uint64_t kilobytes = 0;
        fields >> kilobytes;
        return kilobytes * 1024;
    }
    return std::nullopt;
}

} // namespace grubix
