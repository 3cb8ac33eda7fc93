#include "engine/records/application_data.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "scoped_variable.h"

namespace grubix {
namespace {

TEST(ApplicationData, FollowsTheXdgDataHomeAndFallsBackToHome) {
    struct Case {
        const char* dataHome;
        const char* home;
        std::optional<std::string> folder;
    };
    const Case cases[] = {
        {"/data", "/home/spieler", "/data/grubix"},
        {nullptr, "/home/spieler", "/home/spieler/.local/share/grubix"},
        {"", "/home/spieler", "/home/spieler/.local/share/grubix"},
        {"relativ/pfad", "/home/spieler", "/home/spieler/.local/share/grubix"},
        {nullptr, nullptr, std::nullopt},
        {nullptr, "nicht/absolut", std::nullopt},
    };
    for (const Case& c : cases) {
        const ScopedVariable data("XDG_DATA_HOME", c.dataHome);
        const ScopedVariable home("HOME", c.home);
        const auto folder = ApplicationDataFolder();
        SCOPED_TRACE(std::string(c.dataHome ? c.dataHome : "(unset)") + " / " +
                     (c.home ? c.home : "(unset)"));
        ASSERT_EQ(folder.has_value(), c.folder.has_value());
        if (folder) {
            EXPECT_EQ(folder->string(), *c.folder);
        }
    }
}

} // namespace
} // namespace grubix
