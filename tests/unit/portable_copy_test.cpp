/*
 * Tests PortableCopy, which exports the program to a USB drive, a CD folder or a floppy, working
 * on in-memory files. The fixture builds a program folder /prog/ holding the shipped files and two
 * layout folders, and keeps the program binary apart in /usr/bin. Export runs one copy and
 * collects every status line it reports. The tests then check which files landed on the target,
 * the copied settings.ini, the AUTORUN.INF text, the status sequence and the dialog boxes shown.
 */
#include "core/workstation/removable/portable_copy.h"

#include <gtest/gtest.h>

#include "core/common/ini_file.h"
#include "platform/fake/fake_folder_listing.h"
#include "tests/support/account_world.h"

namespace ostrel {
namespace {

constexpr const char* kDrive = "/media/u/KEY/";
// For the USB target, files go into this subfolder of the drive rather than the drive root.
constexpr const char* kCopy = "/media/u/KEY/Ostrel2Go/";

class PortableCopyTest : public testing::Test {
protected:
    PortableCopyTest() {
        world_.files.AddDirectories("/prog/layouts/slf");
        world_.files.AddDirectories("/prog/layouts/html");
        world_.files.AddDirectories("/media/u/KEY");
        for (const char* name : {"userlist.dat", "minibrowser.html", "ostrel.ico",
                                 "layouts/slf/one.slf", "layouts/html/two.html"}) {
            world_.files.SetFile(std::string("/prog/") + name, name);
        }
        // Installed: the program itself is not among the shipped files.
        world_.files.AddDirectories("/usr/bin");
        world_.files.SetFile("/usr/bin/ostrel3", "ostrel3");
        // The layout copy lists files through folders_, not through the file store, so each listed
        // name must match a file set above.
        folders_.folders["/prog/layouts/slf/"] = {"one.slf"};
        folders_.folders["/prog/layouts/html/"] = {"two.html"};
        // Sets the current layout to the HTML one, which the CurrentLayoutOnly case relies on.
        world_.Change([](TOstrelSettings& s) { s.LayoutFile = "/prog/layouts/html/two.html"; });
    }

    // A fresh PortableCopy is built on each call, but status_ and the dialog boxes keep
    // accumulating across calls until a test clears them.
    bool Export(ExportChoices choices) {
        PortableCopy copy(world_.files, folders_, world_.log, world_.dialogs, world_.settings,
                          {"/usr/bin/ostrel3", "/prog/", "/savers/", "/data/", "/prog/"});
        return copy.Export(choices, [this](const std::string& line) { status_.push_back(line); });
    }
    // A file counts as present when ReadFile returns a value, whatever its content.
    bool Has(const std::string& path) const { return world_.files.ReadFile(path).has_value(); }

    AccountWorld world_;
    FakeFolderListing folders_;
    std::vector<std::string> status_;
};

TEST_F(PortableCopyTest, AUsbDriveGetsTheCopyWithItsKeySettingsAndTheAutoRunFile) {
    world_.files.SetFile("/prog/settings.ini", "ours");
    ASSERT_TRUE(Export({ExportMedia::kUsb, kDrive, true, false, true, true, false, false}));
    for (const char* name : {"ostrel3", "userlist.dat", "minibrowser.html", "ostrel.ico",
                             "layouts/slf/one.slf", "layouts/html/two.html"}) {
        EXPECT_TRUE(Has(std::string(kCopy) + name)) << name;
    }
    const IniFile settings(world_.files, std::string(kCopy) + "settings.ini");
    EXPECT_TRUE(settings.ReadBool("USB", "lockOnInsert", false));
    EXPECT_FALSE(settings.ReadBool("USB", "unlockOnInsert", true));
    EXPECT_EQ(settings.ReadValue("USB", "password"), "");
    EXPECT_TRUE(settings.SectionExists("Security"));
    EXPECT_EQ(world_.files.ReadFile(std::string(kDrive) + "AUTORUN.INF"),
              "[autorun]\r\naction=Lock down with Ostrel\r\nopen=Ostrel2Go\\ostrel3.exe\r\n"
              "icon=Ostrel2Go\\ostrel.ico\r\n");
    EXPECT_EQ(world_.files.ReadFile("/prog/settings.ini"), "ours");
    // The status lines are fixed texts in a fixed order, ending with "Success!" and then the
    // completion line.
    EXPECT_EQ(status_, (std::vector<std::string>{
                           "Copying minibrowser.html", "Copying userlist.dat",
                           "Copying settings.ini", "Copying ostrel.ico", "Copying ostrel.exe",
                           "Copying ostrellaunch.scr", "Copying SLF Layouts...",
                           "Copying HTML Layouts...", "Making AutoRun.INF", "Success!",
                           "Ostrel2Go Export complete!"}));
    ASSERT_EQ(world_.dialogs.boxes.size(), 1u);
    // The success box separates its lines with bare carriage returns and names the target folder,
    // and it is shown topmost.
    EXPECT_EQ(world_.dialogs.boxes[0].text,
              "Ostrel2Go Export successful.\r\rFiles have been written to /media/u/KEY/Ostrel2Go/\r");
    EXPECT_TRUE(world_.dialogs.boxes[0].topmost);
}

TEST_F(PortableCopyTest, WithoutTheProgramOnlySettingsAndSmallFiles) {
    ASSERT_TRUE(Export({ExportMedia::kUsb, kDrive, true, true, false, false, true, false}));
    EXPECT_FALSE(Has(std::string(kCopy) + "ostrel3"));
    EXPECT_FALSE(Has(std::string(kCopy) + "layouts/slf/one.slf"));
    EXPECT_FALSE(Has(std::string(kDrive) + "AUTORUN.INF"));
    EXPECT_TRUE(Has(std::string(kCopy) + "userlist.dat"));
    EXPECT_TRUE(Has(std::string(kCopy) + "ostrel.ico"));
    const IniFile settings(world_.files, std::string(kCopy) + "settings.ini");
    // nullopt here means the password key is absent, which differs from the empty value written in
    // the first test.
    EXPECT_EQ(settings.ReadValue("USB", "password"), std::nullopt);
}

TEST_F(PortableCopyTest, CurrentLayoutOnly) {
    // With the last choice set, only the layout named in the settings (two.html) is copied, and
    // the other layout folder is skipped.
    ASSERT_TRUE(Export({ExportMedia::kUsb, kDrive, true, true, true, false, true, true}));
    EXPECT_TRUE(Has(std::string(kCopy) + "layouts/html/two.html"));
    EXPECT_FALSE(Has(std::string(kCopy) + "layouts/slf/one.slf"));
}

TEST_F(PortableCopyTest, ACdFolderAndTheFloppy) {
    // The CD target writes straight into the given folder with no Ostrel2Go subfolder, and its
    // autorun names the files at that root, without an action line.
    ASSERT_TRUE(Export({ExportMedia::kCd, "/data/Ostrel2GoCD", true, true, true, true, true, false}));
    EXPECT_TRUE(Has("/data/Ostrel2GoCD/settings.ini"));
    EXPECT_TRUE(Has("/data/Ostrel2GoCD/ostrel3"));
    EXPECT_EQ(world_.files.ReadFile("/data/Ostrel2GoCD/AUTORUN.INF"),
              "[autorun]\r\nopen=ostrel3.exe\r\nicon=ostrel.ico\r\n");
    // Clearing the recorded output first means the floppy checks below see only the floppy
    // export's own output.
    status_.clear();
    world_.dialogs.boxes.clear();
    ASSERT_TRUE(Export({ExportMedia::kFloppy, kDrive, true, true, true, true, true, false}));
    EXPECT_FALSE(Has(std::string(kCopy) + "settings.ini"));
    // The floppy export writes nothing and reports only the completion line, with no dialog.
    EXPECT_EQ(status_, std::vector<std::string>{"Ostrel2Go Export complete!"});
    EXPECT_TRUE(world_.dialogs.boxes.empty());
}

TEST_F(PortableCopyTest, ADriveThatCannotBeWrittenIsReportedNotCalledSuccessful) {
    // /media/u/GONE/ was never created, so writing fails. Export returns false and shows one
    // warning that names the failed settings.ini path, and "Success!" is never reported.
    ASSERT_FALSE(Export({ExportMedia::kUsb, "/media/u/GONE/", true, true, true, true, true, false}));
    ASSERT_EQ(world_.dialogs.boxes.size(), 1u);
    EXPECT_EQ(world_.dialogs.boxes[0].icon, MessageIcon::kWarning);
    EXPECT_NE(world_.dialogs.boxes[0].text.find("/media/u/GONE/Ostrel2Go/settings.ini"),
              std::string::npos);
    EXPECT_EQ(std::count(status_.begin(), status_.end(), "Success!"), 0);
}

}  // namespace
}  // namespace ostrel
