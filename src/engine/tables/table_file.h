#pragma once
// What the two endgame table files share: the checksum of their values, and a file opened,
// mapped read-only and checked piece by piece without holding all of it in memory.

#include <cstdint>
#include <memory>
#include <string>

namespace grubix {

constexpr uint64_t kTableChecksumStart = 14695981039346656037ull;

// FNV-1a, continued from `hash` over `count` values.
uint64_t TableChecksum(const int8_t* values, uint64_t count, uint64_t hash = kTableChecksumStart);

// An open table file; its descriptor is closed when it goes, a mapping made from it stays.
class TableFile {
  public:
    // Opens `path` for reading; false with `problem` set when it cannot be opened.
    bool Open(const std::string& path, std::string& problem);
    ~TableFile();

    uint64_t Size() const { return size_; }
    // Reads `bytes` from the start of the file; false when it is shorter.
    bool ReadHeader(void* header, uint64_t bytes) const;
    // The whole file mapped read-only, undone when the last holder lets go; null on failure.
    std::shared_ptr<const void> Map() const;

  private:
    int descriptor_ = -1;
    uint64_t size_ = 0;
};

// Checks `count` mapped values against `checksum` and the range -limit..limit, a piece at a
// time: each piece's pages leave the program's memory once checked (the system keeps them
// cached and they come back at the first lookup that needs them). Null when they pass,
// else the reason.
const char* CheckMappedValues(const int8_t* values, uint64_t count, uint64_t checksum,
                              int32_t limit);

} // namespace grubix
