/*
 * Carries a build of the even layers from its first value to the finished file, so that a stopped
 * build can go on. TakeOver has to read what an earlier build left before Open empties the file;
 * then WriteValues and RecordLayers alternate until Finish gives the file its final name. Values
 * stand at their final offsets from the start, so finishing moves none of them.
 */
#include "engine/tables/even_layer_part_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

#include "engine/tables/even_layer_table.h"
#include "engine/tables/table_file.h"

namespace grubix {
namespace {

using Header = EvenLayerTable::Header;

// The most one write takes: larger writes may come back short anyway.
constexpr uint64_t kWritePiece = uint64_t{1} << 30;

// Reads the header of an unfinished build's file `descriptor` into `header`; false unless it
// is one of this version, for layers from `firstBeans` on.
bool ReadPartHeader(int descriptor, int32_t firstBeans, Header& header) {
    // The bound of 64 is tested on the unsigned field, so a huge number cannot turn negative in
    // the cast. The count and checksum are left to TakeOver.
    return descriptor >= 0 &&
           ::pread(descriptor, &header, sizeof header, 0) == static_cast<ssize_t>(sizeof header) &&
           std::memcmp(header.magic, EvenLayerTable::kPartMagic, sizeof header.magic) == 0 &&
           header.version == EvenLayerTable::kVersion &&
           header.firstBeans == static_cast<uint32_t>(firstBeans) && header.maxBeans <= 64 &&
           EvenLayerTable::ValidLayers(firstBeans, static_cast<int32_t>(header.maxBeans));
}

bool WriteAll(int descriptor, const void* data, uint64_t bytes, uint64_t offset) {
    const char* from = static_cast<const char*>(data);
    while (bytes > 0) {
        const ssize_t written =
            ::pwrite(descriptor, from, std::min(bytes, kWritePiece), static_cast<off_t>(offset));
        // Such a write leaves errno as it was, and Fail would report the reason of some earlier
        // call.
        if (written == 0) errno = ENOSPC; // a write that takes nothing: the disk is full
        if (written <= 0) return false;
        from += written;
        bytes -= static_cast<uint64_t>(written);
        offset += static_cast<uint64_t>(written);
    }
    return true;
}

} // namespace

int32_t LastLayerInPart(const std::string& path, int32_t firstBeans) {
    const int descriptor = ::open((path + ".part").c_str(), O_RDONLY | O_CLOEXEC);
    Header header{};
    const bool found = ReadPartHeader(descriptor, firstBeans, header);
    if (descriptor >= 0) ::close(descriptor);
    return found ? static_cast<int32_t>(header.maxBeans) : -1;
}

EvenLayerPartFile::TakenOver EvenLayerPartFile::TakeOver(const std::string& path,
                                                         int32_t firstBeans, int32_t maxBeans,
                                                         int8_t* values) {
    // With nothing taken over, last + 2 is still the next layer to build: for firstBeans 14, last
    // is 12.
    const TakenOver nothing{firstBeans - 2, kTableChecksumStart};
    const int32_t done = LastLayerInPart(path, firstBeans);
    if (done < firstBeans) return nothing;
    TableFile file;
    std::string problem;
    Header header{};
    // A longer file is accepted here, as a build stopped within a layer leaves values past the
    // recorded ones. Matching the count first keeps the size sum from overflowing.
    if (!file.Open(path + ".part", problem) || !file.ReadHeader(&header, sizeof header) ||
        header.count != EvenLayerTable::PositionsOf(firstBeans, done) ||
        file.Size() < sizeof header + header.count)
        return nothing;
    const std::shared_ptr<const void> mapping = file.Map();
    if (!mapping) return nothing;
    const int8_t* kept = static_cast<const int8_t*>(mapping.get()) + sizeof header;
    if (CheckMappedValues(kept, header.count, header.checksum, done) != nullptr) return nothing;
    // The file may hold more layers than wanted. With 14 to 20 recorded and maxBeans 18, last is
    // 18, and the recorded checksum, which also covers layer 20, gives way to one over layers 14
    // to 18.
    const int32_t last = std::min(done, maxBeans);
    const uint64_t count = EvenLayerTable::PositionsOf(firstBeans, last);
    if (values != nullptr) std::copy_n(kept, count, values);
    return {last, last == done ? header.checksum : TableChecksum(kept, count)};
}

EvenLayerPartFile::EvenLayerPartFile(const std::string& path, int32_t firstBeans)
    : path_(path), part_(path + ".part"), firstBeans_(firstBeans) {}

EvenLayerPartFile::~EvenLayerPartFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

bool EvenLayerPartFile::Open(bool keep) {
    descriptor_ = ::open(part_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | (keep ? 0 : O_TRUNC), 0644);
    return descriptor_ >= 0 || Fail(part_);
}

bool EvenLayerPartFile::WriteValues(const int8_t* values, uint64_t count, uint64_t offset) {
    return WriteAll(descriptor_, values, count, sizeof(Header) + offset) || Fail(part_);
}

// `hash` covers the values from firstBeans on, not just the newest layer. Until the header is
// rewritten, the old one still describes the earlier layers, whose values lie before the new ones.
bool EvenLayerPartFile::RecordLayers(int32_t beans, uint64_t hash) {
    // The values first, then the header that says they are there.
    return (::fdatasync(descriptor_) == 0 && WriteHeader(EvenLayerTable::kPartMagic, beans, hash) &&
            ::fdatasync(descriptor_) == 0) ||
           Fail(part_);
}

bool EvenLayerPartFile::Finish(int32_t maxBeans, uint64_t hash) {
    const uint64_t count = EvenLayerTable::PositionsOf(firstBeans_, maxBeans);
    // The cut drops layers past maxBeans that a kept file may hold, since Load refuses a file
    // longer than its header says. The rename comes last, so `path` changes only after header and
    // values are synced.
    return (::ftruncate(descriptor_, static_cast<off_t>(sizeof(Header) + count)) == 0 &&
            WriteHeader(EvenLayerTable::kMagic, maxBeans, hash) && ::fsync(descriptor_) == 0 &&
            std::rename(part_.c_str(), path_.c_str()) == 0) ||
           Fail(path_);
}

bool EvenLayerPartFile::WriteHeader(const char (&magic)[8], int32_t beans, uint64_t hash) {
    Header header{};
    std::memcpy(header.magic, magic, sizeof header.magic);
    header.version = EvenLayerTable::kVersion;
    header.maxBeans = static_cast<uint32_t>(beans);
    header.count = EvenLayerTable::PositionsOf(firstBeans_, beans);
    header.checksum = hash;
    header.firstBeans = static_cast<uint32_t>(firstBeans_);
    return WriteAll(descriptor_, &header, sizeof header, 0);
}

// Reads errno before anything else can change it; always false.
bool EvenLayerPartFile::Fail(const std::string& what) {
    const int error = errno;
    problem_ = "cannot write " + what + ": " + std::generic_category().message(error);
    return false;
}

} // namespace grubix
