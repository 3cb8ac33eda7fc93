// The game and the analysis tool keep what the player solved, the table files built and the
// record of those checked in the application data folder (XDG_DATA_HOME): every test program
// gets a folder of its own instead, for itself and the programs it runs, removed when it ends,
// so that no test reads or writes a real user's. Linked into every test program.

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
        if (mkdtemp(pattern.data()) == nullptr) FAIL() << "no temporary folder for the data";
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
