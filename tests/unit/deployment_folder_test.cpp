/*
 * Checks DeploymentFolder. It copies a master computer's program, data files and layouts into a
 * deployment folder and writes a settings.ini marked for import plus an update.sh that points at
 * the master. Each step is reported through a progress callback, and a run ends with one message
 * box. DeploymentWorld builds the fake file system, folder listing, event log, dialogs and
 * settings store it needs. Deploy makes a fresh DeploymentFolder over them for every run, so state
 * between runs lives only in the fakes.
 */
#include "core/workstation/admin/deployment_folder.h"

#include <gtest/gtest.h>

#include "core/common/ini_file.h"
#include "core/workstation/admin/update_script.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_file_system.h"
#include "platform/fake/fake_folder_listing.h"
#include "platform/fake/recording_dialogs.h"

namespace ostrel {
namespace {

constexpr const char* kProgram = "/opt/Ostrel/";
// Installed, the program is not in the program folder with the shipped files.
constexpr const char* kExecutable = "/usr/bin/ostrel3";
constexpr const char* kData = "/home/u/.local/share/Ostrel 3.0/";
// With no DeployFolder setting, the first check shows files landing in this OstrelDeploy folder
// under the data folder.
constexpr const char* kDeploy = "/home/u/.local/share/Ostrel 3.0/OstrelDeploy/";

// A master computer with its program folder, settings and layouts.
struct DeploymentWorld {
    DeploymentWorld() {
        // The "old" folder inside the SLF layouts lets the checks show that subfolders of a layout
        // folder are not copied.
        fs_.AddDirectories("/opt/Ostrel/layouts/slf/old");
        fs_.AddDirectories("/opt/Ostrel/layouts/html");
        fs_.AddDirectories("/usr/lib/savers");
        fs_.AddDirectories(kData);
        PrepareRegistryStoreFolder(fs_, "/home/u/.config/");
        fs_.AddDirectories("/usr/bin");
        fs_.SetFile(kExecutable, "program");
        fs_.SetFile("/opt/Ostrel/userlist.dat", "users");
        fs_.SetFile("/opt/Ostrel/minibrowser.html", "browser");
        fs_.SetFile("/opt/Ostrel/layouts/slf/default.slf", "slf");
        fs_.SetFile("/opt/Ostrel/layouts/html/blue.html", "html");
        // The listing names "old" among the SLF entries although it is a folder.
        listing_.folders["/opt/Ostrel/layouts/slf/"] = {"default.slf", "old"};
        listing_.folders["/opt/Ostrel/layouts/html/"] = {"blue.html"};
        // The store is started before its settings are changed.
        store_.Start();
        store_.Modify([](TOstrelSettings& s) {
            s.MasterIP = "192.168.1.10";
            s.allowRemoteUnlocking = false;
            // The current layout lies under the program folder, so the deployed copy can name it
            // relative to that folder.
            s.LayoutFile = "/opt/Ostrel/layouts/html/blue.html";
        });
    }

    bool Deploy(DeploymentCaller caller = DeploymentCaller::kOptionsDialog, bool currentOnly = false) {
        DeploymentFolder deployment(fs_, listing_, log_, dialogs_, store_,
                                    {kExecutable, kProgram, "/usr/lib/savers/", kData, kProgram});
        return deployment.Run(caller, currentOnly,
                              [this](const std::string& line) { progress_.push_back(line); });
    }
    // Reads a file from the default deployment folder; "(missing)" stands for absence, so a failed
    // comparison shows it plainly.
    std::string Deployed(const std::string& name) const {
        return fs_.ReadFile(kDeploy + name).value_or("(missing)");
    }

    FakeFileSystem fs_;
    FakeFolderListing listing_;
    FakeClock clock_;
    // log_ and store_ take members declared above them, and members are built in declaration
    // order, so fs_, clock_ and dialogs_ must stay above these two.
    EventLog log_{fs_, clock_, kData, kProgram};
    RecordingDialogs dialogs_;
    OstrelSettingsStore store_{fs_, log_, dialogs_, SettingsContext{kProgram, "/usr/lib/savers/", "", kProgram},
                               "/home/u/.config/"};
    std::vector<std::string> progress_;
};

class DeploymentFolderTest : public testing::Test, public DeploymentWorld {};

TEST_F(DeploymentFolderTest, FillsTheFolderAndSaysSo) {
    ASSERT_TRUE(Deploy()) << testing::PrintToString(progress_);
    EXPECT_EQ(Deployed("ostrel3"), "program");
    EXPECT_EQ(Deployed("userlist.dat"), "users");
    EXPECT_EQ(Deployed("minibrowser.html"), "browser");
    EXPECT_EQ(Deployed("layouts/slf/default.slf"), "slf");
    EXPECT_EQ(Deployed("layouts/html/blue.html"), "html");
    EXPECT_TRUE(fs_.DirectoryExists(std::string(kDeploy) + "plugins"));
    EXPECT_FALSE(fs_.DirectoryExists(std::string(kDeploy) + "layouts/slf/old"));
    // update.sh names the master's address and the deployment folder as its source.
    EXPECT_NE(Deployed("update.sh").find("SOURCE='192.168.1.10:" + std::string(kDeploy) + "'\n"),
              std::string::npos);
    // The exact order of progress lines; from the options dialog, settings.ini is copied first.
    EXPECT_EQ(progress_, (std::vector<std::string>{
                             "Copying settings.ini", "Copying ostrellaunch.scr",
                             "Copying minibrowser.html", "Copying userlist.dat",
                             "Copying SLF Layouts...", "Copying HTML Layouts..."}));
    ASSERT_EQ(dialogs_.boxes.size(), 1u);
    EXPECT_EQ(dialogs_.boxes[0].caption, "Pre-Deployment");
    EXPECT_EQ(dialogs_.boxes[0].icon, MessageIcon::kInformation);
    // rfind from position 0 only matches at the start, so this checks that the text begins with
    // the sentence.
    EXPECT_EQ(dialogs_.boxes[0].text.rfind("Ostrel has been prepared for deployment in the folder " +
                                               std::string(kDeploy) + "\r\n\r\n",
                                           0),
              0u);
}

// The deployed settings import once and accept remote commands; this computer's own settings
// and its live settings.ini stay as they were.
TEST_F(DeploymentFolderTest, DeployedSettingsAreMarkedForImportAndLeaveOursAlone) {
    fs_.SetFile("/opt/Ostrel/settings.ini", "[Security]\r\nlockTime=77\r\n");
    ASSERT_TRUE(Deploy());
    const IniFile deployed(fs_, std::string(kDeploy) + "settings.ini");
    // The deployed copy has importINI and allowRemoteUnlocking on although this store has remote
    // unlocking off, and LayoutFile is made relative to the program folder.
    EXPECT_TRUE(deployed.ReadBool("Deployment", "importINI", false));
    EXPECT_TRUE(deployed.ReadBool("Security", "allowRemoteUnlocking", false));
    EXPECT_EQ(deployed.ReadString("Security", "MasterIP", ""), "192.168.1.10");
    EXPECT_EQ(deployed.ReadString("General", "LayoutFile", ""), "layouts/html/blue.html");
    EXPECT_FALSE(store_.Get()->allowRemoteUnlocking);
    EXPECT_FALSE(store_.Get()->importINI);
    // The live settings.ini keeps its exact content.
    EXPECT_EQ(fs_.ReadFile("/opt/Ostrel/settings.ini"), "[Security]\r\nlockTime=77\r\n");
}

TEST_F(DeploymentFolderTest, CurrentLayoutOnlyCopiesThatFileIntoItsKind) {
    const struct {
        std::string layout;
        std::string copied;
        std::string notCopied;
    } cases[] = {
        {"/opt/Ostrel/layouts/html/blue.html", "layouts/html/blue.html", "layouts/slf/default.slf"},
        {"/opt/Ostrel/Layouts/SLF/default.slf", "layouts/slf/default.slf", "layouts/html/blue.html"},
    };
    // A second copy of the SLF layout sits under a capitalized path; the second case shows it
    // still lands in "layouts/slf", so the kind is chosen without regard to letter case.
    fs_.AddDirectories("/opt/Ostrel/Layouts/SLF");
    fs_.SetFile("/opt/Ostrel/Layouts/SLF/default.slf", "slf");
    int run = 0;
    for (const auto& c : cases) {
        // A folder of its own for each case, named by the setting, with parents yet to be made.
        const std::string folder = "/srv/deploy/" + std::to_string(++run) + "/";
        store_.Modify([&](TOstrelSettings& s) {
            s.LayoutFile = c.layout;
            s.DeployFolder = folder;
        });
        progress_.clear();
        ASSERT_TRUE(Deploy(DeploymentCaller::kOptionsDialog, true)) << c.layout;
        EXPECT_TRUE(fs_.FileExists(folder + c.copied)) << c.layout;
        EXPECT_FALSE(fs_.FileExists(folder + c.notCopied)) << c.layout;
        // In a current-only run, the fifth progress line announces the layout folders.
        EXPECT_EQ(progress_[4], "Creating layout directories...");
    }
}

// The lock form's run always copies every layout and shows no "Copying settings.ini".
TEST_F(DeploymentFolderTest, FromTheLockFormEveryLayoutIsCopied) {
    // currentOnly is true here, yet the lock form's run copies both layouts.
    ASSERT_TRUE(Deploy(DeploymentCaller::kLockForm, true));
    EXPECT_EQ(Deployed("layouts/slf/default.slf"), "slf");
    EXPECT_EQ(Deployed("layouts/html/blue.html"), "html");
    EXPECT_EQ(progress_.front(), "Copying ostrellaunch.scr");
}

// What could not be written is named, never reported as prepared.
TEST_F(DeploymentFolderTest, FailuresAreReportedNotCalledPrepared) {
    const struct {
        const char* name;
        std::function<void(DeploymentWorld&)> arrange;
        std::string missing;
    } cases[] = {
        {"read-only target",
         [](DeploymentWorld& t) {
             t.fs_.AddDirectories(kDeploy);
             t.fs_.SetFile(std::string(kDeploy) + "userlist.dat", "old users");
             t.fs_.SetReadOnly(std::string(kDeploy) + "userlist.dat", true);
         },
         std::string(kDeploy) + "userlist.dat"},
        {"no update source",
         [](DeploymentWorld& t) { t.store_.Modify([](TOstrelSettings& s) { s.MasterIP = ""; }); },
         std::string(kDeploy) +
             "update.sh (no update source: set the Master IP or UpdateSource)"},
        {"program gone", [](DeploymentWorld& t) { t.fs_.DeleteFile(kExecutable); },
         std::string(kDeploy) + "ostrel3"},
    };
    for (const auto& c : cases) {
        // A fresh world per case keeps one case's changes from reaching the next.
        DeploymentWorld t;
        c.arrange(t);
        EXPECT_FALSE(t.Deploy()) << c.name;
        EXPECT_EQ(t.progress_.back(), "Could not write " + c.missing) << c.name;
        ASSERT_EQ(t.dialogs_.boxes.size(), 1u);
        EXPECT_EQ(t.dialogs_.boxes[0].icon, MessageIcon::kWarning) << c.name;
        // The warning names the path that could not be written, after a CRLF.
        EXPECT_NE(t.dialogs_.boxes[0].text.find("\r\n" + c.missing), std::string::npos) << c.name;
    }
}

}  // namespace
}  // namespace ostrel
