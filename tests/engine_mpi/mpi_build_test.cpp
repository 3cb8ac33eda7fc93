// Guards grubix-engine-mpi: the even layers built by two and by three ranks are the bytes
// grubix-engine writes for them, and a rank killed during a build is named, what is kept is
// said, and the next run goes on after the last finished layer to the same bytes.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

#include "support/engine/temp_folder.h"

namespace grubix {
namespace {

// Open MPI refuses root unless told twice; more ranks than cores are allowed. Open MPI's
// plug-ins, unloaded at MPI_Finalize, leave allocations behind that LeakSanitizer cannot
// even name, so the sanitized build looks for leaks in grubix-engine alone.
const std::string kMpiRun = "OMPI_ALLOW_RUN_AS_ROOT=1 OMPI_ALLOW_RUN_AS_ROOT_CONFIRM=1 "
                            "ASAN_OPTIONS=detect_leaks=0 '" GRUBIX_MPIEXEC "' --oversubscribe -np ";

struct ShellRun {
    int status = -1;
    std::string output; // standard output and error
};

std::string Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

ShellRun Shell(const std::string& command, const TempFolder& folder) {
    const std::string out = folder / "out.txt";
    const int raw = std::system((command + " > '" + out + "' 2>&1").c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Read(out)};
}

// A folder with a 5-bean table, and the command lines that build its even layers from 6 to a
// bound with grubix-engine and with grubix-engine-mpi.
class MpiBuild : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(Shell("'" GRUBIX_ENGINE_TOOL "' tables 5 '" + base_ + "'", folder_).status, 0);
    }

    // The bytes grubix-engine writes for the layers 6 to `bound`.
    std::string Single(int32_t bound) const {
        const std::string file = folder_ / "single.tbl";
        const ShellRun single = Shell(withBase_ + " '" GRUBIX_ENGINE_TOOL "' tables --even " +
                                          std::to_string(bound) + " '" + file + "'",
                                      folder_);
        EXPECT_EQ(single.status, 0) << single.output;
        return Read(file);
    }

    std::string Mpi(int32_t ranks, int32_t bound, const std::string& file) const {
        return withBase_ + " " + kMpiRun + std::to_string(ranks) +
               " '" GRUBIX_ENGINE_MPI_TOOL "' tables --even " + std::to_string(bound) + " '" +
               file + "'";
    }

    TempFolder folder_;
    const std::string base_ = folder_ / "base.tbl";
    const std::string withBase_ = "GRUBIX_ENDGAME_TABLE='" + base_ + "'";
};

TEST_F(MpiBuild, TwoAndThreeRanksWriteTheSingleProcessBytes) {
    // Two layers: the second captures into the first, read back from FILE.part.
    const std::string expected = Single(8);
    ASSERT_GT(expected.size(), 87958u); // the header and the layers 6 and 8
    for (const int32_t ranks : {2, 3}) {
        const std::string file = folder_ / ("ranks" + std::to_string(ranks) + ".tbl");
        const ShellRun run = Shell(Mpi(ranks, 8, file), folder_);
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(Read(file) == expected) << ranks << " ranks wrote other bytes";
        EXPECT_FALSE(std::filesystem::exists(file + ".part"));
        for (const std::string& line :
             {"on " + std::to_string(ranks) + " ranks", std::string("layer 8: 75582 positions in "),
              "rank " + std::to_string(ranks - 1) + ": "})
            EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
        // Each rank owns part of every layer, so each sends the others something.
        EXPECT_EQ(run.output.find(" 0 bytes sent"), std::string::npos) << run.output;
    }
}

// The process of rank `rank` of the build writing `file`, or 0.
pid_t RankProcess(int32_t rank, const std::string& file) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string command = Read(entry.path() / "cmdline");
        if (command.find("grubix-engine-mpi") == std::string::npos ||
            command.find(file) == std::string::npos)
            continue;
        std::string environment = Read(entry.path() / "environ");
        for (char& c : environment)
            if (c == '\0') c = '\n';
        if (environment.find("\nOMPI_COMM_WORLD_RANK=" + std::to_string(rank) + "\n") !=
            std::string::npos)
            return static_cast<pid_t>(std::stoi(entry.path().filename().string()));
    }
    return 0;
}

// The last layer FILE.part records as finished (its header's fifth word), or -1.
int32_t LayerInPart(const std::string& part) {
    const std::string header = Read(part);
    if (header.size() < 16) return -1;
    uint32_t beans = 0;
    header.copy(reinterpret_cast<char*>(&beans), sizeof beans, 12);
    return static_cast<int32_t>(beans);
}

TEST_F(MpiBuild, AKilledRankIsNamedAndTheNextRunGoesOnAfterTheLastFinishedLayer) {
    const std::string file = folder_ / "killed.tbl";
    const std::string part = file + ".part";
    const std::string out = folder_ / "killed.txt";
    const pid_t shell = fork();
    ASSERT_GE(shell, 0);
    if (shell == 0) {
        const std::string command = Mpi(2, 10, file) + " > '" + out + "' 2>&1";
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // As soon as the first layer is recorded, rank 1 dies.
    pid_t victim = 0;
    int32_t kept = -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (victim == 0 && std::chrono::steady_clock::now() < deadline) {
        kept = LayerInPart(part);
        if (kept >= 6) victim = RankProcess(1, file);
        if (victim == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_NE(victim, 0) << "rank 1 was never found after a finished layer";
    ASSERT_EQ(kill(victim, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(shell, &status, 0), shell);
    const std::string said = Read(out);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << said;
    ASSERT_FALSE(std::filesystem::exists(file)) << "the build ended before the kill\n" << said;
    kept = LayerInPart(part);
    ASSERT_TRUE(kept == 6 || kept == 8) << kept;
    EXPECT_NE(said.find("process rank 1 "), std::string::npos) << said;
    EXPECT_NE(said.find("the layers up to " + std::to_string(kept) + " are kept in " + part +
                        ": run the same command again to go on after layer " +
                        std::to_string(kept)),
              std::string::npos)
        << said;

    const ShellRun again = Shell(Mpi(3, 10, file), folder_);
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_NE(again.output.find("going on after layer " + std::to_string(kept)), std::string::npos)
        << again.output;
    EXPECT_EQ(again.output.find("layer 6: "), std::string::npos) << again.output;
    EXPECT_TRUE(Read(file) == Single(10));
}

} // namespace
} // namespace grubix
