/*
 * Tests the HTML lock page. It covers finding plugin comments, writing the tag-substituted copy of
 * a layout, putting a base folder into that copy and starting plugins. It also covers turning page
 * links into commands, deciding which addresses stay on the lock page or unlock in process, and
 * the processor-load meter. SwapHtmlTagsTest builds the page services over fakes, so file writes,
 * notices, process launches and surface controls can be read back after each call.
 */
#include "core/workstation/lock/html_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/workstation/lock/cpu_load.h"
#include "core/workstation/lock/html_commands.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_file_system.h"
#include "platform/fake/recording_dialogs.h"
#include "platform/fake/recording_process_launcher.h"

namespace ostrel {
namespace {

// Keeps every control it is given, so a test can check which error boxes a page put on the
// surface. HideAll does nothing and Apply reports no error.
class RecordingSurface : public SlfSurface {
public:
    void HideAll() override {}
    std::optional<std::string> Apply(const SlfControl& control) override {
        applied.push_back(control);
        return std::nullopt;
    }
    std::vector<SlfControl> applied;
};

TEST(PluginCommentContents, FindsWellFormedCommentsOnly) {
    struct Case {
        const char* name;
        std::string page;
        std::vector<std::string> expected;
    };
    // The marker matches in any letter case and must be followed by a blank. The content runs to
    // the "-->" and is dropped in three cases: another '>' comes first, the end never comes, or it
    // is as long as the 65000-letter case.
    const Case cases[] = {
        {"one comment", "<p><!--OSTRELPLUGIN clock 10 20 300 40--></p>", {"clock 10 20 300 40"}},
        {"marker in any case", "<!--ostrelPlugin weather a b-->", {"weather a b"}},
        {"two in page order", "<!--OSTRELPLUGIN a 1--><!--OSTRELPLUGIN b 2-->", {"a 1", "b 2"}},
        {"no blank after the marker", "<!--OSTRELPLUGINclock 1-->", {}},
        {"another > before the end", "<!--OSTRELPLUGIN a <b>-->", {}},
        {"no end", "<!--OSTRELPLUGIN a 1", {}},
        {"too long", "<!--OSTRELPLUGIN a " + std::string(65000, 'x') + "-->", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(PluginCommentContents(c.page), c.expected) << c.name;
}

class SwapHtmlTagsTest : public testing::Test {
protected:
    // Stores the page at the layout path first, so each call reads it afresh.
    std::optional<std::string> Swap(const std::string& page) {
        files_.SetFile(kLayout, page);
        return SwapHtmlTags(kLayout, values_, services_);
    }

    static constexpr const char* kLayout = "/opt/ostrel/layouts/html/blue.html";
    FakeFileSystem files_;
    FakeClock clock_;
    EventLog log_{files_, clock_, "/data/", "/opt/ostrel/"};
    RecordingDialogs dialogs_;
    RecordingProcessLauncher launcher_;
    PluginHost plugins_{launcher_, log_};
    RecordingSurface surface_;
    HtmlPageServices services_{files_,   dialogs_,       log_,         plugins_,
                               surface_, "/opt/ostrel/", "/opt/ostrel/"};
    // The last slot is the one %MESSAGECOUNT% takes, so a substituted page shows "1 Message".
    HtmlTagValues values_ = [] {
        HtmlTagValues values;
        values.back() = "1 Message";
        return values;
    }();
};

TEST_F(SwapHtmlTagsTest, WritesTheSubstitutedCopyBesideTheLayoutAndKeepsTheLayout) {
    const std::string page = "<p>%MESSAGECOUNT%</p><!--OSTRELPLUGIN clock 1 2-->";
    // The copy's name is the layout's name with a '~' in front. Plugin comments are left in it
    // unchanged.
    EXPECT_EQ(Swap(page), "/opt/ostrel/layouts/html/~blue.html");
    EXPECT_EQ(files_.ReadFile("/opt/ostrel/layouts/html/~blue.html"),
              "<p>1 Message</p><!--OSTRELPLUGIN clock 1 2-->");
    EXPECT_EQ(files_.ReadFile(kLayout), page);
}

// Installed, the layouts are not the user's to write: the copy goes to the own-files folder and
// finds the layout's pictures and styles through its base.
TEST_F(SwapHtmlTagsTest, InstalledTheCopyGoesToTheOwnFilesFolderWithTheLayoutsFolderAsBase) {
    services_.ownFilesFolder = "/home/u/.local/share/Ostrel 3.0/";
    files_.AddDirectories(services_.ownFilesFolder);
    // The place beside the layout is made read-only, and the test checks that no copy lands there.
    files_.SetReadOnly("/opt/ostrel/layouts/html/~blue.html", true);
    const std::string page = "<html><head><title>%MESSAGECOUNT%</title></head></html>";
    EXPECT_EQ(Swap(page), "/home/u/.local/share/Ostrel 3.0/~blue.html");
    // The base goes right after the head's start tag, so the layout's pictures and styles resolve
    // from the layouts folder.
    EXPECT_EQ(files_.ReadFile("/home/u/.local/share/Ostrel 3.0/~blue.html"),
              "<html><head><base href=\"file:///opt/ostrel/layouts/html/\"><title>1 Message"
              "</title></head></html>");
    EXPECT_FALSE(files_.FileExists("/opt/ostrel/layouts/html/~blue.html"));
    EXPECT_EQ(files_.ReadFile(kLayout), page);
    EXPECT_TRUE(dialogs_.notices.empty());
}

TEST_F(SwapHtmlTagsTest, ACopyThatCannotBeWrittenIsSaidAndGivesNothing) {
    // /gone/ is no folder in the fake file system, so writing the copy fails and the notice names
    // the path that was tried.
    services_.ownFilesFolder = "/gone/";
    EXPECT_EQ(Swap("<p>x</p>"), std::nullopt);
    ASSERT_EQ(dialogs_.notices.size(), 1u);
    EXPECT_EQ(dialogs_.notices[0].text, "The layout copy /gone/~blue.html cannot be written.");
}

TEST(HtmlCopy, BaseGoesFirstInTheHead) {
    const struct {
        const char* page;
        const char* folder;
        const char* expected;
    } cases[] = {
        {"<html><HEAD lang=en><b>", "/l/", "<html><HEAD lang=en><base href=\"file:///l/\"><b>"},
        {"<head\n><p>", "/l/", "<head\n><base href=\"file:///l/\"><p>"},
        // <header> is no head; a doctype stays first.
        {"<!DOCTYPE html><header>", "/l/", "<!DOCTYPE html><base href=\"file:///l/\"><header>"},
        {"<p>", "/l/", "<base href=\"file:///l/\"><p>"},
        {"", "/l/", "<base href=\"file:///l/\">"},
        // The address of a folder with blanks, quotes or marks of its own.
        {"<head>", "/my \"pages\"/#1%/", "<head><base href=\"file:///my%20%22pages%22/%231%25/\">"},
    };
    for (const auto& c : cases) EXPECT_EQ(WithBaseFolder(c.page, c.folder), c.expected) << c.page;
}

// The second Swap of the same page launches nothing new, so only one call is recorded. The clock's
// four numbers follow OSTREL_START_PLUGIN as its arguments. The solo comment, which has no
// arguments, leads to neither a launch nor an error box.
TEST_F(SwapHtmlTagsTest, StartsEachPluginOnceAcrossRefreshes) {
    const std::string page = "<!--OSTRELPLUGIN clock 10 20 300 40--><!--OSTRELPLUGIN solo-->";
    Swap(page);
    Swap(page);
    EXPECT_EQ(
        launcher_.calls,
        (std::vector<RecordingProcessLauncher::Call>{
            {"/opt/ostrel/Plugins/clock", {"OSTREL_START_PLUGIN", "10", "20", "300", "40"}}}));
    EXPECT_TRUE(surface_.applied.empty());
}

// The failed launch leaves one group box at 10,10, 100 by 100, with the caption and colour value
// the test expects. The plugin is not listed as loaded and no dialog box is shown.
TEST_F(SwapHtmlTagsTest, APluginThatCannotStartLeavesTheHiddenRedBox) {
    launcher_.failures["/opt/ostrel/Plugins/gone"] = kLaunchFileNotFound;
    Swap("<!--OSTRELPLUGIN gone x-->");
    ASSERT_EQ(surface_.applied.size(), 1u);
    const SlfControl& box = surface_.applied[0];
    EXPECT_EQ(box.kind, SlfControlKind::kGroupBox);
    EXPECT_EQ(box.caption, "Plugin Error #2");
    EXPECT_EQ(box.backColour, 0x000000FFu);
    EXPECT_EQ(std::tie(box.left, box.top, box.width, box.height), std::tuple(10, 10, 100, 100));
    EXPECT_TRUE(plugins_.Loaded().empty());
    EXPECT_TRUE(dialogs_.boxes.empty());
}

TEST_F(SwapHtmlTagsTest, ALayoutThatCannotBeReadIsSaidAndGivesNoCopy) {
    EXPECT_EQ(SwapHtmlTags("/nowhere/x.html", values_, services_), std::nullopt);
    EXPECT_TRUE(dialogs_.boxes.empty());  // a waiting box would hold the lock's start-up
    ASSERT_EQ(dialogs_.notices.size(), 1u);
    EXPECT_EQ(dialogs_.notices[0].text, "The layout /nowhere/x.html cannot be read.");
    // No copy is written when the layout itself cannot be read.
    EXPECT_FALSE(files_.FileExists("/nowhere/~x.html"));
}

// Only the last path segment counts, on any host and with any query cut off. /logs/leavemessage
// gives leavemessage, and a path that is none of the five words gives no command.
TEST(HtmlPageCommandOf, TurnsTheFivePathsIntoWordsOnAnyHost) {
    const std::pair<std::string, std::string> cases[] = {
        {"http://127.0.0.1/leavemessage", "leavemessage"},
        {"file:///x/options?a", "options"},
        {"http://example.org/readmessages", "readmessages"},
        {"http://h/changeawaymessage", "changeawaymessage"},
        {"http://anywhere.example/logs", "logs"},
        {"http://h/logs/leavemessage", "leavemessage"},
        {"http://h/index.html", ""},
    };
    for (const auto& [address, word] : cases) {
        const auto command = HtmlPageCommandOf(address);
        EXPECT_EQ(command ? std::string(command->word) : "", word) << address;
    }
    EXPECT_EQ(HtmlPageCommandOf("http://h/logs")->consoleLine,
              "Request to read logs from HTML page");
}

// Both the layout path and its copy's path count as the layout, and the comparison keeps letter
// case. A link to a bare '#' stays on the lock page; a link to a named anchor does not.
TEST(HtmlNavigationRules, LayoutAddressAndMiniBrowserHandOver) {
    EXPECT_TRUE(AddressIsLayout("/l/~blue.html", "/l/blue.html", "/l/~blue.html"));
    EXPECT_TRUE(AddressIsLayout("/l/blue.html", "/l/blue.html", "/l/~blue.html"));
    EXPECT_FALSE(AddressIsLayout("/l/Blue.html", "/l/blue.html", "/l/~blue.html"));
    // Installed, the copy is in the data folder.
    EXPECT_TRUE(AddressIsLayout("/d/Ostrel 3.0/~blue.html", "/l/blue.html", "/d/Ostrel 3.0/~blue.html"));
    EXPECT_FALSE(AddressIsLayout("/d/Ostrel 3.0/~red.html", "/l/blue.html", "/d/Ostrel 3.0/~blue.html"));
    EXPECT_TRUE(GoesToLockPage("http://h/page.html#"));
    EXPECT_FALSE(GoesToLockPage("http://h/page.html#top"));
}

TEST(HtmlCommands, OnlyFormsForThisComputersUnlockPathAreAnsweredInProcess) {
    const struct {
        const char* address;
        bool local;
    } cases[] = {
        {"http://127.0.0.1:8777/unlock?s_username=&s_password=x", true},
        {"http://127.0.0.1:8777/unlock", true},
        {"http://localhost:8777/unlock?s_password=x", true},
        {"http://[::1]:8777/unlock?s_password=x", true},
        {"http://127.0.0.1:8777/unlockx?s_password=x", false},
        {"http://127.0.0.1:8777/remotemessage?s_password=x", false},
        {"http://127.0.0.1:8778/unlock?s_password=x", false},
        {"http://127.0.0.1:87770/unlock", false},
        {"http://10.0.0.5:8777/unlock?s_password=x", false},
        {"http://127.0.0.1.evil.example:8777/unlock", false},
        {"https://127.0.0.1:8777/unlock", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GoesToLocalUnlock(c.address), c.local) << c.address;
    }
}

// Each sample holds running idle and total counts. The load is the busy share of the change since
// the last sample, in percent, plus a half, then rounded. From 1000/2000 to 1750/3000, 750 of 1000
// were idle, so 25 + 0.5 = 25.5 gives 26. The idle-only step's 0.5 gives 0, so halves go to the
// even whole number. A sample whose total did not move keeps the last load.
TEST(CpuLoadMeter, LoadFromIdleShareWithTheFirstSampleAndStillTimeHandled) {
    CpuLoadMeter meter;
    struct Step {
        ProcessorTimes times;
        int load;
    };
    const Step steps[] = {
        {{1000, 2000}, 0},                       // the first measurement
        {{1750, 3000}, 26},                      // 25 % busy: 25.5 rounds to 26
        {{1750, 3000}, 26},                      // no time passed: kept
        {{1750, 3400}, 100}, {{2149, 3800}, 1},  // 0.25 busy + 0.5 = 0.75
        {{2549, 4200}, 0},                       // idle throughout: 0.5 rounds to 0
    };
    for (const Step& step : steps) {
        EXPECT_EQ(meter.Measure(step.times), step.load)
            << step.times.idle << "/" << step.times.total;
    }
}

}  // namespace
}  // namespace ostrel
