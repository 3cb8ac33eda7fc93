#include "engine/master/solver_keep_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/master/solver_table.h"
#include "engine/rules/game_state.h"
#include "engine/rules/rules.h"
#include "engine/tables/table_file.h"

namespace grubix {
namespace {

constexpr char kMagic[8] = {'G', 'R', 'U', 'B', 'I', 'X', 'S', 'B'};
constexpr uint32_t kVersion = 1;
constexpr uint64_t kEntriesPerWrite = uint64_t{1} << 16; // 1 MiB a write

struct KeptEntry {
    uint64_t key;
    uint64_t data; // the packed SolverEntry
};

struct KeepHeader {
    char magic[8];
    uint32_t version;
    uint32_t entryBytes;
    uint64_t tableBytes; // the size of the table the bounds come from
    uint64_t entries;
    uint64_t checksum; // FNV-1a of the entries' bytes
};

static_assert(sizeof(SolverEntry) == sizeof(uint64_t));
static_assert(sizeof(KeptEntry) == 16 && sizeof(KeepHeader) == 40);

uint64_t Checksum(const KeptEntry* entries, uint64_t count, uint64_t hash) {
    return TableChecksum(reinterpret_cast<const int8_t*>(entries), count * sizeof(KeptEntry), hash);
}

// A kept entry as a search could have stored it: bounds inside the beans of a game, a move
// of a row or none, no note of an undecided test.
bool Sound(const SolverEntry& entry) {
    return entry.lower >= -kTotalBeans && entry.upper <= kTotalBeans &&
           entry.lower <= entry.upper && entry.move >= -1 && entry.move < kRowLength &&
           entry.work > 0 && entry.undecidedGamma == 0 && entry.undecidedDepth == 0 &&
           entry.undecidedTest == 0;
}

std::string SystemReason(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// Writes all of `bytes` at `offset`.
bool WriteAt(int descriptor, const void* bytes, uint64_t size, uint64_t offset) {
    const char* next = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t written = ::pwrite(descriptor, next, size, static_cast<off_t>(offset));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        next += written;
        size -= static_cast<uint64_t>(written);
        offset += static_cast<uint64_t>(written);
    }
    return true;
}

// The entries after the header, then the header with their count and checksum.
bool WriteEntries(int descriptor, const SolverTable& table, uint64_t& count, std::string& problem) {
    KeepHeader header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.version = kVersion;
    header.entryBytes = sizeof(KeptEntry);
    header.tableBytes = table.Bytes();
    header.checksum = kTableChecksumStart;
    std::vector<KeptEntry> buffer;
    buffer.reserve(kEntriesPerWrite);
    uint64_t offset = sizeof header;
    const auto flush = [&] {
        header.checksum = Checksum(buffer.data(), buffer.size(), header.checksum);
        const uint64_t bytes = buffer.size() * sizeof(KeptEntry);
        const bool ok = WriteAt(descriptor, buffer.data(), bytes, offset);
        offset += bytes;
        header.entries += buffer.size();
        buffer.clear();
        return ok;
    };
    for (uint64_t slot = 0; slot < table.SlotCount(); ++slot) {
        uint64_t key = 0;
        SolverEntry entry;
        if (!table.ProvenAt(slot, key, entry)) continue;
        buffer.push_back({key, std::bit_cast<uint64_t>(entry)});
        if (buffer.size() == kEntriesPerWrite && !flush()) {
            problem = SystemReason("cannot be written");
            return false;
        }
    }
    if (!flush() || !WriteAt(descriptor, &header, sizeof header, 0)) {
        problem = SystemReason("cannot be written");
        return false;
    }
    count = header.entries;
    return true;
}

// Syncs the folder of `path`, so that a rename into it lasts a crash too.
void SyncFolder(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    const int descriptor =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

} // namespace

bool SaveKeepFile(const SolverTable& table, const std::string& path, uint64_t& entries,
                  std::string& problem) {
    const std::string temporary = path + ".tmp";
    const int descriptor =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        problem = SystemReason(("cannot be made (" + temporary + ")").c_str());
        return false;
    }
    bool ok = WriteEntries(descriptor, table, entries, problem);
    if (ok && ::fsync(descriptor) != 0) {
        problem = SystemReason("cannot be written to disk");
        ok = false;
    }
    if (::close(descriptor) != 0 && ok) {
        problem = SystemReason("cannot be written");
        ok = false;
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        problem = SystemReason("cannot be renamed into place");
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(path);
    return true;
}

bool LoadKeepFile(SolverTable& table, const std::string& path, uint64_t& entries,
                  std::string& problem) {
    TableFile file;
    if (!file.Open(path, problem)) return false;
    KeepHeader header{};
    const auto refuse = [&](const char* reason) {
        problem = reason;
        return false;
    };
    if (!file.ReadHeader(&header, sizeof header)) return refuse("truncated header");
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0)
        return refuse("not a keep file of the solver");
    if (header.version != kVersion) return refuse("other version");
    if (header.entryBytes != sizeof(KeptEntry)) return refuse("bad entry size in header");
    const uint64_t room = (file.Size() - sizeof header) / sizeof(KeptEntry);
    if (header.entries > room) return refuse("truncated");
    if (file.Size() > sizeof header + header.entries * sizeof(KeptEntry))
        return refuse("longer than its header says");
    if (header.entries == 0) {
        entries = 0;
        return header.checksum == kTableChecksumStart || refuse("checksum does not match");
    }
    const std::shared_ptr<const void> mapping = file.Map();
    if (!mapping) return refuse("not enough memory");
    const auto* kept =
        reinterpret_cast<const KeptEntry*>(static_cast<const char*>(mapping.get()) + sizeof header);
    if (Checksum(kept, header.entries, kTableChecksumStart) != header.checksum)
        return refuse("checksum does not match");
    for (uint64_t i = 0; i < header.entries; ++i)
        if (!Sound(std::bit_cast<SolverEntry>(kept[i].data)))
            return refuse("an entry is not a proven bound");
    for (uint64_t i = 0; i < header.entries; ++i)
        table.Store(kept[i].key, std::bit_cast<SolverEntry>(kept[i].data));
    entries = header.entries;
    return true;
}

} // namespace grubix
