/*
 * Tests the keeper that runs beside the lock agent. It covers the text wire format between the
 * two, reading the channel descriptor, splitting start-up arguments, pausing between quick
 * restarts, and placing the cover window in the stacking order. LockKeeper itself is driven
 * through four calls. Heard takes agent messages and may return an answer, AgentEnded marks the
 * agent's end, Reach retries the input grab, and BeforeAgentStart runs before a restart. It acts
 * on a KeeperScreen and a LockStateFile. The fixture records screen calls as strings, and each
 * Calls() drains them, so a check sees only what happened since the previous one.
 */
#include "core/workstation/keeper/lock_keeper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/workstation/keeper/cover_place.h"
#include "core/workstation/keeper/keeper_start.h"
#include "core/workstation/keeper/keeper_wire.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_file_system.h"

namespace ostrel {
namespace {

using Kind = KeeperMessage::Kind;

// Every kind survives a round trip through its text, window number included. The parser is strict:
// empty text, a missing, non-numeric, negative or out-of-range window, a trailing space or
// newline, wrong case and unknown words all read as no message.
TEST(KeeperWireTest, MessagesReadBackAndStrangersAreNone) {
    const KeeperMessage messages[] = {
        {Kind::kLocked, 4194311}, {Kind::kEnded}, {Kind::kRelease}, {Kind::kReleased}};
    for (const KeeperMessage& message : messages) {
        const auto back = KeeperMessageOf(KeeperMessageText(message));
        ASSERT_TRUE(back.has_value()) << KeeperMessageText(message);
        EXPECT_EQ(back->kind, message.kind);
        EXPECT_EQ(back->window, message.window);
    }
    for (const char* text : {"", "locked", "locked ", "locked x", "locked 12 ", "locked -1",
                             "locked 99999999999", "Released", "ended\n", "unlock"}) {
        EXPECT_FALSE(KeeperMessageOf(text).has_value()) << text;
    }
}

// Only plain decimal digits name a descriptor. A sign, surrounding space, trailing letters, empty
// text and a null pointer all give none.
TEST(KeeperWireTest, ChannelVariableNamesADescriptor) {
    EXPECT_EQ(KeeperChannelOf("3"), 3);
    for (const char* text : {"", "-1", "3x", " 3", "fd"}) {
        EXPECT_EQ(KeeperChannelOf(text), std::nullopt) << text;
    }
    EXPECT_EQ(KeeperChannelOf(nullptr), std::nullopt);
}

// Splits the command line. --autostart is recognised only as the first argument and is removed.
// Whatever remains goes to the agent. When nothing remains, the agent gets -tray; when something
// remains, -tray is not added.
TEST(KeeperStartTest, AutostartAndAgentArguments) {
    const struct {
        std::vector<std::string> arguments;
        bool autostart;
        std::vector<std::string> agent;
    } cases[] = {
        {{}, false, {"-tray"}},
        {{"--autostart"}, true, {"-tray"}},
        {{"--autostart", "-tray", "-savedebug"}, true, {"-tray", "-savedebug"}},
        {{"-savedebug"}, false, {"-savedebug"}},
        // Only as the first argument; later it is the agent's.
        {{"-tray", "--autostart"}, false, {"-tray", "--autostart"}},
    };
    for (const auto& c : cases) {
        const KeeperStart start = KeeperStartOf(c.arguments);
        EXPECT_EQ(start.autostart, c.autostart);
        EXPECT_EQ(start.agentArguments, c.agent);
    }
}

// After() takes how long the run lasted and returns the pause before the next start. Trace: 60000
// is a long run, so 0. 100 is the first quick end, so 0. A second 100 pauses. 1999 still counts as
// quick, so it pauses. 2000 counts as lasting and resets the count, so the next quick end (10) is
// again the first and returns 0.
TEST(KeeperStartTest, PausesOnlyBetweenQuickEndsInARow) {
    RestartPause pause;
    EXPECT_EQ(pause.After(60000), 0);
    EXPECT_EQ(pause.After(100), 0);  // one quick end: at once
    EXPECT_EQ(pause.After(100), RestartPause::kPauseMs);
    EXPECT_EQ(pause.After(1999), RestartPause::kPauseMs);
    EXPECT_EQ(pause.After(2000), 0);  // a run that lasted starts the count anew
    EXPECT_EQ(pause.After(10), 0);
}

// CoverSiblingOf groups windows by the bits outside kMask. kForm's group is taken as the lock's.
// It returns the window the cover must be restacked directly below, which is the bottom of the
// topmost run of lock windows. It returns nullopt when the cover already sits there or there is no
// lock window. The last case has no cover in the stack, yet still returns kForm.
TEST(CoverPlaceTest, CoverGoesDirectlyBelowTheTopmostRunOfTheLocksWindows) {
    // Client bases 0x200000 (the lock), 0x400000 (the keeper), 0x600000 and 0x800000 (others).
    constexpr std::uint32_t kMask = 0x1fffff;
    constexpr std::uint32_t kCover = 0x400001;
    constexpr std::uint32_t kForm = 0x200010;
    constexpr std::uint32_t kBlackout = 0x200020;
    constexpr std::uint32_t kDialog = 0x200030;
    constexpr std::uint32_t kDesktop = 0x600001;
    constexpr std::uint32_t kIntruder = 0x800001;
    const struct {
        const char* name;
        std::vector<std::uint32_t> stack;  // bottom first
        std::optional<std::uint32_t> sibling;
    } cases[] = {
        {"in place", {kDesktop, kCover, kForm, kBlackout}, std::nullopt},
        {"unplaced at the bottom", {kCover, kDesktop, kForm, kBlackout}, kForm},
        {"a window came between", {kDesktop, kCover, kIntruder, kForm, kDialog}, kForm},
        {"above the lock", {kDesktop, kForm, kBlackout, kCover}, kForm},
        // An intruder above the lock is the lock's to answer; the cover stays below it.
        {"intruder on top", {kDesktop, kCover, kForm, kIntruder}, std::nullopt},
        {"below a lower run", {kCover, kBlackout, kDesktop, kForm}, kForm},
        {"no lock window", {kDesktop, kCover, kIntruder}, std::nullopt},
        {"lock window at the bottom", {kForm, kDesktop}, kForm},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CoverSiblingOf(c.stack, kCover, kForm, kMask), c.sibling) << c.name;
    }
}

// The screen's calls in order.
class RecordingKeeperScreen : public KeeperScreen {
public:
    // Each override only records its call, so tests can assert the exact sequence of screen
    // actions.
    void CoverBelowLock(std::uint32_t lockWindow) override {
        calls.push_back("below " + std::to_string(lockWindow));
    }
    void CoverAll() override { calls.push_back("cover all"); }
    void Uncover() override { calls.push_back("uncover"); }
    // Returns holdSucceeds, so a test can make grabs fail and watch the keeper keep reaching.
    bool HoldInput() override {
        calls.push_back("hold");
        return holdSucceeds;
    }
    void ReleaseInput() override { calls.push_back("release"); }

    std::vector<std::string> calls;
    bool holdSucceeds = true;
};

class LockKeeperTest : public testing::Test {
protected:
    LockKeeperTest() { files_.AddDirectories("/data"); }

    // Swaps the record out, so the next call starts from an empty list.
    std::vector<std::string> Calls() {
        std::vector<std::string> calls;
        calls.swap(screen_.calls);
        return calls;
    }
    // The event log's file contents, or empty text when nothing was written.
    std::string Log() const { return files_.ReadFile(kLogFile).value_or(""); }

    static constexpr const char* kLogFile = "/data/Logs/Dec-09-09.txt";
    FakeFileSystem files_;
    FakeClock clock_;
    // The log, the state record and the keeper share one fake file system. keeper_ is declared
    // last because it holds references to screen_, record_ and log_, which must be constructed
    // first.
    EventLog log_{files_, clock_, "/data/", "/data/"};
    LockStateFile record_{files_, "/data/"};
    RecordingKeeperScreen screen_;
    LockKeeper keeper_{screen_, record_, log_};
};

// The keeper has not heard kLocked. So the agent's end touches no screen, starts no reaching and
// writes no record.
TEST_F(LockKeeperTest, AnAgentThatNeverSpeaksIsOnlyRestarted) {
    keeper_.AgentEnded();
    EXPECT_TRUE(Calls().empty());
    EXPECT_FALSE(keeper_.Reaching());
    EXPECT_FALSE(record_.Read().has_value());
    // An answer to a hand-over all the same: the agent grabs at once.
    const auto answer = keeper_.Heard({Kind::kRelease});
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->kind, Kind::kReleased);
    EXPECT_TRUE(Calls().empty());
}

// Full cycle. The record is written and kLocked 77 places the cover below window 77. The agent
// then ends while locked, so the keeper covers everything and grabs input. The next agent asks for
// a release: input is let go and kReleased returned. Its kLocked places the cover below 99. kEnded
// uncovers, after which an agent end does nothing.
TEST_F(LockKeeperTest, HoldsTheScreenFromTheLockedAgentsEndUntilTheNextLockTakesOver) {
    const LockedSessionRecord saved{145, 1, true};
    ASSERT_TRUE(record_.Write(saved));
    EXPECT_FALSE(keeper_.Heard({Kind::kLocked, 77}).has_value());
    EXPECT_TRUE(keeper_.Locked());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"below 77"}));

    keeper_.AgentEnded();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"cover all", "hold"}));
    EXPECT_FALSE(keeper_.Reaching());
    keeper_.BeforeAgentStart();
    // The record was there: the restarted agent restores the lock on its own.
    EXPECT_EQ(record_.Read(), saved);
    EXPECT_EQ(Log(), "");

    EXPECT_EQ(keeper_.Heard({Kind::kRelease})->kind, Kind::kReleased);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"release"}));
    keeper_.Heard({Kind::kLocked, 99});
    EXPECT_EQ(Calls(), (std::vector<std::string>{"below 99"}));

    keeper_.Heard({Kind::kEnded});
    EXPECT_FALSE(keeper_.Locked());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"uncover"}));
    keeper_.AgentEnded();
    EXPECT_TRUE(Calls().empty());
}

// The cover window is placed, then the hold fails. The keeper stays in the reaching state, and
// each Reach tries one more hold until one succeeds.
TEST_F(LockKeeperTest, ReachesUntilItHoldsAndStopsWhenTheLockTakesOver) {
    keeper_.Heard({Kind::kLocked, 5});
    Calls();
    screen_.holdSucceeds = false;
    keeper_.AgentEnded();
    EXPECT_TRUE(keeper_.Reaching());
    keeper_.Reach();
    EXPECT_TRUE(keeper_.Reaching());
    screen_.holdSucceeds = true;
    keeper_.Reach();
    EXPECT_FALSE(keeper_.Reaching());
    // One hold comes from AgentEnded and one from each of the two Reach calls.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"cover all", "hold", "hold", "hold"}));

    // A lock that comes up without asking for the devices (its hand-over timed out) gets them.
    screen_.holdSucceeds = false;
    keeper_.AgentEnded();
    keeper_.Heard({Kind::kLocked, 6});
    EXPECT_FALSE(keeper_.Reaching());
    // The hold failed, yet the new lock's kLocked still gets a release before the cover goes below
    // window 6, and reaching stops.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"cover all", "hold", "release", "below 6"}));
}

// The keeper keeps the record's contents from the time of kLocked. When the file is removed, the
// next BeforeAgentStart writes it again and logs kRecordRestoredLine. It does this only once per
// agent end. After a proper kEnded there is nothing kept to restore.
TEST_F(LockKeeperTest, RemovedRecordIsWrittenAgainAndLogged) {
    const LockedSessionRecord saved{std::nullopt, 0, true};
    ASSERT_TRUE(record_.Write(saved));
    keeper_.Heard({Kind::kLocked, 5});
    record_.Clear();
    keeper_.AgentEnded();
    // Not before the devices are held (the write takes time); before the next start.
    EXPECT_FALSE(record_.Read().has_value());
    keeper_.BeforeAgentStart();
    EXPECT_EQ(record_.Read(), saved);
    EXPECT_NE(Log().find(LockKeeper::kRecordRestoredLine), std::string::npos) << Log();
    // Once per end.
    record_.Clear();
    keeper_.BeforeAgentStart();
    EXPECT_FALSE(record_.Read().has_value());

    // After a proper end nothing is kept: a later end restores nothing.
    keeper_.Heard({Kind::kEnded});
    keeper_.AgentEnded();
    keeper_.BeforeAgentStart();
    EXPECT_FALSE(record_.Read().has_value());
}

// No record existed when kLocked came. BeforeAgentStart still writes a default-constructed record,
// so the next agent starts locked.
TEST_F(LockKeeperTest, RecordUnreadableAtTheLockStillRestoresALock) {
    // The record was never seen (written after the message, or removed at once).
    keeper_.Heard({Kind::kLocked, 5});
    keeper_.AgentEnded();
    keeper_.BeforeAgentStart();
    EXPECT_EQ(record_.Read(), LockedSessionRecord{});
}

}  // namespace
}  // namespace ostrel
