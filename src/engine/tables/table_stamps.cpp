/*
 * Keeps a text record of checked files, one line per file, and answers whether an identity and
 * checksum stand in it. Query and update both read the record afresh through ReadLines, so nothing
 * is cached between calls. An update filters the old lines, appends the new one and swaps the
 * result in with a rename.
 */
#include "engine/tables/table_stamps.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace grubix {
namespace {

struct Line {
    TableFileIdentity identity;
    uint64_t checksum = 0;
    std::string path;
};

// A line: device inode size modified changed checksum path.
bool ParseLine(const std::string& text, Line& line) {
    std::istringstream in(text);
    TableFileIdentity& id = line.identity;
    in >> id.device >> id.inode >> id.size >> id.modified >> id.changed >> std::hex >>
        line.checksum;
    // A line with a missing or malformed number is dropped alone; ReadLines goes on with the next
    // one.
    if (!in) return false;
    in.get(); // the space before the path
    // The path comes last and takes the rest of the line, so blanks inside it survive.
    std::getline(in, line.path);
    return true;
}

std::string FormatLine(const Line& line) {
    const TableFileIdentity& id = line.identity;
    // Five numbers of at most 20 characters, 16 hex digits and six spaces make 122 characters, so
    // the buffer cannot overflow; the path is appended outside it.
    char text[160];
    std::snprintf(text, sizeof text,
                  "%" PRIu64 " %" PRIu64 " %" PRIu64 " %" PRId64 " %" PRId64 " %016" PRIx64 " ",
                  id.device, id.inode, id.size, id.modified, id.changed, line.checksum);
    return text + line.path + "\n";
}

std::vector<Line> ReadLines(const std::filesystem::path& file) {
    std::vector<Line> lines;
    std::ifstream in(file);
    for (std::string text; std::getline(in, text);)
        if (Line line; ParseLine(text, line)) lines.push_back(std::move(line));
    return lines;
}

// Leaves out size and times on purpose: a file rewritten in place still matches its older line,
// which Record then replaces.
bool SameFile(const TableFileIdentity& a, const TableFileIdentity& b) {
    return a.device == b.device && a.inode == b.inode;
}

// Whether the file a line speaks of is still there, as it was when it passed.
bool StillAsChecked(const Line& line) {
    struct stat status {};
    return ::stat(line.path.c_str(), &status) == 0 && IdentityOfStatus(status) == line.identity;
}

int64_t Nanoseconds(const struct timespec& time) {
    return int64_t{time.tv_sec} * 1000000000 + time.tv_nsec;
}

} // namespace

TableFileIdentity IdentityOfStatus(const struct stat& status) {
    TableFileIdentity identity;
    identity.device = static_cast<uint64_t>(status.st_dev);
    identity.inode = static_cast<uint64_t>(status.st_ino);
    identity.size = static_cast<uint64_t>(status.st_size);
    identity.modified = Nanoseconds(status.st_mtim);
    identity.changed = Nanoseconds(status.st_ctim);
    return identity;
}

bool TableStamps::Passed(const TableFileIdentity& identity, uint64_t checksum) const {
    for (const Line& line : ReadLines(file_))
        if (line.identity == identity && line.checksum == checksum) return true;
    return false;
}

bool TableStamps::Record(const TableFileIdentity& identity, uint64_t checksum,
                         const std::string& path) const {
    std::vector<Line> lines;
    // Two lines must not speak of one file: the inode catches a file that was renamed or
    // rewritten, the path one that was replaced by a new file.
    for (Line& line : ReadLines(file_))
        if (!SameFile(line.identity, identity) && line.path != path && StillAsChecked(line))
            lines.push_back(std::move(line));
    lines.push_back({identity, checksum, path});
    const size_t drop = lines.size() > kMaxFiles ? lines.size() - kMaxFiles : 0;

    std::error_code error;
    // The error is not looked at here: without the folder, opening the temporary file fails and
    // the check after the close reports it.
    std::filesystem::create_directories(file_.parent_path(), error);
    // A name of its own for each writer, so that two processes or threads recording at once
    // never write into the same file; the last rename wins.
    static std::atomic<uint32_t> writers{0};
    const std::filesystem::path temporary =
        file_.string() + "." + std::to_string(::getpid()) + "." + std::to_string(writers++);
    {
        std::ofstream out(temporary, std::ios::trunc);
        for (size_t i = drop; i < lines.size(); ++i)
            out << FormatLine(lines[i]);
        // Closing flushes the buffer, so a full disk shows in the stream's state before the
        // rename, not after it.
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    std::filesystem::rename(temporary, file_, error);
    if (!error) return true;
    std::filesystem::remove(temporary, error);
    return false;
}

} // namespace grubix
