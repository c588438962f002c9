/*
 * Tests RunProcessEntry, which runs process startup. It logs the arguments, handles "/r" (stop the
 * running instance) and "/p <window>" (draw a preview), and checks for another instance through
 * the instance channel before creating the controller and running the message loop. RecordingHost
 * answers the EntryHost calls and records them, and FakeInstanceChannel plays the other instance.
 * The log file is read back to check the exact lines written.
 */
#include "core/workstation/process/process_entry.h"

#include <gtest/gtest.h>

#include "core/workstation/process/instance_messages.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_file_system.h"
#include "platform/fake/fake_instance_channel.h"

namespace ostrel {
namespace {

// Each answer comes from a field that tests can set, and each preview window id it is asked to
// draw is recorded.
class RecordingHost : public EntryHost {
public:
    bool PreviewDrawing() override { return previewDrawing; }
    bool RunPreview(std::uint32_t windowId) override {
        previewWindows.push_back(windowId);
        return previewRuns;
    }
    void CreateController() override { controllerCreated = true; }
    int RunMessageLoop() override {
        // The loop must run only after the controller exists; a call out of order fails the test.
        EXPECT_TRUE(controllerCreated);
        return loopResult;
    }

    bool previewDrawing = false;
    bool previewRuns = true;
    std::vector<std::uint32_t> previewWindows;
    bool controllerCreated = false;
    // 7 is distinct from the 0 that early exits return, so a result of 7 proves the message loop
    // ran.
    int loopResult = 7;
};

class ProcessEntryTest : public ::testing::Test {
protected:
    ProcessEntryTest() { files_.AddDirectories("/data/Logs"); }

    int Run(const std::vector<std::string>& arguments) {
        return RunProcessEntry(arguments, log_, channel_, host_);
    }
    // The log's lines after the header, without their time stamps.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        // Each line runs up to CRLF, and text up to and including the first "] " is dropped. The
        // header is assumed to end with three CRLFs, hence the skip of 6.
        const std::string text = files_.ReadFile("/data/Logs/Dec-09-09.txt").value_or("");
        std::size_t start = text.find("\r\n\r\n\r\n") + 6;
        for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos;) {
            std::string line = text.substr(start, end - start);
            const std::size_t stamp = line.find("] ");
            lines.push_back(stamp == std::string::npos ? line : line.substr(stamp + 2));
            start = end + 2;
        }
        return lines;
    }

    FakeFileSystem files_;
    FakeClock clock_;
    // Logs go under /data/Logs, which the constructor creates so the log can be written.
    EventLog log_{files_, clock_, "/data/", "/prog/"};
    FakeInstanceChannel channel_;
    RecordingHost host_;
};

using LogLines = std::vector<std::string>;

TEST_F(ProcessEntryTest, FirstInstanceCreatesTheControllerAndRunsTheLoop) {
    EXPECT_EQ(Run({"-tray"}), 7);
    EXPECT_TRUE(channel_.claimed);
    EXPECT_TRUE(host_.controllerCreated);
    // The arguments are joined without separators after "start! : ", as "/r-tray" below shows.
    EXPECT_EQ(Lines(),
              (LogLines{"", "dpr: start! : -tray", "dpr: preview not drawing", "Starting Ostrel"}));
}

TEST_F(ProcessEntryTest, SecondInstanceActivatesTheFirstAndExits) {
    channel_.otherInstanceRunning = true;
    EXPECT_EQ(Run({"-Tray"}), 0);
    EXPECT_FALSE(host_.controllerCreated);
    EXPECT_EQ(channel_.sent, std::vector<InstanceMessage>{kActivationMessage});
    EXPECT_EQ(Lines(), (LogLines{"", "dpr: start! : -Tray", "dpr: preview not drawing",
                                 "dpr: AppIsRunning = true, so exit"}));
}

TEST_F(ProcessEntryTest, TerminatorStopsTheRunningInstanceWithoutClaiming) {
    channel_.otherInstanceRunning = true;
    // The terminator never claims the channel; it only sends the terminate request to the running
    // instance.
    EXPECT_EQ(Run({"/r"}), 0);
    EXPECT_EQ(channel_.claims, 0);
    EXPECT_EQ(channel_.sent, std::vector<InstanceMessage>{kTerminateRequest});
    EXPECT_EQ(Lines(), (LogLines{"", "dpr: start! : /r", "dpr: /r in paramstr"}));
}

TEST_F(ProcessEntryTest, TerminatorWithNoInstanceSaysSoAndExits) {
    EXPECT_EQ(Run({"/r", "-tray"}), 0);
    EXPECT_FALSE(host_.controllerCreated);
    EXPECT_EQ(Lines(), (LogLines{"", "dpr: start! : /r-tray", "dpr: /r in paramstr",
                                 "FindWindow resulted in 0!"}));
}

TEST_F(ProcessEntryTest, TerminatorTestIsCaseSensitiveAndOnTheFirstArgumentOnly) {
    EXPECT_EQ(Run({"/R"}), 7);
    EXPECT_TRUE(host_.controllerCreated);
    RecordingHost second;
    channel_.otherInstanceRunning = true;
    // A fresh host is needed because host_ already recorded a controller. Here "/r" as the second
    // argument is ignored, so this run exits as a second instance.
    EXPECT_EQ(RunProcessEntry({"-tray", "/r"}, log_, channel_, second), 0);
    EXPECT_FALSE(second.controllerCreated);
    EXPECT_EQ(channel_.sent, std::vector<InstanceMessage>{kActivationMessage});
}

TEST_F(ProcessEntryTest, PreviewDrawsIntoTheNamedWindowAndExits) {
    // A preview run draws into the given window and returns 0 without claiming the channel or
    // creating a controller.
    EXPECT_EQ(Run({"/p", "4194311"}), 0);
    EXPECT_EQ(host_.previewWindows, std::vector<std::uint32_t>{4194311});
    EXPECT_EQ(channel_.claims, 0);
    EXPECT_EQ(Lines(), (LogLines{"", "dpr: start! : /p4194311", "dpr: preview not drawing"}));
}

TEST_F(ProcessEntryTest, PreviewThatCannotRunGoesOnAsAnOrdinaryStart) {
    host_.previewRuns = false;
    // When RunPreview reports failure, startup carries on as an ordinary first instance and
    // returns the loop's 7.
    EXPECT_EQ(Run({"/p", "12"}), 7);
    EXPECT_EQ(host_.previewWindows, std::vector<std::uint32_t>{12});
    EXPECT_TRUE(host_.controllerCreated);
}

TEST_F(ProcessEntryTest, NoPreviewWithoutAWindowOrWhileOneDraws) {
    // A path holding "/p" with no window id after it is an ordinary start.
    EXPECT_EQ(Run({"-goto", "/pages/a.html"}), 7);
    EXPECT_TRUE(host_.previewWindows.empty());

    host_.previewDrawing = true;
    channel_.otherInstanceRunning = true;
    // While a preview already draws, "/p" is skipped and the run goes on to the instance check,
    // which exits because another instance is running.
    EXPECT_EQ(Run({"/p", "12"}), 0);
    EXPECT_TRUE(host_.previewWindows.empty());
    EXPECT_EQ(Lines().back(), "dpr: AppIsRunning = true, so exit");
    EXPECT_EQ(Lines().end()[-2], "dpr: preview drawing already");
}

TEST(PreviewWindowIdTest, OnlyADecimalWindowIdNamesAWindow) {
    // Only plain decimal digits that fit in 32 bits count, and leading zeros are allowed.
    // Overflow, empty text, hex, trailing letters and a sign all give 0, the same value that "0"
    // gives.
    const std::pair<const char*, std::uint32_t> cases[] = {
        {"4194311", 4194311}, {"0", 0},   {"4294967295", 4294967295u},
        {"4294967296", 0},    {"", 0},    {"0x400007", 0},
        {"12a", 0},           {"-12", 0}, {"/pages/a.html", 0},
        {"00000000012", 12},
    };
    for (const auto& [text, id] : cases) EXPECT_EQ(PreviewWindowId(text), id) << text;
}

}  // namespace
}  // namespace ostrel
