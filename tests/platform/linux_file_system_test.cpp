// Replacing a file keeps who may read it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/linux/linux_file_system.h"

namespace ostrel {
namespace {

class LinuxFileSystemTest : public testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("ostrel-files-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    static struct stat StatOf(const std::string& path) {
        struct stat info {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
        return info;
    }

    std::filesystem::path folder_;
    LinuxFileSystem files_;
};

// As root rewrites the machine's user list, shared root:ostrel3 0640 with the agents' group.
TEST_F(LinuxFileSystemTest, ReplacedFileKeepsItsModeOwnerAndGroup) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a file another owner and group takes root";
    const std::string path = (folder_ / "userlist.dat").string();
    ASSERT_TRUE(files_.WriteFileAtomic(path, "old"));
    constexpr uid_t kOwner = 4321;
    constexpr gid_t kGroup = 54321;
    ASSERT_EQ(::chown(path.c_str(), kOwner, kGroup), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);

    ASSERT_TRUE(files_.WriteFileAtomic(path, "new"));

    const struct stat info = StatOf(path);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(info.st_uid, kOwner);
    EXPECT_EQ(info.st_gid, kGroup);
    EXPECT_EQ(files_.ReadFile(path).value_or(""), "new");
}

TEST_F(LinuxFileSystemTest, NewFileIsTheWritersWithTheUsualMode) {
    const std::string path = (folder_ / "settings.ini").string();
    ASSERT_TRUE(files_.WriteFileAtomic(path, "[General]\r\n"));
    const struct stat info = StatOf(path);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
    EXPECT_EQ(info.st_uid, ::geteuid());
    EXPECT_EQ(info.st_gid, ::getegid());
}

// The agent's data folder holds its logs with typed user names and note senders: its own only.
TEST_F(LinuxFileSystemTest, BelowThePrivateFolderEverythingNewIsTheOwnersAlone) {
    const std::string data = (folder_ / "Ostrel 3.0").string();
    LinuxFileSystem files(data + "/");
    ASSERT_TRUE(files.CreateDirectory(data));
    ASSERT_TRUE(files.CreateDirectory(data + "/Logs"));
    ASSERT_TRUE(files.CreateNewFile(data + "/Logs/Dec-13-26.txt", "line\r\n"));
    ASSERT_TRUE(files.WriteFileAtomic(data + "/locked.ini", "[Lock]\r\n"));
    ASSERT_TRUE(files.CreateFile(data + "/debug.txt", ""));
    ASSERT_TRUE(files.CreateFile(data + " copy.txt", ""));  // a sibling sharing the name's start
    const struct {
        std::string path;
        mode_t mode;
    } cases[] = {
        {data, 0700},
        {data + "/Logs", 0700},
        {data + "/Logs/Dec-13-26.txt", 0600},
        {data + "/locked.ini", 0600},
        {data + "/debug.txt", 0600},
        {data + " copy.txt", 0644},
    };
    for (const auto& c : cases) EXPECT_EQ(StatOf(c.path).st_mode & 07777, c.mode) << c.path;

    // A folder an earlier version made open is closed when the agent starts.
    ASSERT_EQ(::chmod(data.c_str(), 0755), 0);
    ASSERT_TRUE(files.CreateDirectory(data));
    EXPECT_EQ(StatOf(data).st_mode & 07777, 0700u);
}

}  // namespace
}  // namespace ostrel
