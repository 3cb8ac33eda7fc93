// The engine tests run the analysis tool, which records in the application data folder which
// table files it checked: the whole program gets a folder of its own instead, removed when it
// ends, so that no test writes into a real user's.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace grubix {
namespace {

class PrivateDataHome : public ::testing::Environment {
  public:
    void SetUp() override {
        std::string pattern = std::filesystem::temp_directory_path() / "grubix-data-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) return;
        folder_ = pattern;
        setenv("XDG_DATA_HOME", folder_.c_str(), 1);
    }
    void TearDown() override {
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }

  private:
    std::string folder_;
};

[[maybe_unused]] ::testing::Environment* const kDataHome =
    ::testing::AddGlobalTestEnvironment(new PrivateDataHome);

} // namespace
} // namespace grubix
