/*
 * Checks the pure rules in system_info_rules against tables of inputs, then LinuxSystemInfo
 * against the live environment. The rule functions take text and paths as arguments and give a
 * Samba configuration's workgroup, a host name's DNS domain, admin rights from group names, and
 * the program, machine, own-files, data and config folders. The fixture sets environment variables
 * for one test and restores them afterwards, so the LinuxSystemInfo checks can choose each input.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/common/system_info_rules.h"
#include "platform/linux/linux_system_info.h"

namespace ostrel {
namespace {

TEST(SystemInfoRules, SambaWorkgroup) {
    // Key matching ignores case and blanks (Work Group), values are trimmed, and CRLF ends a line.
    // Lines before any section count as global, section names are trimmed and case-blind, and keys
    // in other sections are ignored. The last value wins, # and ; lines are comments, a trailing
    // backslash joins the next line, and longer keys such as workgroups never match.
    const std::pair<std::string, std::string> cases[] = {
        {"[global]\n   workgroup = OFFICE\n   server string = %h\n", "OFFICE"},
        {"[global]\r\n\tWork Group=Sales Team \r\n", "Sales Team"},
        {"workgroup = EARLY\n[homes]\nbrowseable = no\n", "EARLY"},
        {"[homes]\nworkgroup = NOTGLOBAL\n", ""},
        {"[ Global ]\nworkgroup = A\n[printers]\nworkgroup = B\n", "A"},
        {"[global]\nworkgroup = FIRST\nworkgroup = SECOND\n", "SECOND"},
        {"[global]\n# workgroup = HASH\n; workgroup = SEMI\n", ""},
        {"[global]\nworkgroup = \\\n  CONTINUED\n", "CONTINUED"},
        {"[global]\nworkgroups = NO\nmyworkgroup = NO\n", ""},
        {"[global]\nworkgroup =\n", ""},
        {"", ""},
    };
    for (const auto& [conf, expected] : cases) EXPECT_EQ(SambaWorkgroup(conf), expected) << conf;
}

TEST(SystemInfoRules, DnsDomain) {
    // The domain is everything after the first dot, with a trailing dot dropped; a name with no
    // dot, or none once that dot is dropped, has no domain.
    const std::pair<std::string, std::string> cases[] = {
        {"desk7.example.org", "example.org"},
        {"desk7.example.org.", "example.org"},
        {"desk7", ""},
        {"desk7.", ""},
        {"", ""},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(DnsDomain(name), expected) << name;
}

TEST(SystemInfoRules, IsAdminAccount) {
    // The first flag grants admin on its own; otherwise only an exact, case-sensitive sudo, wheel
    // or admin group does, so sudoers and Wheel do not.
    EXPECT_TRUE(IsAdminAccount(true, {}));
    EXPECT_FALSE(IsAdminAccount(false, {}));
    EXPECT_FALSE(IsAdminAccount(false, {"users", "audio", "sudoers", "Wheel"}));
    for (const char* group : {"sudo", "wheel", "admin"}) {
        EXPECT_TRUE(IsAdminAccount(false, {"users", group})) << group;
    }
}

TEST(SystemInfoRules, ProgramPlaces) {
    struct Case {
        std::string ostrelHome;
        std::string executable;
        std::string program;
        std::string machine;
        std::string ownFiles;
    };
    const std::string data = "/home/ann/.local/share/Ostrel 3.0/";
    // OSTREL_HOME wins and gains one trailing slash; otherwise the executable's folder holds
    // everything, with ./ for an empty path. A program counts as installed only in usr/bin or in
    // usr/lib/<its own name> below some root. Then program files go to usr/share/<program name>,
    // the machine folder is etc/ostrel3 whatever the program's name, and own files go to the data
    // folder. /usr/local/bin and look-alike folders stay self-contained.
    const Case cases[] = {
        // OSTREL_HOME holds everything, installed or not.
        {"/srv/ostrel", "/usr/bin/ostrel3", "/srv/ostrel/", "/srv/ostrel/", "/srv/ostrel/"},
        {"/srv/ostrel/", "/opt/x/ostrel3", "/srv/ostrel/", "/srv/ostrel/", "/srv/ostrel/"},
        // A build tree or a copied folder holds everything.
        {"", "/opt/Ostrel 3.0/bin/ostrel3", "/opt/Ostrel 3.0/bin/", "/opt/Ostrel 3.0/bin/",
         "/opt/Ostrel 3.0/bin/"},
        {"", "/work/build/bin/ostrelmanager", "/work/build/bin/", "/work/build/bin/",
         "/work/build/bin/"},
        {"", "/usr/local/bin/ostrel3", "/usr/local/bin/", "/usr/local/bin/", "/usr/local/bin/"},
        {"", "/ostrel3", "/", "/", "/"},
        {"", "", "./", "./", "./"},
        // Installed: shipped files under /usr/share by the program's name, settings in /etc,
        // what the program writes for itself in the user's data folder.
        {"", "/usr/bin/ostrel3", "/usr/share/ostrel3/", "/etc/ostrel3/", data},
        {"", "/usr/bin/ostrelmanager", "/usr/share/ostrelmanager/", "/etc/ostrel3/", data},
        {"", "/usr/lib/ostrel3/ostrel3", "/usr/share/ostrel3/", "/etc/ostrel3/", data},
        // ... below another root (a package unpacked into a scratch folder).
        {"", "/tmp/root/usr/bin/ostrel3", "/tmp/root/usr/share/ostrel3/", "/tmp/root/etc/ostrel3/",
         data},
        // Not the installed folders, only names like them.
        {"", "/home/ann/usr/binaries/ostrel3", "/home/ann/usr/binaries/",
         "/home/ann/usr/binaries/", "/home/ann/usr/binaries/"},
        {"", "/usr/lib/other/ostrel3", "/usr/lib/other/", "/usr/lib/other/", "/usr/lib/other/"},
    };
    for (const Case& c : cases) {
        const ProgramPlaces places = ProgramPlacesFrom(c.ostrelHome, c.executable, data);
        EXPECT_EQ(places.program, c.program) << c.ostrelHome << " / " << c.executable;
        EXPECT_EQ(places.machine, c.machine) << c.ostrelHome << " / " << c.executable;
        EXPECT_EQ(places.ownFiles, c.ownFiles) << c.ostrelHome << " / " << c.executable;
    }
}

TEST(SystemInfoRules, DataAndConfigFolders) {
    struct Case {
        std::string xdg;
        std::string home;
        std::string data;
        std::string config;
    };
    // The XDG value counts only when absolute: DataFolderFrom appends 'Ostrel 3.0/' to it, while
    // ConfigFolderFrom uses it as is. Otherwise home gives .local/share/Ostrel 3.0/ and .config/,
    // and a trailing slash is never doubled.
    const Case cases[] = {
        {"", "/home/ann", "/home/ann/.local/share/Ostrel 3.0/", "/home/ann/.config/"},
        {"/data/ann", "/home/ann", "/data/ann/Ostrel 3.0/", "/data/ann/"},
        {"/data/ann/", "/home/ann/", "/data/ann/Ostrel 3.0/", "/data/ann/"},
        {"relative/dir", "/home/ann", "/home/ann/.local/share/Ostrel 3.0/", "/home/ann/.config/"},
        {"", "/", "/.local/share/Ostrel 3.0/", "/.config/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataFolderFrom(c.xdg, c.home), c.data) << c.xdg << " / " << c.home;
        EXPECT_EQ(ConfigFolderFrom(c.xdg, c.home), c.config) << c.xdg << " / " << c.home;
    }
}

// Sets environment variables for one test and puts the old values back.
class LinuxSystemInfoTest : public testing::Test {
protected:
    void Set(const char* name, const char* value) {
        const char* old = ::getenv(name);
        // Each Set records the value seen just before it, or nullopt when the variable was unset.
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        ::setenv(name, value, 1);
    }
    void TearDown() override {
        // Restoring newest first means a variable set twice ends at the value it had before its
        // first Set.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) {
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                ::unsetenv(it->first.c_str());
            }
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(LinuxSystemInfoTest, FoldersFollowTheEnvironment) {
    // info is made before the variables change yet follows them, so the folders are read from the
    // environment at each call.
    const LinuxSystemInfo info;
    Set("OSTREL_HOME", "/srv/ostrel");
    Set("HOME", "/home/ann");
    Set("XDG_DATA_HOME", "/data/ann");
    Set("XDG_CONFIG_HOME", "");
    EXPECT_EQ(info.ProgramFolder(), "/srv/ostrel/");
    EXPECT_EQ(info.MachineFolder(), "/srv/ostrel/");
    EXPECT_EQ(info.OwnFilesFolder(), "/srv/ostrel/");
    EXPECT_EQ(info.DataFolder(), "/data/ann/Ostrel 3.0/");
    // An empty XDG_CONFIG_HOME falls back to HOME's .config.
    EXPECT_EQ(info.ConfigFolder(), "/home/ann/.config/");
    EXPECT_EQ(info.HomeFolder(), "/home/ann/");

    Set("OSTREL_HOME", "");
    // With OSTREL_HOME empty, the program folder is the running executable's folder: absolute,
    // ending in a slash, and not the old value.
    const std::string folder = info.ProgramFolder();
    EXPECT_TRUE(folder.starts_with('/') && folder.ends_with("/")) << folder;
    EXPECT_NE(folder, "/srv/ostrel/");
}

TEST_F(LinuxSystemInfoTest, RemoteDesktopSessionFromItsVariables) {
    const LinuxSystemInfo info;
    Set("XRDP_SESSION", "");
    Set("X2GO_SESSION", "");
    // Empty variables count as absent, and a non-empty X2GO_SESSION alone marks a remote session.
    EXPECT_FALSE(info.InRemoteDesktopSession());
    Set("X2GO_SESSION", "1");
    EXPECT_TRUE(info.InRemoteDesktopSession());
}

}  // namespace
}  // namespace ostrel
