/*
 * Tests LockSession, which runs a lock's start-up and shutdown as ordered steps against
 * RecordingLockParts. The same parts object serves three roles and records each call as a string.
 * The session stops at questions: the away message, the first-run master password, and the message
 * reader at shutdown. It resumes when the matching answer method is called, and its phase is
 * exposed through CurrentPhase. Command words queue through Commands(); NextCommand returns only
 * the words the current phase allows. Exit credentials are checked against the settings or user
 * list, with a growing wait after repeated failures. The tests check the recorded calls, filtered
 * to desktop-wide measures by kMeasures, plus the log file and the controller console.
 */
#include "core/workstation/lock/lock_session.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/common/passwords.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_file_system.h"
#include "platform/fake/recording_datagram_sender.h"
#include "platform/fake/recording_dialogs.h"
#include "platform/fake/recording_lock_parts.h"
#include "tests/support/fake_lock_form.h"

namespace ostrel {
namespace {

using Calls = std::vector<std::string>;

// The desktop-wide measures, the part of a session's calls whose order matters most.
const Calls kMeasures = {
    "HideTaskBar",
    "ShowTaskBar",
    "SetGlobalAutoRunSetting 255",
    "SetGlobalAutoRunSetting 149",
    "SetGlobalAutoRunSetting 7",
    "SetDisableAutoPlaySetting 1",
    "SetDisableAutoPlaySetting 0",
    "SetSessionPolicies false",
    "SetSessionPolicies true",
    "CloseTaskManagers",
    "HookSystemKeys",
    "UnhookSystemKeys",
    "SetNetworkAccess false",
    "SetNetworkAccess true",
    "MinimizeAll",
    "LockWorkStation",
};

// Writes the lock console's lines into the recorded calls, so that tests see the console and the
// debug traces between the steps.
class CallsConsole : public ConsoleSink {
public:
    // Holds a reference to the test's call list, so it must not outlive the list or stay attached
    // to the log after the test.
    explicit CallsConsole(Calls& calls) : calls_(calls) {}
    void AppendLine(const std::string& line) override {
        // Drops everything up to and including the first "] ", so the recorded lines compare as
        // plain text.
        calls_.push_back("console " + line.substr(line.find("] ") + 2));
    }

private:
    Calls& calls_;
};

class LockSessionTest : public testing::Test {
protected:
    // Creates the folders the log, the program and the settings need. It then starts the store and
    // sets the password hash for "secret", so a default session can go all the way to locked.
    LockSessionTest() {
        fs_.AddDirectories("/prog");
        fs_.AddDirectories("/data/Logs");
        fs_.AddDirectories("/config");
        PrepareRegistryStoreFolder(fs_, "/config/");
        store_.Start();
        store_.Modify([](TOstrelSettings& s) { s.passwordHash = HashPassword("secret"); });
    }

    // Replaces any earlier session; the old one is destroyed when session_ is reset. programFolder
    // is always forced to "/prog/". parts_ fills three constructor roles.
    LockSession& NewSession(SessionStart start = {}) {
        start.programFolder = "/prog/";
        session_ = std::make_unique<LockSession>(log_, store_, clock_, authenticator_, reporter_,
                                                 guesses_, parts_, parts_, parts_, start);
        // The questions are answered as soon as they are asked, unless a test leaves them open.
        parts_.afterCall = [this](const std::string& call) {
            // answerQuestions_ is read on each call, so a test can turn answering off after
            // NewSession.
            if (!answerQuestions_) return;
            if (call == "CollectAwayMessage") session_->AwayMessageCollected();
            // Passes the first-run dialog's result: true means its Exit button was used.
            if (call == "SetUpMasterPassword") session_->MasterPasswordSetUp(firstRunDialog_());
            if (call == "ShowMessages") session_->MessagesClosed();
        };
        return *session_;
    }

    // Keeps only the calls listed in kMeasures, in the order they were made; console lines and
    // other calls are dropped.
    Calls Measures() const {
        Calls measures;
        std::copy_if(parts_.calls.begin(), parts_.calls.end(), std::back_inserter(measures),
                     [](const std::string& call) {
                         return std::find(kMeasures.begin(), kMeasures.end(), call) !=
                                kMeasures.end();
                     });
        return measures;
    }
    bool Called(const std::string& call) const {
        return std::find(parts_.calls.begin(), parts_.calls.end(), call) != parts_.calls.end();
    }
    // The event log file's contents, or empty text when nothing has been written.
    std::string Log() const { return fs_.ReadFile("/data/Logs/Dec-09-09.txt").value_or(""); }

    FakeFileSystem fs_;
    FakeClock clock_;
    EventLog log_{fs_, clock_, "/data/", "/prog/"};
    RecordingDialogs dialogs_;
    OstrelSettingsStore store_{fs_, log_, dialogs_, {"/prog/", "/usr/lib", "10.0.0.1", "/prog/"}, "/config/"};
    UserList users_{fs_, "/prog/userlist.dat"};
    FakeLockForm lockForm_;
    Authenticator authenticator_{store_, users_, log_, lockForm_};
    RecordingDatagramSender sender_;
    SecurityEventReporter reporter_{store_, log_, sender_};
    GuessBackoff guesses_{clock_};
    RecordingLockParts parts_;
    // Owned by the fixture. The afterCall hook reaches it through this pointer, not through the
    // reference returned by NewSession.
    std::unique_ptr<LockSession> session_;
    // When false, questions stay open until a test answers them by hand.
    bool answerQuestions_ = true;
    // The first-run dialog; returns whether its Exit button was used.
    std::function<bool()> firstRunDialog_ = [] { return false; };
};

// With network suspension on and an autorun value of 7 found at start, start-up applies every
// measure. Shutdown undoes them in the order checked below. A second Shutdown on an ended session
// makes no calls.
TEST_F(LockSessionTest, ShutdownUndoesEveryMeasureInOrder) {
    store_.Modify([](TOstrelSettings& s) { s.suspendNetwork = true; });
    parts_.globalAutoRun = 7;
    LockSession& session = NewSession({.startReason = "Hotkey", .userName = "ann"});
    session.Startup();
    EXPECT_TRUE(session.Locked());
    EXPECT_FALSE(session.AllowClose());
    // Suspending the network is the first measure applied; resuming it is the last one undone.
    EXPECT_EQ(Measures(),
              (Calls{"SetNetworkAccess false", "HideTaskBar", "SetGlobalAutoRunSetting 255",
                     "SetDisableAutoPlaySetting 1", "SetSessionPolicies false", "CloseTaskManagers",
                     "HookSystemKeys"}));

    parts_.calls.clear();
    session.Shutdown();
    // Autorun goes back to the 7 found at start, not to a fixed value. Autoplay goes back to what
    // was found there.
    EXPECT_EQ(Measures(), (Calls{"ShowTaskBar", "SetSessionPolicies true", "UnhookSystemKeys",
                                 "SetGlobalAutoRunSetting 7", "SetDisableAutoPlaySetting 0",
                                 "SetNetworkAccess true"}));
    EXPECT_TRUE(session.AllowClose());
    EXPECT_TRUE(Called("CloseMainForm"));
    EXPECT_TRUE(Called("WriteStartupData"));
    EXPECT_FALSE(Called("TerminateProcess"));

    const std::string log = Log();
    // Log lines carry a "] " prefix before the text and end in "\r\n".
    EXPECT_NE(log.find("] Ostrel 3.0 started by ann (Hotkey)\r\n"), std::string::npos);
    EXPECT_NE(log.find("] Network access suspended\r\n"), std::string::npos);
    EXPECT_NE(log.find("] Ostrel Shutdown\r\n"), std::string::npos);

    parts_.calls.clear();
    session.Shutdown();  // a second request finds the session over
    EXPECT_TRUE(parts_.calls.empty());
}

// The full step sequence, with console lines between steps. With network suspension off, no
// SetNetworkAccess appears. The session is recorded only after the system keys are hooked.
TEST_F(LockSessionTest, StepsOfStartupAndShutdownInOrder) {
    CallsConsole console(parts_.calls);
    log_.SetLockConsole(&console);
    log_.SetDebugSwitches(false, true);
    store_.Modify([](TOstrelSettings& s) {
        s.PromptForAwayMsg = true;
        s.LayoutFile = "/prog/a.htm";
    });
    // The away prompt is on, but afterCall answers it at once, so the steps continue past
    // CollectAwayMessage within this one Startup.
    LockSession& session = NewSession({.gotoUrl = "file:///prog/go.html", .userName = "ann"});
    session.Startup();
    EXPECT_EQ(parts_.calls, (Calls{"console :unMain.Startup;",
                                   "PrepareScreen",
                                   "ActivateUdpClient",
                                   "console Command line parameters: ",
                                   "console Current User: ann",
                                   "CoverScreens",
                                   "FillMenus",
                                   "console Applying settings...",
                                   "RegisterHotKey",
                                   "SetTaskManagerCloser true 750",
                                   "SetAutoMinimize true",
                                   "console Loading HTML layout: /prog/a.htm",
                                   "ShowLayout",
                                   "console :Key Timer.",
                                   "console :Done.",
                                   "Navigate file:///prog/go.html",
                                   "console Prompting for Away Message..",
                                   "CollectAwayMessage",
                                   "console Hiding Taskbar...",
                                   "HideTaskBar",
                                   "console :Done.",
                                   "console :GetGlobalAutoRunSetting: 149",
                                   "console :GetDisableAutoPlaySetting: 0",
                                   "console Setting new AutoRun parameters...",
                                   "SetGlobalAutoRunSetting 255",
                                   "SetDisableAutoPlaySetting 1",
                                   "console :Done.",
                                   "console :DisableTaskManager",
                                   "SetSessionPolicies false",
                                   "CloseTaskManagers",
                                   "console Windows NT Locked",
                                   "HookSystemKeys",
                                   "RecordLockedSession",
                                   "console Creating theme manager...",
                                   "console :Done.",
                                   "console Applying window positions...",
                                   "PlaceWindows",
                                   "console Setting foreground window...",
                                   "ShowLockScreen Ostrel 3.0   ",
                                   "console Ostrel does not have Admin privleges.",
                                   "ReadyBar false",
                                   "console Double-click this gray area to hide Ostrel taskbar",
                                   "console Hit F11 to edit the current layout source code",
                                   "console Hit F10 to modify Weather Maps",
                                   "console Hit the Windows key or F5 to bring up the Ostrel menu",
                                   "console :Ostrel Ready:  Startup was 0 ms",
                                   "HideControllerForm",
                                   "ShowReady file:///prog/minibrowser.html"}));

    // One message makes shutdown open the reader. It is answered at once, so this one Shutdown
    // runs on to CloseMainForm.
    parts_.messageCount = 1;
    parts_.calls.clear();
    session.Shutdown();
    // Only the calls up to and including CloseMainForm are compared.
    const auto closed = std::find(parts_.calls.begin(), parts_.calls.end(), "CloseMainForm");
    ASSERT_NE(closed, parts_.calls.end());
    EXPECT_EQ(Calls(parts_.calls.begin(), closed + 1),
              (Calls{"console :Shutdown! Params: ",
                     "StopCommands",
                     "console :SHUTDOWN: ShowTaskBar..",
                     "ShowTaskBar",
                     "console :SHUTDOWN: EnableTaskManager..",
                     "console :EnableTaskManager",
                     "SetSessionPolicies true",
                     "console :SHUTDOWN: Unlock...",
                     "console Unlocking...",
                     "UnhookSystemKeys",
                     "console :Done.",
                     "console Restoring AutoRun setting...",
                     "SetGlobalAutoRunSetting 149",
                     "SetDisableAutoPlaySetting 0",
                     "console Done.",
                     "ClearLockedSession",
                     "console :******* Ostrel Shutdown ***********",
                     "console :&",
                     "console Unloading plugins...",
                     "StopPlugins",
                     "console :Done.",
                     "console Closing Processes...",
                     "console :Done.",
                     "console Freeing Theme Manager...",
                     "console :Done.",
                     "SetLockScreenUp false",
                     "console :SHUTDOWN: Show Messages",
                     "ShowMessages",
                     "console :SHUTDOWN: Deleting temporary files...",
                     "console Writing Startup Data...",
                     "console :Done.",
                     "WriteStartupData",
                     "console :Calling form unload code",
                     "SetCanCloseOstrel true",
                     "console :Freeing MsgList",
                     "console :free filestodelete",
                     "console :free di",
                     "FreeIdleDetector",
                     "console :SHUTDOWN: Freeing Blackout Pages",
                     "ReleaseScreens",
                     "console :SHUTDOWN: Freeing Created Controls",
                     "FreeLayout",
                     "console :SHUTDOWN: frmMain.CloseMainForm;",
                     "CloseMainForm"}));
    // The console is a local object, so it is detached before it goes out of scope while the log
    // lives on.
    log_.SetLockConsole(nullptr);
}

// There is no password, and the default dialog returns false without setting one. The session
// closes without applying a measure, stays unlocked and allows closing. "No password defined."
// goes to the controller console.
TEST_F(LockSessionTest, StartupWithoutMasterPasswordAppliesAndUndoesNothing) {
    store_.Modify([](TOstrelSettings& s) { s.passwordHash.clear(); });
    LockSession& session = NewSession();
    session.Startup();
    EXPECT_TRUE(Measures().empty());
    EXPECT_TRUE(Called("SetUpMasterPassword"));
    EXPECT_TRUE(Called("SetCanCloseOstrel true"));
    EXPECT_TRUE(Called("CloseMainForm"));
    EXPECT_TRUE(session.AllowClose());
    EXPECT_FALSE(session.Locked());
    EXPECT_NE(log_.ControllerConsoleText().find("] No password defined.\r\n"), std::string::npos);
}

// The dialog stores a new hash before returning, so start-up finds a password and locks.
TEST_F(LockSessionTest, FirstRunPasswordLetsTheLockGoOn) {
    store_.Modify([](TOstrelSettings& s) { s.passwordHash.clear(); });
    firstRunDialog_ = [this] {
        store_.Modify([](TOstrelSettings& s) { s.passwordHash = HashPassword("new"); });
        return false;
    };
    LockSession& session = NewSession();
    session.Startup();
    EXPECT_TRUE(session.Locked());
    EXPECT_TRUE(Called("HookSystemKeys"));
}

// Exit on the dialog ends the session. Taskbar, policies and keys are undone even though none were
// applied. Autorun, autoplay and network are not undone because they were never changed.
TEST_F(LockSessionTest, FirstRunExitEndsTheSessionWithoutMeasuresToUndo) {
    store_.Modify([](TOstrelSettings& s) { s.passwordHash.clear(); });
    firstRunDialog_ = [] { return true; };
    LockSession& session = NewSession();
    session.Startup();
    EXPECT_TRUE(session.Ended());
    EXPECT_EQ(Measures(), (Calls{"ShowTaskBar", "SetSessionPolicies true", "UnhookSystemKeys"}));
}

// No password and the away prompt on: the away message is asked first, then the master password.
// Nothing is hooked and startupsFinished stays 0 until the last answer.
TEST_F(LockSessionTest, StartupWaitsAtEachQuestionAndGoesOnFromItsAnswer) {
    store_.Modify([](TOstrelSettings& s) {
        s.passwordHash.clear();
        s.PromptForAwayMsg = true;
    });
    answerQuestions_ = false;
    LockSession& session = NewSession();
    session.Startup();
    EXPECT_EQ(parts_.calls.back(), "CollectAwayMessage");
    EXPECT_EQ(session.CurrentPhase(), LockSession::Phase::kAwayMessageAsked);
    session.Startup();                   // a second lock request while the picker is open
    session.MasterPasswordSetUp(false);  // an answer to a question not asked
    EXPECT_EQ(parts_.calls.back(), "CollectAwayMessage");

    session.AwayMessageCollected();
    EXPECT_EQ(parts_.calls.back(), "SetUpMasterPassword");
    EXPECT_EQ(session.CurrentPhase(), LockSession::Phase::kMasterPasswordAsked);
    EXPECT_FALSE(Called("HookSystemKeys"));
    // startupsFinished counts the times the parts were told that start-up is over.
    EXPECT_EQ(parts_.startupsFinished, 0);

    store_.Modify([](TOstrelSettings& s) { s.passwordHash = HashPassword("new"); });
    session.MasterPasswordSetUp(false);
    EXPECT_TRUE(session.Locked());
    EXPECT_EQ(session.CurrentPhase(), LockSession::Phase::kRunning);
    EXPECT_EQ(parts_.calls.back(), "ShowReady file:///prog/minibrowser.html");
    EXPECT_EQ(parts_.startupsFinished, 1);
    // The session is already running, so it ignores an answer with no open question.
    session.AwayMessageCollected();  // a late answer changes nothing
    EXPECT_EQ(parts_.calls.back(), "ShowReady file:///prog/minibrowser.html");
}

// One question start-up can stop at. noPassword selects the first-run dialog; otherwise the
// away-message picker.
struct QuestionCase {
    const char* name;
    bool noPassword;
    const char* question;
};

// Ends a session while a question is open. The open question is withdrawn first, the session ends,
// and start-up counts as finished exactly once. Late answers afterwards lock nothing and record
// nothing.
TEST_F(LockSessionTest, EndAtAQuestionWithdrawsItAndItsLateAnswerAppliesNothing) {
    const QuestionCase cases[] = {
        {"away_message", false, "CollectAwayMessage"},
        {"first_run", true, "SetUpMasterPassword"},
    };
    for (const QuestionCase& c : cases) {
        store_.Modify([&c](TOstrelSettings& s) {
            // The prompt is on only for the away case and the password is empty only for the
            // first-run case, so start-up stops at exactly one question.
            s.PromptForAwayMsg = !c.noPassword;
            s.passwordHash = c.noPassword ? "" : HashPassword("secret");
        });
        answerQuestions_ = false;
        parts_.calls.clear();
        parts_.startupsFinished = 0;
        LockSession& session = NewSession();
        session.Startup();
        ASSERT_EQ(parts_.calls.back(), c.question) << c.name;

        // A remote unlock posts "shutdown"; it runs at the question.
        session.Commands().Post("shutdown");
        // "shutdown" is one of the words allowed at a question, so NextCommand returns it at once.
        ASSERT_EQ(session.NextCommand(), "shutdown") << c.name;
        parts_.calls.clear();
        session.Shutdown();
        ASSERT_FALSE(parts_.calls.empty()) << c.name;
        EXPECT_EQ(parts_.calls.front(), "WithdrawQuestion") << c.name;
        EXPECT_TRUE(session.Ended()) << c.name;
        EXPECT_TRUE(Called("CloseMainForm")) << c.name;
        EXPECT_EQ(parts_.startupsFinished, 1) << c.name;

        // The dialog's answer after all: the lock does not start on an ended session.
        parts_.calls.clear();
        // The first-run case gets a password, so a late answer would otherwise have had grounds to
        // lock.
        if (c.noPassword) store_.Modify([](TOstrelSettings& s) { s.passwordHash = "x"; });
        session.AwayMessageCollected();
        session.MasterPasswordSetUp(false);
        session.Shutdown();
        EXPECT_TRUE(parts_.calls.empty()) << c.name;
        EXPECT_FALSE(session.Locked()) << c.name;
        EXPECT_EQ(parts_.recordedSession, std::nullopt) << c.name;
        EXPECT_EQ(parts_.startupsFinished, 1) << c.name;
    }
}

TEST_F(LockSessionTest, CommandWordsWaitUntilStartupIsOverUnlessTheyMayRunAtAQuestion) {
    store_.Modify([](TOstrelSettings& s) { s.PromptForAwayMsg = true; });
    answerQuestions_ = false;
    LockSession& session = NewSession();
    // While the steps run no word does, not even one that ends the session.
    std::optional<std::string> duringSteps = "none";
    // Replaces the answering hook, so no question is answered here. It posts and asks for
    // "shutdown" from inside the CoverScreens step.
    parts_.afterCall = [&session, &duringSteps](const std::string& call) {
        if (call != "CoverScreens") return;
        session.Commands().Post("shutdown");
        duringSteps = session.NextCommand();
    };
    session.Startup();
    EXPECT_EQ(duringSteps, std::nullopt);

    // At an open question only shutdown, terminate, remotemessage and logs come out; the rest
    // wait.
    const std::pair<const char*, bool> atQuestion[] = {
        {"shutdown", true},      {"terminate", true},     {"remotemessage", true},
        {"logs", true},          {"focus", false},        {"options", false},
        {"leavemessage", false}, {"readmessages", false}, {"changeawaymessage", false},
        {"badpass", false},
    };
    for (const auto& [word, runs] : atQuestion) {
        session.Commands().Post(word);
        EXPECT_EQ(session.NextCommand().has_value(), runs) << word;
    }
    // "badpass" waited; it runs once start-up is over.
    session.AwayMessageCollected();
    // The first word out once start-up is over is "badpass", the last one posted.
    EXPECT_EQ(session.NextCommand(), "badpass");
}

// Shutdown is requested from inside the CoverScreens step. With the prompt on, the session ends
// before the picker is asked, so nothing is withdrawn. Without the prompt, the remaining steps run
// on through HookSystemKeys, and the keys are then given back. Nothing is recorded in either case.
TEST_F(LockSessionTest, EndAskedWhileStartupStepsRunIsCarriedOutWhereTheyStop) {
    for (const bool prompt : {true, false}) {
        store_.Modify([prompt](TOstrelSettings& s) { s.PromptForAwayMsg = prompt; });
        parts_.calls.clear();
        parts_.startupsFinished = 0;
        LockSession& session = NewSession();
        // Replaces the answering hook for this session, so only the CoverScreens call has an
        // effect.
        parts_.afterCall = [&session](const std::string& call) {
            if (call == "CoverScreens") session.Shutdown();
        };
        session.Startup();
        EXPECT_TRUE(session.Ended()) << prompt;
        EXPECT_FALSE(Called("CollectAwayMessage")) << prompt;
        EXPECT_FALSE(Called("WithdrawQuestion")) << prompt;
        EXPECT_EQ(parts_.recordedSession, std::nullopt) << prompt;
        EXPECT_EQ(parts_.startupsFinished, 1) << prompt;
        // Without a question the lock comes up first; the keys it took are given back.
        const auto hooked = std::find(parts_.calls.begin(), parts_.calls.end(), "HookSystemKeys");
        const auto unhooked =
            std::find(parts_.calls.begin(), parts_.calls.end(), "UnhookSystemKeys");
        EXPECT_EQ(hooked != parts_.calls.end(), !prompt) << prompt;
        EXPECT_NE(unhooked, parts_.calls.end()) << prompt;
        if (!prompt) {
            EXPECT_LT(hooked, unhooked);
        }
    }
}

// The check is case-sensitive: "Secret" is refused. A refusal sends "/se:Incorrect password
// entered" and logs the attempt without the typed text. The right password returns kEnded and
// leaves "shutdown" pending. CloseQuery still returns false after that.
TEST_F(LockSessionTest, MasterPasswordEndsTheSessionOnlyWhenRight) {
    LockSession& session = NewSession();
    session.Startup();
    EXPECT_EQ(session.CheckExitCredentials("", "Secret"), ExitCheck::kRefused);
    EXPECT_EQ(session.Commands().TakePending(), std::nullopt);
    EXPECT_EQ(sender_.Sent().back().payload, "/se:Incorrect password entered");
    EXPECT_NE(Log().find("] Bad Password entered to exit Ostrel: \r\n"), std::string::npos);
    EXPECT_EQ(Log().find("Secret"), std::string::npos);  // the typed text stays out of the log
    EXPECT_EQ(session.CheckExitCredentials("", "secret"), ExitCheck::kEnded);
    EXPECT_EQ(session.Commands().TakePending(), "shutdown");
    EXPECT_FALSE(session.CloseQuery());
}

// In multi-user mode an account is checked by name and password. An account without unlock
// permission is refused even with its own password. The name matches regardless of case, and the
// log uses the name as typed.
TEST_F(LockSessionTest, AccountCredentialsInMultiUserMode) {
    store_.Modify([](TOstrelSettings& s) { s.multiUser = true; });
    ASSERT_TRUE(users_.AddAccount("bob", "pw1", kPermissionUnlock));
    ASSERT_TRUE(users_.AddAccount("eve", "pw2", kPermissionNone));
    LockSession& session = NewSession();
    session.Startup();
    EXPECT_EQ(session.CheckExitCredentials("eve", "pw2"), ExitCheck::kRefused);  // disabled
    EXPECT_EQ(session.CheckExitCredentials("bob", "wrong"), ExitCheck::kRefused);
    EXPECT_EQ(session.Commands().TakePending(), std::nullopt);
    EXPECT_NE(Log().find("] Bad Username/Password entered to exit Ostrel: bob\r\n"),
              std::string::npos);
    EXPECT_EQ(Log().find("wrong"), std::string::npos);
    EXPECT_EQ(session.CheckExitCredentials("BOB", "pw1"), ExitCheck::kEnded);
    EXPECT_EQ(session.Commands().TakePending(), "shutdown");
    EXPECT_NE(Log().find("] User BOB unlocked Ostrel to exit.\r\n"), std::string::npos);
}

// Trace: five wrong passwords set a 1000 ms wait. During the wait, right and wrong tries both
// return kWaiting and are not checked. They are not reported (reports stay at 5) and do not
// lengthen the wait. After 1000 ms one more wrong try doubles the wait to 2000. After 2000 ms the
// right password ends the session and clears the wait.
TEST_F(LockSessionTest, TriesAfterFiveWrongPasswordsWaitAndAreNotChecked) {
    LockSession& session = NewSession();
    session.Startup();
    const auto reports = [this] {
        const auto sent = sender_.Sent();
        return std::count_if(sent.begin(), sent.end(), [](const auto& datagram) {
            return datagram.payload == "/se:Incorrect password entered";
        });
    };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(session.CheckExitCredentials("", "guess"), ExitCheck::kRefused);
    }
    EXPECT_EQ(session.RetryWaitMs(), 1000);
    // The right password too waits its turn, and tries made meanwhile do not lengthen the wait.
    EXPECT_EQ(session.CheckExitCredentials("", "secret"), ExitCheck::kWaiting);
    EXPECT_EQ(session.CheckExitCredentials("", "guess"), ExitCheck::kWaiting);
    EXPECT_EQ(reports(), 5);
    EXPECT_EQ(session.Commands().TakePending(), std::nullopt);
    clock_.Advance(1000);
    EXPECT_EQ(session.CheckExitCredentials("", "guess"), ExitCheck::kRefused);
    EXPECT_EQ(session.RetryWaitMs(), 2000);
    clock_.Advance(2000);
    EXPECT_EQ(session.CheckExitCredentials("", "secret"), ExitCheck::kEnded);
    EXPECT_EQ(session.RetryWaitMs(), 0);
    const std::string series = "Security Event: Repeated wrong passwords on the lock screen";
    const std::string log = Log();
    EXPECT_NE(log.find(series), std::string::npos) << log;
    // find and rfind agree only when the series line occurs once.
    EXPECT_EQ(log.find(series), log.rfind(series));  // once per series
}

// One way to end a session. expectedEnd lists the calls that must follow CloseMainForm.
struct EndCase {
    const char* name;
    SessionStart start;
    bool terminateWord;
    Calls expectedEnd;
};

// A plain end makes no call after CloseMainForm. killOnClose or the terminate word adds
// TerminateProcess. runOnce first starts the restart program, then terminates.
TEST_F(LockSessionTest, SessionEndReturnsToTheTrayOrEndsTheProcess) {
    const EndCase cases[] = {
        {"plain", {}, false, {}},
        {"killonclose", {.killOnClose = true}, false, {"TerminateProcess"}},
        {"terminate_word", {}, true, {"TerminateProcess"}},
        {"run_once", {.runOnce = true}, false, {"StartRestartProgram", "TerminateProcess"}},
    };
    for (const EndCase& c : cases) {
        parts_.calls.clear();
        LockSession& session = NewSession(c.start);
        session.Startup();
        if (c.terminateWord) session.SetTerminateAfterShutdown();
        parts_.calls.clear();
        session.Shutdown();
        const auto close = std::find(parts_.calls.begin(), parts_.calls.end(), "CloseMainForm");
        ASSERT_NE(close, parts_.calls.end()) << c.name;
        EXPECT_EQ(Calls(close + 1, parts_.calls.end()), c.expectedEnd) << c.name;
    }
}

TEST_F(LockSessionTest, NetworkIsSuspendedOncePerSession) {
    store_.Modify([](TOstrelSettings& s) { s.suspendNetwork = true; });
    LockSession& session = NewSession();
    session.Startup();
    // Applying settings again while suspended must not suspend a second time.
    session.OstrelSettingsApply();
    EXPECT_EQ(std::count(parts_.calls.begin(), parts_.calls.end(), "SetNetworkAccess false"), 1);
    EXPECT_TRUE(session.NetworkSuspended());
}

// The record holds what shutdown must restore: the autorun value found (7), the autoplay value and
// whether the network was suspended. It is written after HookSystemKeys.
TEST_F(LockSessionTest, LockedSessionIsRecordedUntilShutdown) {
    store_.Modify([](TOstrelSettings& s) { s.suspendNetwork = true; });
    parts_.globalAutoRun = 7;
    LockSession& session = NewSession();
    session.Startup();
    // Recorded once locked, with what the session's end restores.
    EXPECT_EQ(parts_.recordedSession, (LockedSessionRecord{7, 0, true}));
    const auto hook = std::find(parts_.calls.begin(), parts_.calls.end(), "HookSystemKeys");
    EXPECT_NE(std::find(hook, parts_.calls.end(), "RecordLockedSession"), parts_.calls.end());

    parts_.calls.clear();
    session.Shutdown();
    EXPECT_EQ(parts_.recordedSession, std::nullopt);
    // Dropped only once every measure is undone, before the form goes.
    const auto resumed =
        std::find(parts_.calls.begin(), parts_.calls.end(), "SetNetworkAccess true");
    const auto cleared = std::find(parts_.calls.begin(), parts_.calls.end(), "ClearLockedSession");
    const auto closed = std::find(parts_.calls.begin(), parts_.calls.end(), "CloseMainForm");
    // Clearing comes after the network has been resumed and before the form closes.
    EXPECT_LT(resumed, cleared);
    EXPECT_LT(cleared, closed);
}

// Ending a locked session without credentials keeps it for the next start. The record stays, no
// measure is undone, and the pending "shutdown" is dropped. Only the system keys are unhooked. A
// later Shutdown has nothing left to do.
TEST_F(LockSessionTest, EndWithoutCredentialsKeepsALockedSessionForTheNextStart) {
    store_.Modify([](TOstrelSettings& s) { s.suspendNetwork = true; });
    parts_.globalAutoRun = 7;
    LockSession& session = NewSession();
    session.Startup();
    parts_.calls.clear();
    session.Commands().Post("shutdown");
    EXPECT_TRUE(session.EndProcessKeepingLock());
    EXPECT_TRUE(session.Ended());
    EXPECT_EQ(parts_.recordedSession, (LockedSessionRecord{7, 0, true}));
    // Nothing undone, the next session restores it all; only the keys are let go before the
    // windows go with the process.
    EXPECT_EQ(Measures(), Calls{"UnhookSystemKeys"});
    EXPECT_FALSE(Called("ClearLockedSession"));
    EXPECT_FALSE(Called("CloseMainForm"));
    EXPECT_EQ(session.Commands().TakePending(), std::nullopt);
    EXPECT_NE(Log().find("] Ended while locked; the lock resumes at the next start\r\n"),
              std::string::npos);
    EXPECT_EQ(Log().find("Ostrel Shutdown"), std::string::npos);
    parts_.calls.clear();
    session.Shutdown();  // nothing ends the kept session afterwards
    EXPECT_TRUE(parts_.recordedSession.has_value());
    EXPECT_EQ(Measures(), Calls{});
}

// An unlocked session is not kept: EndProcessKeepingLock returns false and the session goes on.
// Once MarkLocked has run, it is kept again.
TEST_F(LockSessionTest, EndWithoutCredentialsEndsAnUnlockedSessionAsUsual) {
    LockSession& session = NewSession();
    session.Startup();
    session.MarkUnlocked();
    EXPECT_FALSE(session.EndProcessKeepingLock());
    EXPECT_FALSE(session.Ended());
    session.MarkLocked();  // the re-lock countdown ran out
    EXPECT_TRUE(session.EndProcessKeepingLock());
}

TEST_F(LockSessionTest, LockingAgainLogsOnlyWhenTheCountdownOrAPowerItemDoesIt) {
    struct Case {
        const char* name;
        // A pointer to the member function that re-locks, called through .* below.
        void (LockSession::*lock)();
        bool logged;
    };
    for (const Case& c : {Case{"menu item Lock Ostrel", &LockSession::LockAgain, false},
                          Case{"countdown or stand-by", &LockSession::MarkLocked, true}}) {
        SCOPED_TRACE(c.name);
        // Each case starts with no log file, so "Locked" can only come from this case's call.
        fs_.DeleteFile("/data/Logs/Dec-09-09.txt");
        LockSession& session = NewSession();
        session.Startup();
        session.MarkUnlocked();
        parts_.calls.clear();
        (session.*c.lock)();
        EXPECT_TRUE(session.Locked());
        // Both ways of re-locking make the same single call; they differ only in the log.
        EXPECT_EQ(parts_.calls, Calls{"ShowLockState true"});
        EXPECT_EQ(Log().find("Ostrel Locked") != std::string::npos, c.logged);
    }
}

struct FailingMeasureCase {
    const char* name;
    const char* failingCall;
    const char* reportedLine;
};

// Each case makes one measure's call fail with a reason. The call is still made. The log and the
// controller console get "<measure> could not be done: <reason>". Suspension is on and
// UseWinLockStartup is set, so the network and desktop-lock calls are part of start-up.
TEST_F(LockSessionTest, MeasureThatDoesNotTakeEffectIsReportedNotClaimed) {
    const FailingMeasureCase cases[] = {
        {"network", "SetNetworkAccess false",
         "Network access suspended could not be done: NetworkManager is not running"},
        {"panels", "HideTaskBar", "Taskbar hidden could not be done: no X display"},
        {"media", "SetDisableAutoPlaySetting 1",
         "New AutoRun parameters set could not be done: gsettings could not be started"},
        {"inhibitor", "SetSessionPolicies false",
         "Shut-down and power keys blocked could not be done: logind is not running"},
        {"session_lock", "LockWorkStation",
         "Desktop session locked could not be done: logind refused: no session"},
    };
    store_.Modify([](TOstrelSettings& s) {
        s.suspendNetwork = true;
        s.UseWinLockStartup = true;
    });
    for (const FailingMeasureCase& c : cases) {
        // The reason is the text after the first ": " of the expected line. For example, "Taskbar
        // hidden could not be done: no X display" gives "no X display", which the parts return as
        // the failure.
        const std::string reason =
            std::string(c.reportedLine).substr(std::string(c.reportedLine).find(": ") + 2);
        parts_.failingMeasures = {{c.failingCall, reason}};
        NewSession().Startup();
        EXPECT_TRUE(Called(c.failingCall)) << c.name;
        const std::string line = "] " + std::string(c.reportedLine) + "\r\n";
        EXPECT_NE(Log().find(line), std::string::npos) << c.name;
        EXPECT_NE(log_.ControllerConsoleText().find(line), std::string::npos) << c.name;
        const bool networkFailed = std::string(c.name) == "network";
        // The success line for the network appears only when its own call did not fail.
        EXPECT_EQ(Log().find("] Network access suspended\r\n") != std::string::npos, !networkFailed)
            << c.name;
        // Removes the log, so the next case's lines are checked alone.
        fs_.DeleteFile("/data/Logs/Dec-09-09.txt");
    }
}

// A refused suspension leaves NetworkSuspended false, shows no button change and records false. A
// later SetNetworkAccess(false) that works returns true, rewrites the record as its last call and
// shows the button. A failed resume returns false, and both the session and the record stay
// suspended.
TEST_F(LockSessionTest, RefusedSuspendLeavesTheNetworkButtonAndRecordAsTheyAre) {
    store_.Modify([](TOstrelSettings& s) { s.suspendNetwork = true; });
    parts_.failingMeasures = {{"SetNetworkAccess false", "NetworkManager refused: not allowed"}};
    LockSession& session = NewSession();
    session.Startup();
    EXPECT_FALSE(session.NetworkSuspended());
    EXPECT_FALSE(Called("ShowNetworkState true"));
    ASSERT_TRUE(parts_.recordedSession);
    EXPECT_FALSE(parts_.recordedSession->networkSuspended);

    // The button asks again; now it works and shows so.
    parts_.failingMeasures.clear();
    EXPECT_TRUE(session.SetNetworkAccess(false));
    EXPECT_EQ(parts_.calls.back(), "RecordLockedSession");
    EXPECT_TRUE(parts_.recordedSession->networkSuspended);
    EXPECT_TRUE(Called("ShowNetworkState true"));

    // A resume that fails keeps the button and the record saying suspended.
    parts_.failingMeasures = {{"SetNetworkAccess true", "NetworkManager is not running"}};
    EXPECT_FALSE(session.SetNetworkAccess(true));
    EXPECT_TRUE(session.NetworkSuspended());
    EXPECT_TRUE(parts_.recordedSession->networkSuspended);
    EXPECT_NE(Log().find("] Network access resumed could not be done: NetworkManager is not "
                         "running\r\n"),
              std::string::npos);
    EXPECT_EQ(Log().find("] Network access resumed\r\n"), std::string::npos);
}

// The autorun change fails, so the record holds no autorun value. Shutdown then restores only the
// autoplay value that was actually changed.
TEST_F(LockSessionTest, OnlyTheAutoRunValuesTheLockChangedAreRecordedAndRestored) {
    parts_.globalAutoRun = 145;
    parts_.disableAutoPlay = 0;
    parts_.failingMeasures = {{"SetGlobalAutoRunSetting 255", "gsettings failed: no schema"}};
    LockSession& session = NewSession();
    session.Startup();
    EXPECT_EQ(parts_.recordedSession, (LockedSessionRecord{std::nullopt, 0, false}));

    parts_.calls.clear();
    session.Shutdown();
    EXPECT_EQ(Measures(), (Calls{"ShowTaskBar", "SetSessionPolicies true", "UnhookSystemKeys",
                                 "SetDisableAutoPlaySetting 0"}));
}

// Start-up stops at the first-run question, whose dialog sets no password, so no session is
// recorded.
TEST_F(LockSessionTest, NothingIsRecordedWhenStartupStopsBeforeTheLock) {
    store_.Modify([](TOstrelSettings& s) { s.passwordHash.clear(); });
    NewSession().Startup();
    EXPECT_FALSE(Called("RecordLockedSession"));
}

// A record left by a lost session is used instead of the values found now, which are the lock's
// own. The network counts as already suspended: it is not suspended again and no button change is
// shown. The same values are recorded again, and shutdown restores 7 and 0 and resumes the
// network.
TEST_F(LockSessionTest, SessionAfterAnUnexpectedExitRestoresWhatTheLostOneFound) {
    // The lost session had set the lock's values and suspended the network (from its button:
    // suspendNetwork is off).
    parts_.lostSession = LockedSessionRecord{7, 0, true};
    parts_.globalAutoRun = 255;
    parts_.disableAutoPlay = 1;
    LockSession& session = NewSession();
    session.Startup();
    EXPECT_TRUE(session.NetworkSuspended());
    EXPECT_FALSE(Called("SetNetworkAccess false"));  // suspended once, by the lost session
    EXPECT_FALSE(Called("ShowNetworkState false"));
    EXPECT_EQ(parts_.recordedSession, (LockedSessionRecord{7, 0, true}));

    parts_.calls.clear();
    session.Shutdown();
    EXPECT_EQ(Measures(), (Calls{"ShowTaskBar", "SetSessionPolicies true", "UnhookSystemKeys",
                                 "SetGlobalAutoRunSetting 7", "SetDisableAutoPlaySetting 0",
                                 "SetNetworkAccess true"}));
}

TEST_F(LockSessionTest, WindowWatchersFollowTheSettings) {
    store_.Modify([](TOstrelSettings& s) {
        s.StopTaskMgr = true;
        s.TaskMgrScanTime = 750;
        s.autoHide = true;
    });
    NewSession().Startup();
    // StopTaskMgr with a scan time of 750 turns into the closer call carrying that interval.
    EXPECT_TRUE(Called("SetTaskManagerCloser true 750"));
    EXPECT_TRUE(Called("SetAutoMinimize true"));
}

// The picker runs only when PromptForAwayMsg is set and the start's noPrompt is not. In all three
// cases the away message starts as the default.
TEST_F(LockSessionTest, AwayPickerRunsAtStartupOnlyWhenAskedForAndNotSwitchedOff) {
    struct Case {
        bool prompt;
        bool noPrompt;
        bool picker;
    };
    for (const Case c :
         {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}}) {
        store_.Modify([&c](TOstrelSettings& s) {
            s.PromptForAwayMsg = c.prompt;
            s.DefaultAwayMessage = "Back soon";
        });
        parts_.calls.clear();
        LockSession& session = NewSession({.noPrompt = c.noPrompt});
        session.Startup();
        EXPECT_EQ(Called("CollectAwayMessage"), c.picker) << c.prompt << c.noPrompt;
        EXPECT_EQ(session.AwayMessage(), "Back soon");
    }
    // The prompting line comes from the one case that showed the picker; the controller console
    // keeps lines from earlier sessions.
    EXPECT_NE(log_.ControllerConsoleText().find("] Prompting for Away Message..\r\n"),
              std::string::npos);
}

TEST_F(LockSessionTest, EmptiedAwayMessageBecomesTheDefaultWhenSettingsApplyAgain) {
    LockSession& session = NewSession();
    session.Startup();
    session.SetAwayMessage("");
    session.OstrelSettingsApply();
    // An empty away message is replaced by the default when settings are applied again.
    EXPECT_EQ(session.AwayMessage(), store_.Get()->DefaultAwayMessage);
}

// With no messages the reader never opens. With messages it opens after the system keys are
// unhooked and before the form closes.
TEST_F(LockSessionTest, ShutdownShowsTheReaderBeforeTheLockGoesOnlyWithMessages) {
    for (const int count : {0, 2}) {
        parts_.messageCount = count;
        LockSession& session = NewSession();
        session.Startup();
        parts_.calls.clear();
        session.Shutdown();
        const auto at = [this](const std::string& call) {
            return std::find(parts_.calls.begin(), parts_.calls.end(), call) - parts_.calls.begin();
        };
        EXPECT_EQ(Called("ShowMessages"), count > 0);
        if (count > 0) {
            EXPECT_LT(at("UnhookSystemKeys"), at("ShowMessages"));
            EXPECT_LT(at("ShowMessages"), at("CloseMainForm"));
        }
    }
}

// Questions are not answered, so Shutdown stops at the reader in phase kMessagesShown. A terminate
// word may run there. A second Shutdown adds nothing and closing stays refused. When the reader
// closes, the session ends: the form closes once, then TerminateProcess follows from
// SetTerminateAfterShutdown. Closing the reader again does nothing.
TEST_F(LockSessionTest, EndWaitsForTheReaderAndEndsOnceItCloses) {
    parts_.messageCount = 1;
    answerQuestions_ = false;
    LockSession& session = NewSession();
    session.Startup();
    parts_.calls.clear();
    session.Shutdown();
    EXPECT_EQ(parts_.calls.back(), "ShowMessages");
    EXPECT_EQ(session.CurrentPhase(), LockSession::Phase::kMessagesShown);
    // A remote unlock and a "terminate" word while the reader is open.
    session.Commands().Post("terminate");
    EXPECT_EQ(session.NextCommand(), "terminate");
    session.SetTerminateAfterShutdown();
    session.Shutdown();
    EXPECT_EQ(parts_.calls.back(), "ShowMessages");
    EXPECT_FALSE(session.AllowClose());

    session.MessagesClosed();
    EXPECT_TRUE(session.Ended());
    EXPECT_EQ(std::count(parts_.calls.begin(), parts_.calls.end(), "CloseMainForm"), 1);
    EXPECT_EQ(parts_.calls.back(), "TerminateProcess");
    session.MessagesClosed();
    EXPECT_EQ(parts_.calls.back(), "TerminateProcess");
}

}  // namespace
}  // namespace ostrel
