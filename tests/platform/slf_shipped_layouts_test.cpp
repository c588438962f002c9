// The layouts that ship in data/layouts must load without a message and name their controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/workstation/lock/slf_layout.h"
#include "core/workstation/lock/slf_layout_menu.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/recording_dialogs.h"
#include "platform/linux/linux_file_system.h"
#include "platform/linux/linux_folder_listing.h"

namespace ostrel {
namespace {

// Comes from the build; path parts are appended directly, so it must end with a separator.
const std::string kDataFolder = OSTREL_DATA_FOLDER;

// True when any control of the layout has the given kind.
bool Has(const SlfLayout& layout, SlfControlKind kind) {
    return std::any_of(layout.controls.begin(), layout.controls.end(),
                       [kind](const SlfControl& control) { return control.kind == kind; });
}

struct ShippedCase {
    const char* file;
    const char* title;
    bool userNameBox;
};

// Each shipped layout with its expected title and whether it has a user-name box; only
// daylight.slf has one.
const ShippedCase kShipped[] = {
    {"midnight.slf", "Midnight", false},
    {"daylight.slf", "Daylight", true},
};

TEST(SlfShippedLayoutsTest, LoadCleanlyWithTheirPicturesAndCredentials) {
    LinuxFileSystem files;
    for (const ShippedCase& c : kShipped) {
        SCOPED_TRACE(c.file);
        const std::string path = kDataFolder + "layouts/slf/" + c.file;
        const auto text = files.ReadFile(path);
        ASSERT_TRUE(text);
        const SlfLayout layout = ParseSlfLayout(*text, {kDataFolder, "away"}, files);
        // A clean load leaves error empty, so any parse message fails here.
        EXPECT_EQ(layout.error, std::nullopt);
        EXPECT_EQ(LayoutTitle(files, path), c.title);
        EXPECT_TRUE(Has(layout, SlfControlKind::kPasswordBox));
        EXPECT_TRUE(Has(layout, SlfControlKind::kFlatOkButton));
        EXPECT_EQ(Has(layout, SlfControlKind::kUserNameBox), c.userNameBox);
        for (const SlfControl& control : layout.controls) {
            if (control.kind == SlfControlKind::kPicture) {
                // Every picture a layout names must exist on disk, so a renamed or missing image
                // fails this test.
                EXPECT_TRUE(files.FileExists(control.fileName)) << control.fileName;
            }
        }
    }
}

TEST(SlfShippedLayoutsTest, LayoutsMenuListsEveryShippedLayout) {
    LinuxFileSystem files;
    LinuxFolderListing folders;
    FakeClock clock;
    EventLog log(files, clock, "/nonexistent/", "/nonexistent/");
    RecordingDialogs dialogs;
    const auto entries = LayoutMenuEntries(kDataFolder, files, folders, dialogs, log);
    std::vector<std::string> captions;
    for (const LayoutMenuEntry& entry : entries) captions.push_back(entry.caption);
    // The two slf layouts come first in alphabetical order, then an entry with an empty caption,
    // then the other three layouts.
    EXPECT_EQ(captions, (std::vector<std::string>{"Daylight", "Midnight", "", "Blue Generic",
                                                  "System Monitor", "Team Desk"}));
    // Listing the shipped layouts must raise no notice through the dialogs.
    EXPECT_TRUE(dialogs.notices.empty());
}

}  // namespace
}  // namespace ostrel
