// The options page's catalog: its entries, Remove, Re-Scan after the warning, Preview and the
// Configure button that has no tool behind it.
#include "gui/workstation/savers/saver_catalog_file.h"

#include <gtest/gtest.h>

#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_file_system.h"
#include "platform/fake/fake_folder_listing.h"
#include "platform/fake/recording_dialogs.h"
#include "platform/fake/recording_process_launcher.h"

namespace ostrel {
namespace {

// The catalog lives in the program folder "/prog/" that is passed to the catalog below.
constexpr const char* kCatalog = "/prog/screensavers.dat";

class SaverCatalogFileTest : public testing::Test {
protected:
    SaverCatalogFileTest() {
        files_.AddDirectories("/prog");
        files_.AddDirectories("/conf");
        files_.AddDirectories("/hacks");
        // The listing shows one XML file in /conf. Its name "deco" matches the executable
        // /hacks/deco, and its label "Deco" becomes the entry name after a re-scan.
        folders_.folders["/conf"] = {"deco.xml"};
        files_.SetFile("/conf/deco.xml", "<screensaver name=\"deco\" _label=\"Deco\">");
        files_.SetFile("/hacks/deco", "ELF");
        // An INI-style catalog with CRLF line ends and two entries.
        files_.SetFile(kCatalog, "[ScreenSavers]\r\nOne=/h/one\r\nTwo=/h/two\r\n");
    }

    FakeFileSystem files_;
    FakeClock clock_;
    EventLog log_{files_, clock_, "/data/", "/prog/"};
    FakeFolderListing folders_;
    RecordingDialogs dialogs_;
    RecordingProcessLauncher launcher_;
    // The catalog works only through the fakes above, the program folder, and the config and hacks
    // folders that a re-scan reads.
    SaverCatalogFile catalog_{{log_, files_, folders_, dialogs_, launcher_},
                              "/prog/",
                              nullptr,
                              {"/conf", "/hacks"}};
};

TEST_F(SaverCatalogFileTest, RemovesAnEntryFromTheFile) {
    EXPECT_EQ(catalog_.Entries(),
              (std::vector<SaverEntry>{{"One", "/h/one"}, {"Two", "/h/two"}}));
    // The file is rewritten without the entry, keeping the section header and the CRLF line ends.
    catalog_.Remove({"One", "/h/one"});
    EXPECT_EQ(files_.ReadFile(kCatalog), "[ScreenSavers]\r\nTwo=/h/two\r\n");
}

TEST_F(SaverCatalogFileTest, RescanAsksFirstAndBuildsTheCatalogAnew) {
    // Cancel must leave the file untouched, byte for byte.
    dialogs_.replies = {MessageReply::kCancel};
    catalog_.Rescan();
    ASSERT_EQ(dialogs_.boxes.size(), 1u);
    EXPECT_EQ(dialogs_.boxes[0].caption, "Re-Scan for ScreenSavers");
    EXPECT_EQ(dialogs_.boxes[0].text,
              "This will erase any changes you have made since the last scan.\r\rIf you have "
              "added custom any screensavers, you will need to add them again.");
    EXPECT_EQ(dialogs_.boxes[0].icon, MessageIcon::kWarning);
    EXPECT_EQ(files_.ReadFile(kCatalog), "[ScreenSavers]\r\nOne=/h/one\r\nTwo=/h/two\r\n");

    catalog_.Rescan();  // OK
    // A re-scan drops every old entry, custom ones included, and lists only what the folders
    // yield: the label, then the path in the hacks folder.
    EXPECT_EQ(files_.ReadFile(kCatalog), "[ScreenSavers]\r\nDeco=/hacks/deco\r\n");
}

TEST_F(SaverCatalogFileTest, PreviewRunsTheHackAndConfigureSaysItIsNotAvailable) {
    // Preview launches the entry's path itself as the program.
    catalog_.Preview({"Two", "/h/two"});
    ASSERT_EQ(launcher_.calls.size(), 1u);
    EXPECT_EQ(launcher_.calls[0].program, "/h/two");
    catalog_.Configure({"Two", "/h/two"});
    ASSERT_EQ(dialogs_.boxes.size(), 1u);
    EXPECT_EQ(dialogs_.boxes[0].text, "Configuring a screen saver is not available yet.");
    // Configure only shows the message box and starts no child process.
    EXPECT_TRUE(launcher_.children.empty());
}

}  // namespace
}  // namespace ostrel
