#pragma once
// What the machine has free for a build of the even layers: memory and room on a disk. The
// build asks through these functions, so that a test can give it a small machine.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

namespace grubix {

struct FreeRoom {
    // Bytes of memory a program can still take without pushing others out; none when the
    // system does not tell.
    std::function<std::optional<uint64_t>()> Memory;
    // Bytes free on the disk of `folder` (or of its nearest existing parent, where the folder
    // is not made yet); none when the system does not tell.
    std::function<std::optional<uint64_t>(const std::filesystem::path& folder)> Disk;

    // This machine's, as the system tells them.
    static FreeRoom OfThisMachine();
};

} // namespace grubix
