#include "engine/records/application_data.h"

#include <cstdlib>

namespace grubix {
namespace {

std::optional<std::filesystem::path> AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    std::filesystem::path path(value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

} // namespace

std::optional<std::filesystem::path> ApplicationDataFolder() {
    if (const auto data = AbsoluteFromEnvironment("XDG_DATA_HOME"))
        return *data / kApplicationDataName;
    if (const auto home = AbsoluteFromEnvironment("HOME"))
        return *home / ".local" / "share" / kApplicationDataName;
    return std::nullopt;
}

} // namespace grubix
