// Guards the record of checked table files: a file that passed its whole check is not read
// through again while it stays as it was, and any write to it, even one that keeps its size
// and puts its modification time back, makes the next load check it whole and refuse it
// when damaged, before a value of it is used.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/tables/endgame_table.h"
#include "engine/tables/table_file.h"
#include "engine/tables/table_stamps.h"
#include "support/engine/small_table.h"
#include "support/engine/temp_folder.h"

namespace grubix {
namespace {

// The header of the shipped table's file, before its values.
constexpr off_t kHeaderBytes = 32;

class TableStampsTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(SmallTable().Save(path_)); }

    // Loads the file as an ordinary start does; `whole` receives whether it was read through.
    std::optional<EndgameTable> Load(bool& whole, bool checkWhole = false) {
        TableCheck check;
        check.stamps = &stamps_;
        check.whole = checkWhole;
        check.checkedWhole = &whole;
        problem_.clear();
        return EndgameTable::Load(path_, &problem_, check);
    }

    // Writes one byte of the values in place, the file's size unchanged.
    void WriteValueByte(off_t at, char value) {
        const int file = ::open(path_.c_str(), O_WRONLY);
        ASSERT_GE(file, 0);
        ASSERT_EQ(::pwrite(file, &value, 1, kHeaderBytes + at), 1);
        ::close(file);
    }

    char ValueByte(off_t at) {
        std::ifstream in(path_, std::ios::binary);
        in.seekg(kHeaderBytes + at);
        return static_cast<char>(in.get());
    }

    struct stat Status() {
        struct stat status {};
        EXPECT_EQ(::stat(path_.c_str(), &status), 0);
        return status;
    }

    // Sets the file's access and modification times back to those of `before`.
    void PutTimesBack(const struct stat& before) {
        const struct timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, path_.c_str(), times, 0), 0);
    }

    TempFolder folder_;
    const std::string path_ = folder_ / "grubix-endgame.tbl";
    const TableStamps stamps_{std::filesystem::path(folder_ / "data") / TableStamps::kFileName};
    std::string problem_;
};

TEST_F(TableStampsTest, AFileThatPassedIsNotReadThroughAgainUntilItIsWritten) {
    bool whole = false;
    ASSERT_TRUE(Load(whole)) << problem_;
    EXPECT_TRUE(whole) << "never checked before";
    EXPECT_TRUE(std::filesystem::exists(stamps_.File())) << "the folder is made for the record";
    const std::optional<EndgameTable> again = Load(whole);
    ASSERT_TRUE(again) << problem_;
    EXPECT_FALSE(whole) << "passed before, unchanged";
    EXPECT_EQ(again->Lookup(FirstArrangement(kTableBeans)),
              SmallTable().Lookup(FirstArrangement(kTableBeans)));
    ASSERT_TRUE(Load(whole, true));
    EXPECT_TRUE(whole) << "asked for a whole check";

    // The same bytes written over themselves: checked whole again, and passed.
    WriteValueByte(7, ValueByte(7));
    ASSERT_TRUE(Load(whole)) << problem_;
    EXPECT_TRUE(whole);
    ASSERT_TRUE(Load(whole));
    EXPECT_FALSE(whole);
}

// The damage keeps the size, and the modification time is set back to what it was: only the
// change time, which a write always moves and nothing sets back, tells the file was written.
TEST_F(TableStampsTest, ADamageThatKeepsSizeAndModificationTimeIsStillRefused) {
    bool whole = false;
    ASSERT_TRUE(Load(whole)) << problem_;
    ASSERT_TRUE(Load(whole));
    ASSERT_FALSE(whole) << "stamped";
    const struct stat before = Status();
    const off_t at = 12345;
    WriteValueByte(at, static_cast<char>(ValueByte(at) ^ 1));
    PutTimesBack(before);
    const struct stat after = Status();
    ASSERT_EQ(after.st_size, before.st_size);
    ASSERT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    ASSERT_EQ(after.st_ino, before.st_ino);

    EXPECT_FALSE(Load(whole));
    EXPECT_TRUE(whole);
    EXPECT_EQ(problem_, "checksum does not match");
    EXPECT_FALSE(Load(whole)) << "a refused file is not recorded";
}

// A file put in the place of the one that passed (a copy keeps size and modification time,
// not the inode), and a record that is not one, cost a whole check and nothing else.
TEST_F(TableStampsTest, AnotherFileOrAnUnreadableRecordIsCheckedWhole) {
    bool whole = false;
    ASSERT_TRUE(Load(whole));
    const std::string copy = folder_ / "copy.tbl";
    std::filesystem::copy_file(path_, copy);
    const struct stat before = Status();
    std::filesystem::rename(copy, path_);
    PutTimesBack(before);
    ASSERT_TRUE(Load(whole)) << problem_;
    EXPECT_TRUE(whole);

    std::ofstream(stamps_.File(), std::ios::trunc) << "not a record\n1 2 3\n";
    ASSERT_TRUE(Load(whole)) << problem_;
    EXPECT_TRUE(whole);
    ASSERT_TRUE(Load(whole));
    EXPECT_FALSE(whole) << "written anew";

    // Without a record every load reads the file through, as the tests' own loads do.
    TableCheck none;
    none.checkedWhole = &whole;
    ASSERT_TRUE(EndgameTable::Load(path_, &problem_, none));
    EXPECT_TRUE(whole);
}

// A file of its own in `folder`, and what it is now.
TableFileIdentity MakeFile(const TempFolder& folder, const std::string& name,
                           const std::string& bytes = "values") {
    const std::string path = folder / name;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return IdentityOfStatus(status);
}

size_t RecordLines(const TableStamps& stamps) {
    std::ifstream in(stamps.File());
    size_t lines = 0;
    for (std::string line; std::getline(in, line);)
        ++lines;
    return lines;
}

// The record keeps one line a file and no more than its limit of files.
TEST(TableStamps, KeepsOneLineAFileAndForgetsTheOldest) {
    TempFolder folder;
    const TableStamps stamps(folder / std::string(TableStamps::kFileName));
    const std::string path = folder / "c.tbl";
    const TableFileIdentity identity = MakeFile(folder, "c.tbl");
    ASSERT_TRUE(stamps.Record(identity, 0xabc, path));
    EXPECT_TRUE(stamps.Passed(identity, 0xabc));
    EXPECT_FALSE(stamps.Passed(identity, 0xabd)) << "another checksum in the header";
    ASSERT_TRUE(std::filesystem::remove(path));
    const TableFileIdentity changed = MakeFile(folder, "c.tbl", "other values");
    EXPECT_FALSE(stamps.Passed(changed, 0xabc));
    ASSERT_TRUE(stamps.Record(changed, 0xabc, path));
    EXPECT_FALSE(stamps.Passed(identity, 0xabc)) << "the old line of the same file went";
    EXPECT_TRUE(stamps.Passed(changed, 0xabc));
    EXPECT_EQ(RecordLines(stamps), 1u);

    std::vector<TableFileIdentity> more;
    for (int32_t n = 0; n < TableStamps::kMaxFiles; ++n) {
        const std::string name = "t" + std::to_string(n);
        more.push_back(MakeFile(folder, name));
        ASSERT_TRUE(stamps.Record(more.back(), 1, folder / name));
    }
    EXPECT_FALSE(stamps.Passed(changed, 0xabc)) << "the oldest";
    EXPECT_TRUE(stamps.Passed(more.front(), 1));
    EXPECT_TRUE(stamps.Passed(more.back(), 1));
    EXPECT_EQ(RecordLines(stamps), static_cast<size_t>(TableStamps::kMaxFiles));

    const TableStamps blocked(std::filesystem::path(folder / TableStamps::kFileName) /
                              "below-a-file");
    EXPECT_FALSE(blocked.Record(identity, 1, "/x"));
}

// A write of the record leaves out the files that are gone and those written since they
// passed (they would be checked whole anyway): the record never grows with files long gone,
// such as tables of temporary folders.
TEST(TableStamps, ForgetsFilesThatAreGoneOrChangedWhenItIsWritten) {
    TempFolder folder;
    const TableStamps stamps(folder / std::string(TableStamps::kFileName));
    const TableFileIdentity gone = MakeFile(folder, "gone.tbl");
    const TableFileIdentity written = MakeFile(folder, "written.tbl");
    const TableFileIdentity kept = MakeFile(folder, "kept.tbl");
    ASSERT_TRUE(stamps.Record(gone, 1, folder / "gone.tbl"));
    ASSERT_TRUE(stamps.Record(written, 2, folder / "written.tbl"));
    ASSERT_TRUE(stamps.Record(kept, 3, folder / "kept.tbl"));
    ASSERT_EQ(RecordLines(stamps), 3u);

    ASSERT_TRUE(std::filesystem::remove(folder / "gone.tbl"));
    EXPECT_TRUE(stamps.Passed(gone, 1)) << "reading leaves the record as it is";
    // Another file in the place of the one that passed.
    ASSERT_TRUE(std::filesystem::remove(folder / "written.tbl"));
    MakeFile(folder, "written.tbl", "other values");
    const TableFileIdentity added = MakeFile(folder, "added.tbl");
    ASSERT_TRUE(stamps.Record(added, 4, folder / "added.tbl"));
    EXPECT_EQ(RecordLines(stamps), 2u);
    EXPECT_FALSE(stamps.Passed(gone, 1));
    EXPECT_FALSE(stamps.Passed(written, 2));
    EXPECT_TRUE(stamps.Passed(kept, 3));
    EXPECT_TRUE(stamps.Passed(added, 4));
}

} // namespace
} // namespace grubix
