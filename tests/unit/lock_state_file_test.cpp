/*
 * Checks the lock's saved record, kept as an ini-style file in a fake file system. A written
 * record reads back as written, and once cleared it reads as nothing. A damaged file still reads
 * as locked, while a file with Locked=0 reads as unlocked.
 */
#include "core/workstation/lock/lock_state_file.h"

#include <gtest/gtest.h>

#include "platform/fake/fake_file_system.h"

namespace ostrel {
namespace {

constexpr const char* kPath = "/data/locked.ini";

class LockStateFileTest : public testing::Test {
protected:
    // fs_ is declared first, so it exists when file_ binds to it; the /data directory is added
    // only in the body, after both members are built.
    LockStateFileTest() { fs_.AddDirectories("/data"); }
    FakeFileSystem fs_;
    LockStateFile file_{fs_, "/data/"};
};

TEST_F(LockStateFileTest, RecordSurvivesUntilCleared) {
    // With no file written yet there is no record, which reads as not locked.
    EXPECT_EQ(file_.Read(), std::nullopt);
    // Only what the lock changed: nothing, one autorun value, everything.
    const LockedSessionRecord records[] = {
        {std::nullopt, std::nullopt, false}, {std::nullopt, 0, false}, {145, 1, true}};
    for (const LockedSessionRecord& record : records) {
        ASSERT_TRUE(file_.Write(record));
        EXPECT_EQ(file_.Read(), record);
    }
    file_.Clear();
    EXPECT_EQ(file_.Read(), std::nullopt);
    EXPECT_FALSE(fs_.FileExists(kPath));
}

struct ContentCase {
    const char* name;
    const char* content;
    std::optional<LockedSessionRecord> expected;
};

TEST_F(LockStateFileTest, DamagedFileStillLocks) {
    const ContentCase cases[] = {
        {"empty", "", LockedSessionRecord{std::nullopt, std::nullopt, false}},
        {"cut_short", "[Lock]\r\nLocked=1\r\nNoDriveTypeAutoRun=1",
         LockedSessionRecord{1, std::nullopt, false}},
        // A changed value that cannot be read is restored as the desktop's default.
        {"garbage_values", "[Lock]\r\nNoDriveTypeAutoRun=x\r\nNetworkSuspended=1\r\n",
         LockedSessionRecord{149, std::nullopt, true}},
        {"unlocked", "[Lock]\r\nLocked=0\r\n", std::nullopt},
    };
    for (const ContentCase& c : cases) {
        // Each case overwrites the same path, so a read sees only that case's content.
        ASSERT_TRUE(fs_.WriteFileAtomic(kPath, c.content));
        EXPECT_EQ(file_.Read(), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace ostrel
