/*
 * Tests LoadSLFLayout, which reads a layout file, hides the whole surface, then hands each parsed
 * control to the surface in order, starting plugin programs instead of applying them. A recording
 * surface and a recording launcher write into one shared event list, so the order of hides,
 * applies and plugin start and stop commands can be checked together. An error ends the load and
 * shows as a topmost error box through the recording dialogs. PluginHost and the plugin command
 * helpers are also tested directly.
 */
#include "core/workstation/lock/slf_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_file_system.h"
#include "platform/fake/recording_dialogs.h"
#include "platform/fake/recording_process_launcher.h"

namespace ostrel {
namespace {

using Kind = SlfControlKind;

// Records what the load does to the surface; pictures named "broken" cannot be loaded.
class RecordingSurface : public SlfSurface {
public:
    // Keeps a reference to the fixture's event list, which must outlive the surface.
    explicit RecordingSurface(std::vector<std::string>& events) : events_(events) {}

    void HideAll() override { events_.push_back("hide all"); }
    std::optional<std::string> Apply(const SlfControl& control) override {
        events_.push_back("apply " + control.section);
        applied.push_back(control);
        // Fails only for pictures whose name ends in broken.png and accepts every other control.
        if (control.kind == Kind::kPicture && control.fileName.ends_with("broken.png")) {
            return "the picture cannot be loaded";
        }
        return std::nullopt;
    }

    // Every control handed to Apply, including one whose apply then fails.
    std::vector<SlfControl> applied;

private:
    std::vector<std::string>& events_;
};

// Notes the stop calls in the shared event list, to check their place in the sequence.
class SequencedLauncher : public RecordingProcessLauncher {
public:
    explicit SequencedLauncher(std::vector<std::string>& events) : events_(events) {}
    // Records every start, stop commands included, by program and first argument, so each call
    // needs at least one argument; the base class then records the call as usual.
    int Start(const std::string& program, const std::vector<std::string>& arguments) override {
        events_.push_back("start " + program + " " + arguments.front());
        return RecordingProcessLauncher::Start(program, arguments);
    }

private:
    std::vector<std::string>& events_;
};

class SlfLoaderTest : public testing::Test {
protected:
    // Stores the text at the fixed path in the fake files first, because the loader reads the
    // layout from there.
    void Load(const std::string& layout) {
        files_.SetFile(kPath, layout);
        LoadSLFLayout(kPath, context_, surface_, services_);
    }

    // Also checks that every box shown was a topmost error box.
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const MessageBoxRequest& box : dialogs_.boxes) {
            EXPECT_EQ(box.icon, MessageIcon::kError);
            EXPECT_TRUE(box.topmost);
            texts.push_back(box.text);
        }
        return texts;
    }

    static constexpr const char* kPath = "/opt/ostrel/layouts/slf/test.slf";
    // Members are built in declaration order: events_, files_, clock_ and dialogs_ must come
    // before the log, launcher, plugin host, surface and services that hold references to them.
    std::vector<std::string> events_;
    FakeFileSystem files_;
    FakeClock clock_;
    EventLog log_{files_, clock_, "/data/", "/opt/ostrel/"};
    RecordingDialogs dialogs_;
    SequencedLauncher launcher_{events_};
    PluginHost plugins_{launcher_, log_};
    RecordingSurface surface_{events_};
    SlfContext context_{"/opt/ostrel/", "Away"};
    SlfLoadServices services_{files_, dialogs_, plugins_};
};

TEST_F(SlfLoaderTest, BuildsEverySectionInOrderAfterHidingTheSurface) {
    // MYLABEL makes no control and is skipped, while the double section is applied twice under its
    // one name.
    Load("[EXITOKBUTTON2]\nleft=10\n[LABEL1]\n[MYLABEL]\n[MESSAGECOUNTLABEL]\n");
    EXPECT_EQ(events_,
              (std::vector<std::string>{"hide all", "apply EXITOKBUTTON2", "apply EXITOKBUTTON2",
                                        "apply LABEL1", "apply MESSAGECOUNTLABEL"}));
    EXPECT_TRUE(dialogs_.boxes.empty());
}

TEST_F(SlfLoaderTest, StartsPluginsInTheirRectangleAndStopsThemAtTheNextLoad) {
    // The plugin starts from the Plugins folder under the program folder, with its rectangle as
    // separate arguments. It is recorded as loaded and never passed to the surface.
    Load("[PLUGIN1]\nfilename=Weather\nleft=10\ntop=20\nwidth=300\nheight=40\n");
    ASSERT_EQ(launcher_.calls.size(), 1u);
    EXPECT_EQ(launcher_.calls[0],
              (RecordingProcessLauncher::Call{"/opt/ostrel/Plugins/Weather",
                                              {"OSTREL_START_PLUGIN", "10", "20", "300", "40"}}));
    EXPECT_EQ(plugins_.Loaded(), std::vector<std::string>{"/opt/ostrel/Plugins/Weather"});
    EXPECT_TRUE(surface_.applied.empty());

    events_.clear();
    // The next load stops every loaded plugin before hiding the surface, and empties the loaded
    // list.
    Load("[LABEL1]\n");
    EXPECT_EQ(events_,
              (std::vector<std::string>{"start /opt/ostrel/Plugins/Weather OSTREL_STOP_PLUGIN",
                                        "hide all", "apply LABEL1"}));
    EXPECT_TRUE(plugins_.Loaded().empty());
}

TEST_F(SlfLoaderTest, MissingPluginLeavesARedBoxWithTheErrorNumber) {
    // A failed start shows an error box, then puts a group box into the plugin's rectangle with
    // the launch error number in its caption (kLaunchFileNotFound gives #2) and a 0x000000FF back
    // colour. The load goes on with LABEL1, and the plugin is not counted as loaded.
    launcher_.failures["/opt/ostrel/Plugins/nothere"] = kLaunchFileNotFound;
    Load("[PLUGIN]\nfilename=nothere\nleft=5\ntop=6\nwidth=70\nheight=80\n[LABEL1]\n");
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{
                              "The plug-in could not be started: /opt/ostrel/Plugins/nothere"});
    ASSERT_EQ(surface_.applied.size(), 2u);
    const SlfControl& box = surface_.applied[0];
    EXPECT_EQ(box.kind, Kind::kGroupBox);
    EXPECT_EQ(box.caption, "Plugin Error #2");
    EXPECT_EQ(box.backColour, 0x000000FFu);
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.top, 6);
    EXPECT_EQ(box.width, 70);
    EXPECT_EQ(box.height, 80);
    EXPECT_EQ(surface_.applied[1].section, "LABEL1");
    EXPECT_TRUE(plugins_.Loaded().empty());
}

TEST_F(SlfLoaderTest, PictureThatCannotBeLoadedEndsTheLoadThere) {
    // The surface's error for IMAGE1 ends the load, so the later plugin is never started and
    // LABEL2 is never applied. The message puts the layout path, section and key in front of the
    // surface's reason.
    Load("[LABEL1]\n[IMAGE1]\nfilename=broken.png\n[PLUGIN]\nfilename=late\n[LABEL2]\n");
    EXPECT_EQ(events_, (std::vector<std::string>{"hide all", "apply LABEL1", "apply IMAGE1"}));
    EXPECT_EQ(BoxTexts(),
              std::vector<std::string>{"Error in layout /opt/ostrel/layouts/slf/test.slf: Section "
                                       "[IMAGE1], key filename: the picture cannot be loaded."});
    EXPECT_TRUE(launcher_.calls.empty());
}

TEST_F(SlfLoaderTest, BadColourShowsItsReasonAfterBuildingWhatCameBefore) {
    // Parsing fails at LABEL1, so only the sections before it are applied; the parse error is then
    // shown with the layout path in front.
    Load("[BackGround]\ncolor=clNavy\n[LABEL1]\nbackcolor=navyish\n[LABEL2]\n");
    EXPECT_EQ(events_, (std::vector<std::string>{"hide all", "apply BackGround"}));
    EXPECT_EQ(BoxTexts(),
              std::vector<std::string>{"Error in layout /opt/ostrel/layouts/slf/test.slf: Section "
                                       "[LABEL1], key backcolor: \"navyish\" is not a valid "
                                       "colour."});
}

TEST_F(SlfLoaderTest, UnreadableFileLeavesTheSurfaceHiddenAndSaysSo) {
    // The surface is hidden before the file is read, so a missing file leaves it hidden.
    LoadSLFLayout("/nowhere.slf", context_, surface_, services_);
    EXPECT_EQ(events_, std::vector<std::string>{"hide all"});
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"The layout /nowhere.slf cannot be read."});
}

TEST(PluginProtocolTest, CommandTexts) {
    // Negative and zero values are written as plain decimals.
    EXPECT_EQ(PluginStartParameters(10, 20, 300, 40), "OSTREL_START_PLUGIN 10 20 300 40");
    EXPECT_EQ(PluginStartParameters(-5, 0, 0, 7), "OSTREL_START_PLUGIN -5 0 0 7");
    EXPECT_EQ(PluginErrorCaption(2), "Plugin Error #2");
    EXPECT_EQ(PluginProgramPath("/opt/ostrel/", "clock"), "/opt/ostrel/Plugins/clock");
}

// Start splits its parameter text on runs of spaces into launcher arguments, and a failed start is
// not remembered. IsLoaded compares whole paths without regard to case, LoadedText lists them
// lower-cased with CRLF endings, and stopping uses the path as first given.
TEST(PluginHostTest, KnowsItsProgramsWithoutRegardToCaseAndStopsEachOnce) {
    FakeFileSystem files;
    FakeClock clock;
    EventLog log(files, clock, "/data/", "/prog/");
    RecordingProcessLauncher launcher;
    launcher.failures["/p/Plugins/bad"] = kLaunchAccessDenied;
    PluginHost host(launcher, log);

    EXPECT_EQ(host.Start("/p/Plugins/Clock", "OSTREL_START_PLUGIN  1 2   3 4"), kLaunchStarted);
    EXPECT_EQ(host.Start("/p/Plugins/bad", "OSTREL_START_PLUGIN 1 2 3 4"), kLaunchAccessDenied);
    EXPECT_EQ(launcher.calls[0].arguments,
              (std::vector<std::string>{"OSTREL_START_PLUGIN", "1", "2", "3", "4"}));
    EXPECT_TRUE(host.IsLoaded("/P/plugins/clock"));
    EXPECT_FALSE(host.IsLoaded("/p/Plugins/Clo"));
    EXPECT_FALSE(host.IsLoaded("/p/Plugins/bad"));
    EXPECT_EQ(host.LoadedText(), "/p/plugins/clock\r\n");

    launcher.calls.clear();
    // The second call sends nothing, because the first emptied the list.
    host.UnloadPlugins();
    host.UnloadPlugins();
    EXPECT_EQ(launcher.calls, (std::vector<RecordingProcessLauncher::Call>{
                                  {"/p/Plugins/Clock", {"OSTREL_STOP_PLUGIN"}}}));
}

}  // namespace
}  // namespace ostrel
