#pragma once
// Which table files passed their whole check, so that an ordinary start reads no more of them
// than their header. A file counts as checked while its device, inode, size, modification
// time, change time and the checksum its header names are the ones it had when it passed.
// Every write to a file moves its change time, and no program can set that back (setting the
// modification time back moves it too), so a file changed after its check is checked whole
// again, and refused if damaged, before a value of it is used.
//
// The record is a small text file in the application data folder, one line a table file,
// written whole under another name and renamed into place, so that a reader never sees half
// of it. A record that cannot be read or written only costs a whole check at the next start.
// Each write leaves out the lines of files that are gone or have changed since: they can
// never pass again, and the record stays as short as the files it speaks of.

#include <cstdint>
#include <filesystem>
#include <string>

struct stat;

namespace grubix {

// What tells a file apart from any other, or from itself after a write.
struct TableFileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t size = 0;
    int64_t modified = 0; // nanoseconds since 1970
    int64_t changed = 0;  // the inode's change time, nanoseconds since 1970
    bool operator==(const TableFileIdentity&) const = default;
};

// The identity of the file `status` describes.
TableFileIdentity IdentityOfStatus(const struct stat& status);

class TableStamps {
  public:
    // The record's file name in the application data folder.
    static constexpr const char* kFileName = "grubix-tables.checked";
    // At most this many files are remembered; the oldest record goes first.
    static constexpr int32_t kMaxFiles = 64;

    explicit TableStamps(std::filesystem::path file) : file_(std::move(file)) {}

    const std::filesystem::path& File() const { return file_; }

    // Whether the file so identified passed its whole check with `checksum` in its header.
    bool Passed(const TableFileIdentity& identity, uint64_t checksum) const;

    // Records that the file at `path` so identified passed; false when the record could not
    // be written.
    bool Record(const TableFileIdentity& identity, uint64_t checksum,
                const std::string& path) const;

  private:
    std::filesystem::path file_;
};

} // namespace grubix
