/*
 * Tests the layout menu. LayoutModeOf tells SLF layouts (.slf, .ini) from HTML ones (.htm, .html,
 * .php) by path, ignoring case and finding the extension anywhere in the path, with HTML winning.
 * LayoutTitle reads a title from the file. LayoutMenuEntries lists layouts/slf and layouts/html
 * under the program folder as SLF entries, one separator, then HTML entries. It reports each
 * missing or unlistable folder through the dialogs and still lists the other one.
 */
#include "core/workstation/lock/slf_layout_menu.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_file_system.h"
#include "platform/fake/fake_folder_listing.h"
#include "platform/fake/recording_dialogs.h"

namespace ostrel {
namespace {

struct TitleCase {
    const char* name;
    const char* path;
    const char* content;  // nullptr: no such file
    const char* title;
};

const TitleCase kTitles[] = {
    {"SlfTitle", "/l/a.slf", "[Layout]\r\nTitle=Night Sky\r\n[LABEL1]\r\n", "Night Sky"},
    {"IniTitleKeyWithoutCase", "/l/a.INI", "[LAYOUT]\r\ntitle = \"Quoted \"\r\n", "Quoted "},
    {"SlfWithoutTitle", "/l/a.slf", "[LABEL1]\r\n", "Untitled"},
    {"SlfEmptyTitle", "/l/a.slf", "[Layout]\r\nTitle=\r\n", ""},
    {"HtmlLowerCase", "/l/a.html", "<html><title>Blue</title><TITLE>x</TITLE>", "Blue"},
    {"HtmlUpperCase", "/l/b.HTM", "<HTML><TITLE>Loud</TITLE></HTML>", "Loud"},
    {"HtmlMixedCase", "/l/c.htm", "<html><Title>Mixed</Title></html>", "Untitled"},
    {"HtmlWithoutClosing", "/l/d.htm", "<title>Open end\r\n</body>", "Open end\r\n</body>"},
    {"HtmlWithoutTitle", "/l/e.htm", "<html><body>x</body></html>", "Untitled"},
    {"Php", "/l/f.php", "<?php ?><title>Script</title>", "Script"},
    {"OtherExtension", "/l/g.txt", "<title>Text</title>", "Untitled"},
    {"MissingSlf", "/l/none.slf", nullptr, "Untitled"},
    {"MissingHtml", "/l/none.html", nullptr, "Untitled"},
    // The tests look at the whole path: an ".htm" folder makes any file an HTML layout.
    {"FolderNameCounts", "/l/x.htm/notes", "<title>Folder</title>", "Folder"},
    {"HtmlBeatsSlf", "/l/old.slf.htm", "[Layout]\r\nTitle=Ini\r\n<title>Page</title>", "Page"},
};

TEST(LayoutTitleTest, TitlesOfLayoutFiles) {
    for (const TitleCase& c : kTitles) {
        SCOPED_TRACE(c.name);
        FakeFileSystem files;
        if (c.content) files.SetFile(c.path, c.content);
        EXPECT_EQ(LayoutTitle(files, c.path), c.title);
    }
}

struct ModeCase {
    const char* path;
    std::optional<int> mode;
};

TEST(LayoutModeTest, KindOfLayoutFromThePath) {
    // A path with no known extension, an empty path and a bare "slf" with no dot give no mode.
    const ModeCase cases[] = {
        {"/l/a.slf", kLayoutModeSlf},
        {"/l/a.INI", kLayoutModeSlf},
        {"/l/a.Htm", kLayoutModeHtml},
        {"/l/a.html", kLayoutModeHtml},
        {"/l/a.PHP", kLayoutModeHtml},
        {"/l/a.slf.htm", kLayoutModeHtml},
        {"/l/x.ini/a.txt", kLayoutModeSlf},
        {"/l/a.txt", std::nullopt},
        {"", std::nullopt},
        {"/l/slf", std::nullopt},
    };
    for (const ModeCase& c : cases) EXPECT_EQ(LayoutModeOf(c.path), c.mode) << c.path;
}

class LayoutMenuTest : public testing::Test {
protected:
    static constexpr const char* kSlf = "/prog/layouts/slf/";
    static constexpr const char* kHtml = "/prog/layouts/html/";

    // The fake files and the fake listing are separate, so a layout must be put in both.
    void AddLayout(const std::string& folder, const std::string& name, const std::string& content) {
        files_.SetFile(folder + name, content);
        folders_.folders[folder].push_back(name);
    }

    std::vector<LayoutMenuEntry> Entries() {
        return LayoutMenuEntries("/prog/", files_, folders_, dialogs_, log_);
    }

    static MessageBoxRequest NotFound(const char* which) {
        // The name in the message is "normal" for the slf folder and "html" for the html folder,
        // as the tests below show.
        return {std::string("Layouts directory not found (") + which + ").", "Error",
                MessageIcon::kError, MessageButtons::kOk, true};
    }

    // A separator has an empty title and path with its flag set.
    static LayoutMenuEntry Separator() { return {"", "", true}; }

    FakeFileSystem files_;
    FakeClock clock_;
    EventLog log_{files_, clock_, "/data/", "/prog/"};
    FakeFolderListing folders_;
    RecordingDialogs dialogs_;
};

TEST_F(LayoutMenuTest, SlfThenHtmlLayoutsEachPatternInNameOrder) {
    AddLayout(kSlf, "zeta.slf", "[Layout]\nTitle=Zeta\n");
    AddLayout(kSlf, "Beta.INI", "[Layout]\nTitle=Beta\n");
    AddLayout(kSlf, "alpha.SLF", "[Layout]\nTitle=Alpha\n");
    AddLayout(kSlf, "readme.txt", "");
    AddLayout(kSlf, "notes.ini.bak", "");
    // A directory named like a layout is listed but gets no entry.
    files_.AddDirectories(std::string(kSlf) + "folder.slf");
    folders_.folders[kSlf].push_back("folder.slf");
    AddLayout(kHtml, "page.php", "<title>Php</title>");
    AddLayout(kHtml, "blue.html", "<title>Blue</title>");
    AddLayout(kHtml, "~blue.html", "<title>Copy</title>");
    AddLayout(kHtml, "old.HTM", "<TITLE>Old</TITLE>");
    AddLayout(kHtml, "x.htmls", "<title>No</title>");

    // Entries run in name order within each folder; readme.txt, notes.ini.bak, x.htmls, ~blue.html
    // and the folder.slf directory get no entry.
    EXPECT_EQ(Entries(), (std::vector<LayoutMenuEntry>{
                             {"Beta", "/prog/layouts/slf/Beta.INI", false},
                             {"Alpha", "/prog/layouts/slf/alpha.SLF", false},
                             {"Zeta", "/prog/layouts/slf/zeta.slf", false},
                             Separator(),
                             {"Blue", "/prog/layouts/html/blue.html", false},
                             {"Old", "/prog/layouts/html/old.HTM", false},
                             {"Php", "/prog/layouts/html/page.php", false},
                         }));
    EXPECT_TRUE(dialogs_.notices.empty());
}

TEST_F(LayoutMenuTest, MissingFoldersAreReportedAndTheOtherFolderStillListed) {
    AddLayout(kHtml, "blue.html", "<title>Blue</title>");
    // Only the missing slf folder is reported, and the separator still comes before the html
    // entries.
    EXPECT_EQ(Entries(), (std::vector<LayoutMenuEntry>{
                             Separator(), {"Blue", "/prog/layouts/html/blue.html", false}}));
    EXPECT_EQ(dialogs_.notices, std::vector<MessageBoxRequest>{NotFound("normal")});
}

TEST_F(LayoutMenuTest, WithoutFoldersOnlyTheSeparatorRemains) {
    EXPECT_EQ(Entries(), std::vector<LayoutMenuEntry>{Separator()});
    EXPECT_EQ(dialogs_.notices,
              (std::vector<MessageBoxRequest>{NotFound("normal"), NotFound("html")}));
}

// Both folders exist, but slf has no listing and html an empty one: only one warning is shown,
// with an empty caption, and the empty folder just adds no entries.
TEST_F(LayoutMenuTest, FolderThatCannotBeListedIsReported) {
    files_.AddDirectories(kSlf);
    files_.AddDirectories(kHtml);
    folders_.folders[kHtml] = {};
    EXPECT_EQ(Entries(), std::vector<LayoutMenuEntry>{Separator()});
    const MessageBoxRequest warning{"Error occurred by trying to change directory", "",
                                    MessageIcon::kWarning, MessageButtons::kOk, true};
    EXPECT_EQ(dialogs_.notices, std::vector<MessageBoxRequest>{warning});
}

}  // namespace
}  // namespace ostrel
