#pragma once
// What the two endgame table files share: the checksum of their values, and a file opened,
// mapped read-only and checked piece by piece without holding all of it in memory, or not read
// through at all when it passed that check before and has not changed since.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/tables/table_stamps.h"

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

    uint64_t Size() const { return identity_.size; }
    // What the file was when it was opened.
    const TableFileIdentity& Identity() const { return identity_; }
    // The path it was opened by, made absolute.
    const std::string& Path() const { return path_; }
    // What it is now; false when that cannot be told.
    bool CurrentIdentity(TableFileIdentity& identity) const;
    // Reads `bytes` from the start of the file; false when it is shorter.
    bool ReadHeader(void* header, uint64_t bytes) const;
    // The whole file mapped read-only, undone when the last holder lets go; null on failure.
    // Its pages are read as lookups touch them, one at a time: lookups go all over the file,
    // and reading ahead would only fill the program's memory with values nobody asked for.
    std::shared_ptr<const void> Map() const;

  private:
    int descriptor_ = -1;
    std::string path_;
    TableFileIdentity identity_;
};

// Gives the pages of the `bytes` mapped at `mapping` (as Map made it) back to the system: they
// leave the program's memory but stay in the system's file cache, and a later lookup faults
// them in again from there, cheaply. Safe while other threads read the mapping: it is never
// written, so a lookup that races with this finds either the page still mapped or the same
// bytes faulted in again from the file.
void ReleaseMappedPages(const void* mapping, uint64_t bytes);

// How much of a file a load reads through.
struct TableCheck {
    // Where passed checks are recorded; null: every load checks the file whole.
    const TableStamps* stamps = nullptr;
    // Check whole even when the file passed before (after a build, or when asked to).
    bool whole = false;
    // Receives whether this load checked the file whole (when not null).
    bool* checkedWhole = nullptr;
};

// Checks `count` mapped values against `checksum` and the range -limit..limit, a piece at a
// time: each piece's pages leave the program's memory once checked (the system keeps them
// cached and they come back at the first lookup that needs them). Null when they pass,
// else the reason.
const char* CheckMappedValues(const int8_t* values, uint64_t count, uint64_t checksum,
                              int32_t limit);

// CheckMappedValues for the values of `file`, unless `check` knows that the file passed before
// and is unchanged; a pass is recorded there. Null when they pass, else the reason.
const char* CheckFileValues(const TableFile& file, const int8_t* values, uint64_t count,
                            uint64_t checksum, int32_t limit, const TableCheck& check);

} // namespace grubix
