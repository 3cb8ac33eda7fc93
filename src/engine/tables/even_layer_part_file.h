#pragma once
// FILE.part, where a build of the even layers keeps each layer it finished: the values at
// their place in the file and a header (kPartMagic) that records the layers finished so far,
// written after the values are on disk. A build that was stopped or cut short, by either
// builder, goes on from the last finished layer. At the end FILE.part becomes FILE.

#include <cstdint>
#include <string>

namespace grubix {

// The last layer an earlier build into `path` finished and recorded in path.part (its header
// only: a build checks the values when it takes them over), or -1 when there is none.
int32_t LastLayerInPart(const std::string& path, int32_t firstBeans);

class EvenLayerPartFile {
  public:
    struct TakenOver {
        int32_t last;  // the last layer taken over, or firstBeans - 2
        uint64_t hash; // the checksum of the values taken over
    };

    // The finished layers an earlier build left in path.part, as far as maxBeans, when its
    // header is one of this build's and its values pass their checksum; their values are
    // copied to `values` when that is not null.
    static TakenOver TakeOver(const std::string& path, int32_t firstBeans, int32_t maxBeans,
                              int8_t* values);

    EvenLayerPartFile(const std::string& path, int32_t firstBeans);
    ~EvenLayerPartFile();
    EvenLayerPartFile(const EvenLayerPartFile&) = delete;
    EvenLayerPartFile& operator=(const EvenLayerPartFile&) = delete;

    const std::string& Part() const { return part_; }

    // Opens path.part for writing, emptied unless `keep`; false with Problem() set.
    bool Open(bool keep);
    // Writes `count` values at `offset` among the values.
    bool WriteValues(const int8_t* values, uint64_t count, uint64_t offset);
    // Records the layers firstBeans..beans, of checksum `hash`, as finished, once their values
    // are on disk.
    bool RecordLayers(int32_t beans, uint64_t hash);
    // Turns path.part, with the layers firstBeans..maxBeans, into path.
    bool Finish(int32_t maxBeans, uint64_t hash);

    // Why the last call failed, with the system's reason.
    const std::string& Problem() const { return problem_; }

  private:
    bool WriteHeader(const char (&magic)[8], int32_t beans, uint64_t hash);
    bool Fail(const std::string& what);

    std::string path_;
    std::string part_;
    int32_t firstBeans_;
    int descriptor_ = -1;
    std::string problem_;
};

} // namespace grubix
