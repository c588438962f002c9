/*
 * Checks LinuxProcessLauncher and LinuxFolderListing against files made in a fresh /tmp folder for
 * each test. The tests pin which launch result each kind of bad path gives, that arguments reach a
 * started program without the launcher waiting, and that a listing gives entry names or nothing.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/linux/linux_folder_listing.h"
#include "platform/linux/linux_process_launcher.h"

namespace ostrel {
namespace {

class LinuxSlfPlatformTest : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/ostrel-slf-XXXXXX";
        folder_ = ::mkdtemp(pattern);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Mode 0755 makes the file runnable; 0644 leaves it only readable, which Start reports as
    // access denied.
    std::string Write(const std::string& name, const std::string& content, bool executable) {
        const std::string path = folder_ + "/" + name;
        std::ofstream(path) << content;
        ::chmod(path.c_str(), executable ? 0755 : 0644);
        return path;
    }

    std::string folder_;
};

TEST_F(LinuxSlfPlatformTest, LauncherNumbersItsFailuresAsTheShellDoes) {
    LinuxProcessLauncher launcher;
    EXPECT_EQ(launcher.Start(folder_ + "/missing", {}), kLaunchFileNotFound);
    EXPECT_EQ(launcher.Start(folder_ + "/no/such/folder/prog", {}), kLaunchFileNotFound);
    // A folder path counts as not found, not access denied.
    EXPECT_EQ(launcher.Start(folder_, {}), kLaunchFileNotFound);
    EXPECT_EQ(launcher.Start(Write("plain", "data", false), {}), kLaunchAccessDenied);
}

TEST_F(LinuxSlfPlatformTest, LauncherPassesTheArgumentsAndDoesNotWait) {
    const std::string out = folder_ + "/args.txt";
    // The script writes to a .tmp file and renames it, so the polled file only appears once its
    // line is complete.
    const std::string script = Write(
        "plugin",
        "#!/bin/sh\necho \"$@\" > \"" + out + ".tmp\" && mv \"" + out + ".tmp\" \"" + out + "\"\n",
        true);
    LinuxProcessLauncher launcher;
    ASSERT_EQ(launcher.Start(script, {"OSTREL_START_PLUGIN", "1", "2", "3", "4"}), kLaunchStarted);
    // Start returns without waiting, so poll for up to 200 × 25 ms = 5 s.
    for (int i = 0; i < 200 && !std::filesystem::exists(out); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    std::ifstream file(out);
    std::string line;
    std::getline(file, line);
    EXPECT_EQ(line, "OSTREL_START_PLUGIN 1 2 3 4");
}

TEST_F(LinuxSlfPlatformTest, FolderListingGivesNamesOrNothing) {
    Write("a.slf", "", false);
    std::filesystem::create_directory(folder_ + "/sub.slf");
    LinuxFolderListing listing;
    auto names = listing.EntryNames(folder_);
    ASSERT_TRUE(names);
    // Entry order is not promised, so sort before comparing; the folder is listed along with the
    // file.
    std::sort(names->begin(), names->end());
    EXPECT_EQ(*names, (std::vector<std::string>{"a.slf", "sub.slf"}));
    // A missing folder gives nullopt rather than an empty list.
    EXPECT_EQ(listing.EntryNames(folder_ + "/missing"), std::nullopt);
}

}  // namespace
}  // namespace ostrel
