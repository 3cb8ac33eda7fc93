/*
 * Gets free memory from the Linux kernel's /proc/meminfo and free disk room from the filesystem
 * library, and hands both out as the functions of a FreeRoom.
 */
#include "ui/tables/free_room.h"

#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace grubix {

namespace {

// The kernel's own estimate of the memory available without swapping, in kB.
std::optional<uint64_t> AvailableMemory() {
    std::ifstream info("/proc/meminfo");
    std::string line;
    while (std::getline(info, line)) {
        std::istringstream fields(line);
        std::string name;
        uint64_t kilobytes = 0;
        // A line "MemAvailable: 2048 kB" gives 2048 * 1024 = 2097152 bytes.
        if (fields >> name >> kilobytes && name == "MemAvailable:") return kilobytes * 1024;
    }
    return std::nullopt;
}

std::optional<uint64_t> FreeDisk(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::path place = std::filesystem::absolute(folder, error);
    if (error) return std::nullopt;
    // A missing folder cannot be asked for its disk, so /a/b/c climbs to /a/b, then /a, and stops
    // at the root at the latest.
    while (!std::filesystem::exists(place, error) && place.has_relative_path())
        place = place.parent_path();
    const std::filesystem::space_info room = std::filesystem::space(place, error);
    if (error) return std::nullopt;
    return room.available;
}

} // namespace

FreeRoom FreeRoom::OfThisMachine() {
    return {AvailableMemory, FreeDisk};
}

} // namespace grubix
