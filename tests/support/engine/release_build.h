#pragma once
// The Release build that `make test` points GRUBIX_RELEASE_DIR at: its tool and its full
// endgame tables, for the checks too slow under the sanitizers.

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "engine/tables/endgame_table.h"

namespace grubix {

// The Release build's folder, where its tool and its full endgame tables are; empty without.
inline std::string ReleaseFolder() {
    const char* release = std::getenv("GRUBIX_RELEASE_DIR");
    if (release == nullptr) return "";
    const std::string folder = release;
    if (access((folder + "/grubix-engine").c_str(), X_OK) != 0 ||
        access((folder + "/" + kEndgameTableFileName).c_str(), R_OK) != 0)
        return "";
    return folder;
}

} // namespace grubix
