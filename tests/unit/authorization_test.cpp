/*
 * Tests the authorization path: Authenticator checks a name and password against the account list,
 * and UnlockChecks runs the dialogs' own password and account checks. Authorizer decides whether
 * an action may run, and SecurityEventReporter sends refusals as datagrams to the master computer.
 * A scripted prompt stands in for the person, feeding typed answers through UnlockChecks so the
 * real checks decide. The fixture wires all of these to one AccountWorld, fake lock form and
 * recording sender. Each test then compares the grant or level with the console, log, datagram and
 * message-box output left behind.
 */
#include "core/common/authorization.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>

#include "core/common/modal_result.h"
#include "core/common/passwords.h"
#include "platform/fake/recording_datagram_sender.h"
#include "tests/support/account_world.h"
#include "tests/support/fake_lock_form.h"

namespace ostrel {
namespace {

using Lines = std::vector<std::string>;

// Plays the person at the dialogs: each OK goes through the dialogs' own checks.
class ScriptedPrompt : public UnlockPrompt {
public:
    explicit ScriptedPrompt(const UnlockChecks& checks) : checks_(checks) {}

    // Records the action, then types each password in masterTries through the real check and
    // returns kModalOk on the first one taken; later entries are never typed. With no tries or
    // none taken, it returns masterEnd, which may be any modal result.
    int AskMasterPassword(const std::string& action) override {
        actions.push_back(action);
        for (const std::string& password : masterTries) {
            if (checks_.TryMasterPassword(action, password)) return kModalOk;
        }
        return masterEnd;
    }
    AccountAnswer AskAccount(const std::string& action) override {
        actions.push_back(action);
        // A missing account answers Cancel with kPermissionNone, as a dialog closed without input
        // would.
        if (!account) return {kModalCancel, kPermissionNone};
        // The result, including the level, comes entirely from UnlockChecks, so logging and
        // reporting happen as in the real dialog.
        return checks_.TryAccount(action, account->first, account->second);
    }

    // Typed one after the other until one is taken; then the dialog ends with masterEnd.
    Lines masterTries;
    int masterEnd = kModalCancel;
    // Nothing: Cancel.
    std::optional<std::pair<std::string, std::string>> account;
    Lines actions;

private:
    // Held by reference, so the UnlockChecks passed in must outlive this prompt.
    const UnlockChecks& checks_;
};

class AuthorizationTest : public testing::Test {
protected:
    // Settings give a known master password and turn on bad-password logging, unlock logging and
    // event reporting, so every test sees these outputs unless it switches them off. MasterIP is
    // the address Events expects on every datagram.
    AuthorizationTest() {
        world_.Change([](TOstrelSettings& s) {
            s.passwordHash = HashPassword("master");
            s.LogBadPasswords = true;
            s.LogUserWhoUnlocked = true;
            s.reportSecurityEvents = true;
            s.MasterIP = "10.0.0.9";
        });
        world_.AddAccountOfEachLevel();
    }

    // The payloads sent to the master computer, without their "/se:".
    Lines Events() const {
        // Returns all datagrams sent since the fixture began, not just those of the latest call;
        // callers that need only new ones must slice.
        Lines events;
        for (const auto& datagram : sender_.Sent()) {
            EXPECT_EQ(datagram.address, "10.0.0.9");
            EXPECT_EQ(datagram.port, 8778);
            // The 4 drops the "/se:" prefix the existing comment names.
            events.push_back(datagram.payload.substr(4));
        }
        return events;
    }

    // Members are built in declaration order and the later ones take references to earlier ones,
    // so reordering these fields would hand out references to objects not yet constructed.
    AccountWorld world_;
    RecordingDatagramSender sender_;
    FakeLockForm lockForm_;
    SecurityEventReporter reporter_{world_.settings, world_.log, sender_};
    Authenticator authenticator_{world_.settings, world_.users, world_.log, lockForm_};
    GuessBackoff guesses_{world_.clock};
    UnlockChecks checks_{world_.settings, authenticator_, reporter_,
                         world_.log,      world_.dialogs, guesses_};
    ScriptedPrompt prompt_{checks_};
    Authorizer authorizer_{world_.settings, world_.log, reporter_,
                           world_.clock,    lockForm_,  prompt_};
};

struct AuthenticateCase {
    const char* user;
    const char* password;
    int level;
    Lines logLines;
};

// The name matches regardless of case, while the password is case-sensitive. An empty name with
// the administrator password authenticates as administrator, but an empty name with an empty
// password fails without any log line. CR and LF in a name reach the log as '?', so a name cannot
// start a new log line.
TEST_F(AuthorizationTest, AuthenticateGivesLevelOrFailureWithItsLogLine) {
    const AuthenticateCase cases[] = {
        {"alice", "alicepw", kPermissionUnlock, {"User alice authenticated with Unlock access"}},
        {"ALICE", "alicepw", kPermissionUnlock, {"User ALICE authenticated with Unlock access"}},
        {"", "secret", kPermissionAdmin, {"User administrator authenticated with Admin access"}},
        {"carl", "carlpw", kPermissionNone, {"User carl authenticated with None access"}},
        {"alice",
         "ALICEPW",
         kBadPassword,
         {"Authentication failed: User alice had a bad password"}},
        {"alice", "", kBadPassword, {"Authentication failed: User alice had a bad password"}},
        {"", "", kBadPassword, {}},
        {"bob", "x", kUserNotFound, {"Username bob not found!"}},
        {"bob\r\n[1:00:00 PM] forged",
         "x",
         kUserNotFound,
         {"Username bob??[1:00:00 PM] forged not found!"}},
    };
    for (const AuthenticateCase& c : cases) {
        SCOPED_TRACE(std::string(c.user) + "/" + c.password);
        // A fresh world per case keeps log lines and lock-form appends from one case out of the
        // next.
        AccountWorld world;
        world.Change([](TOstrelSettings& s) {
            s.LogBadPasswords = true;
            s.LogUserWhoUnlocked = true;
        });
        world.users.AddAccount("administrator", "secret", kPermissionAdmin);
        world.users.AddAccount("alice", "alicepw", kPermissionUnlock);
        world.users.AddAccount("carl", "carlpw", kPermissionNone);
        FakeLockForm lockForm;
        const Authenticator authenticator(world.settings, world.users, world.log, lockForm);
        EXPECT_EQ(authenticator.Authenticate(c.user, c.password), c.level);
        EXPECT_EQ(world.LogLines(), c.logLines);
        // Only an unknown user appends to the lock form; every other outcome leaves it untouched.
        EXPECT_EQ(lockForm.appended, c.level == kUserNotFound ? Lines{"-2"} : Lines{});
    }
}

// With both log switches off, success, a bad password and an unknown user all leave the log empty.
TEST_F(AuthorizationTest, AuthenticateLogsOnlyWhatTheSwitchesAsk) {
    world_.Change([](TOstrelSettings& s) {
        s.LogBadPasswords = false;
        s.LogUserWhoUnlocked = false;
    });
    EXPECT_EQ(authenticator_.Authenticate("alice", "alicepw"), kPermissionUnlock);
    EXPECT_EQ(authenticator_.Authenticate("alice", "no"), kBadPassword);
    EXPECT_EQ(authenticator_.Authenticate("bob", "no"), kUserNotFound);
    EXPECT_EQ(world_.LogLines(), Lines{});
}

TEST_F(AuthorizationTest, AuthenticateTracesEachStep) {
    // Debug traces come out as log lines starting with '*', one entry line per call and one
    // outcome line.
    world_.log.SetDebugSwitches(true, false);
    world_.Change([](TOstrelSettings& s) { s.LogBadPasswords = s.LogUserWhoUnlocked = false; });
    authenticator_.Authenticate("", "");
    authenticator_.Authenticate("alice", "no");
    authenticator_.Authenticate("alice", "alicepw");
    authenticator_.Authenticate("bob", "no");
    EXPECT_EQ(world_.LogLines(), (Lines{"*unMain.Authenticate", "*auth_badpass",
                                        "*unMain.Authenticate", "*auth_badpass (wrong password)",
                                        "*unMain.Authenticate", "*authenticating...authenticated",
                                        "*unMain.Authenticate", "*auth_usernotfound"}));
}

// An account that has a Permissions key but no password key is refused for both an empty and a
// non-empty password.
TEST_F(AuthorizationTest, AccountWithoutPasswordKeyNeverAuthenticates) {
    world_.files.SetFile("/prog/userlist.dat", "[dave]\r\nPermissions=2\r\n");
    const UserList users(world_.files, "/prog/userlist.dat");
    const Authenticator authenticator(world_.settings, users, world_.log, lockForm_);
    EXPECT_EQ(authenticator.Authenticate("dave", ""), kBadPassword);
    EXPECT_EQ(authenticator.Authenticate("dave", "nohash"), kBadPassword);
}

// The remote-control thread authenticates while the GUI thread changes settings and accounts.
TEST_F(AuthorizationTest, AuthenticateRunsBesideChangesOnTheGuiThread) {
    // Counts wrong results across the threads; three readers make 600 calls, all of which must
    // return kPermissionUnlock while the GUI thread toggles a log switch and adds 50 accounts.
    std::atomic<int> wrong{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 3; ++t) {
        readers.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                if (authenticator_.Authenticate("alice", "alicepw") != kPermissionUnlock) ++wrong;
            }
        });
    }
    for (int i = 0; i < 50; ++i) {
        world_.Change([i](TOstrelSettings& s) { s.LogUserWhoUnlocked = i % 2 == 0; });
        world_.users.AddAccount("user" + std::to_string(i), "pw", kPermissionUnlock);
    }
    for (std::thread& reader : readers) reader.join();
    EXPECT_EQ(wrong, 0);
}

// One call of Authorize and everything it leaves behind.
struct AuthorizeCase {
    const char* name;
    bool multiUser;
    LockFormStatus lockForm;
    Lines masterTries;
    int masterEnd;
    std::optional<std::pair<std::string, std::string>> account;
    int requiredLevel;
    bool granted;
    bool prompted;
    Lines console;
    Lines events;
    Lines logLines;
    int messageBoxes;
};

// Lets gtest print a failing parameter by its name instead of raw bytes.
void PrintTo(const AuthorizeCase& c, std::ostream* out) {
    *out << c.name;
}

// multiUser chooses the account dialog over the master-password dialog, and an unlocked lock form
// grants at once without asking. Each wrong master password adds one report, one log line and one
// message box. A master dialog ending with a result other than OK or Cancel is logged as a bad
// password. An account whose level is kPermissionNone counts as bad credentials, like an unknown
// user.
const AuthorizeCase kAuthorizeCases[] = {
    {"UnlockedLockFormGrantsAtOnce",
     true,
     LockFormStatus::kUnlocked,
     {},
     kModalCancel,
     std::nullopt,
     2,
     true,
     false,
     {"Authorize: Ostrel already unlocked"},
     {},
     {},
     0},
    {"MasterPasswordRight",
     false,
     LockFormStatus::kAbsent,
     {"master"},
     kModalCancel,
     std::nullopt,
     2,
     true,
     true,
     {},
     {},
     {},
     0},
    {"MasterPasswordWrongTwiceThenRight",
     false,
     LockFormStatus::kLocked,
     {"x", "Master", "master"},
     kModalCancel,
     std::nullopt,
     2,
     true,
     true,
     {},
     {"Incorrect password to change Options", "Incorrect password to change Options"},
     {"Security Event: Incorrect password to change Options",
      "Security Event: Incorrect password to change Options"},
     2},
    {"MasterPasswordCancelled",
     false,
     LockFormStatus::kAbsent,
     {"x"},
     kModalCancel,
     std::nullopt,
     2,
     false,
     true,
     {},
     {"Incorrect password to change Options"},
     {"Security Event: Incorrect password to change Options"},
     1},
    {"MasterPromptOtherResult",
     false,
     LockFormStatus::kAbsent,
     {},
     3,
     std::nullopt,
     2,
     false,
     true,
     {},
     {"Bad Password in Authorize routine (change Options)"},
     {"change Options: BAD PASSWORD",
      "Security Event: Bad Password in Authorize routine (change Options)"},
     0},
    {"AdminAccount",
     true,
     LockFormStatus::kLocked,
     {},
     kModalCancel,
     std::pair<std::string, std::string>{"administrator", "secret"},
     2,
     true,
     true,
     {"Admin"},
     {},
     {"User administrator authenticated with Admin access"},
     0},
    {"UnlockAccountTooLow",
     true,
     LockFormStatus::kAbsent,
     {},
     kModalCancel,
     std::pair<std::string, std::string>{"alice", "alicepw"},
     2,
     false,
     true,
     {"Unlock"},
     {"You don't have the proper credentials to change Options"},
     {"User alice authenticated with Unlock access",
      "Security Event: You don't have the proper credentials to change Options"},
     0},
    {"UnlockAccountEnough",
     true,
     LockFormStatus::kAbsent,
     {},
     kModalCancel,
     std::pair<std::string, std::string>{"alice", "alicepw"},
     1,
     true,
     true,
     {"Unlock"},
     {},
     {"User alice authenticated with Unlock access"},
     0},
    {"DisabledAccountIsBadCredentials",
     true,
     LockFormStatus::kAbsent,
     {},
     kModalCancel,
     std::pair<std::string, std::string>{"carl", "carlpw"},
     1,
     false,
     true,
     {},
     {"Incorrect password to change Options",
      "Bad User/Password in Authorize routine (change Options)"},
     {"User carl authenticated with None access",
      "Security Event: Incorrect password to change Options", "change Options: BAD USER/PASSWORD",
      "Security Event: Bad User/Password in Authorize routine (change Options)"},
     0},
    {"UnknownUser",
     true,
     LockFormStatus::kAbsent,
     {},
     kModalCancel,
     std::pair<std::string, std::string>{"bob", "x"},
     1,
     false,
     true,
     {},
     {"Incorrect password to change Options",
      "Bad User/Password in Authorize routine (change Options)"},
     {"Username bob not found!", "Security Event: Incorrect password to change Options",
      "change Options: BAD USER/PASSWORD",
      "Security Event: Bad User/Password in Authorize routine (change Options)"},
     0},
    {"AccountCancelled",
     true,
     LockFormStatus::kAbsent,
     {},
     kModalCancel,
     std::nullopt,
     1,
     false,
     true,
     {"Modal Result: Cancel"},
     {},
     {},
     0},
};

class AuthorizeTableTest : public AuthorizationTest,
                           public testing::WithParamInterface<AuthorizeCase> {};

TEST_P(AuthorizeTableTest, DecidesAndReports) {
    const AuthorizeCase& c = GetParam();
    // Settings, lock-form state and scripted answers are all set before the single Authorize call,
    // because the prompt reads them only when asked.
    world_.Change([&](TOstrelSettings& s) { s.multiUser = c.multiUser; });
    lockForm_.status = c.lockForm;
    prompt_.masterTries = c.masterTries;
    prompt_.masterEnd = c.masterEnd;
    prompt_.account = c.account;

    EXPECT_EQ(authorizer_.Authorize("change Options", c.requiredLevel), c.granted);
    EXPECT_EQ(prompt_.actions, c.prompted ? Lines{"change Options"} : Lines{});
    // The lock form's button is released once whenever a lock form exists, whether locked or
    // unlocked, and never when absent.
    EXPECT_EQ(lockForm_.buttonReleases, c.lockForm == LockFormStatus::kAbsent ? 0 : 1);
    EXPECT_EQ(world_.ConsoleLines(), c.console);
    EXPECT_EQ(Events(), c.events);
    EXPECT_EQ(world_.LogLines(), c.logLines);
    // Each rejected master password must show this exact error box; the count comes from the case.
    const MessageBoxRequest incorrect{"Incorrect password..", "Error", MessageIcon::kError,
                                      MessageButtons::kOk, true};
    EXPECT_EQ(world_.dialogs.boxes, std::vector<MessageBoxRequest>(c.messageBoxes, incorrect));
}

// Uses each case's name as the test name, so names must be unique and valid identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, AuthorizeTableTest, testing::ValuesIn(kAuthorizeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With logging and reporting off, an unknown user is still refused, but nothing is logged or sent.
TEST_F(AuthorizationTest, RefusalsGoNowhereWhenLoggingAndReportingAreOff) {
    world_.Change([](TOstrelSettings& s) {
        s.multiUser = true;
        s.LogBadPasswords = false;
        s.LogUserWhoUnlocked = false;
        s.reportSecurityEvents = false;
    });
    prompt_.account = {"bob", "x"};
    EXPECT_FALSE(authorizer_.Authorize("change Options", 1));
    EXPECT_EQ(world_.LogLines(), Lines{});
    EXPECT_EQ(Events(), Lines{});
}

TEST_F(AuthorizationTest, TracesTheTickCountAndTheDialog) {
    world_.log.SetDebugSwitches(true, false);
    // The trace prints the clock's tick count directly before "Authorize:", with no separator.
    world_.clock.Advance(54245250);
    world_.Change([](TOstrelSettings& s) { s.LogBadPasswords = false; });
    EXPECT_FALSE(authorizer_.Authorize("view Logs", 2));
    EXPECT_EQ(world_.LogLines(), (Lines{"*54245250Authorize: view Logs", "*frmUnlock.Create",
                                        "*Modal Result: cancel"}));
}

// UserViewLogs lowers view Logs to kPermissionUnlock, so alice is granted; change layouts keeps
// its higher level and she is refused. Both calls prompt with the action's own text.
TEST_F(AuthorizationTest, ActionsTakeTheirTextAndLevelFromTheSettings) {
    world_.Change([](TOstrelSettings& s) {
        s.multiUser = true;
        s.UserViewLogs = true;
    });
    prompt_.account = {"alice", "alicepw"};
    EXPECT_TRUE(authorizer_.Authorize(AuthAction::kViewLogs));
    EXPECT_FALSE(authorizer_.Authorize(AuthAction::kChangeLayouts));
    EXPECT_EQ(prompt_.actions, (Lines{"view Logs", "change layouts"}));
}

// A freed action is granted without prompting and without releasing the locked form's button. The
// UserAccessHelp switch does not free change console mode, which still prompts.
TEST_F(AuthorizationTest, ActionFreedByItsSwitchAsksNothing) {
    world_.Change([](TOstrelSettings& s) { s.UserAccessHelp = true; });
    lockForm_.status = LockFormStatus::kLocked;
    EXPECT_TRUE(authorizer_.Authorize(AuthAction::kViewHelpFile));
    EXPECT_EQ(prompt_.actions, Lines{});
    EXPECT_EQ(lockForm_.buttonReleases, 0);
    EXPECT_FALSE(authorizer_.Authorize(AuthAction::kChangeConsoleMode));
    EXPECT_EQ(prompt_.actions, Lines{"change console mode"});
}

struct ReportCase {
    const char* name;
    LockFormStatus lockForm;
    bool userAccessHelp;
    Lines masterTries;
    bool granted;
    Lines events;
};

TEST_F(AuthorizationTest, RefusalIsReportedAfterTheChecksOwnReports) {
    const ReportCase cases[] = {
        {"Granted", LockFormStatus::kLocked, false, {"master"}, true, {}},
        {"Cancelled",
         LockFormStatus::kLocked,
         false,
         {},
         false,
         {"Bad credentials to view help file."}},
        {"WrongThenCancelled",
         LockFormStatus::kLocked,
         false,
         {"guess"},
         false,
         {"Incorrect password to view help file", "Bad credentials to view help file."}},
        {"UnlockedForm", LockFormStatus::kUnlocked, false, {}, true, {}},
        {"FreedBySwitch", LockFormStatus::kLocked, true, {}, true, {}},
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Events accumulates across cases, so only datagrams sent after this index belong to the
        // current case.
        const std::size_t before = Events().size();
        world_.Change([&c](TOstrelSettings& s) { s.UserAccessHelp = c.userAccessHelp; });
        lockForm_.status = c.lockForm;
        prompt_.masterTries = c.masterTries;
        // A refusal sends the given refusal text after any report the check itself made. For
        // example, one wrong guess followed by cancel sends the incorrect-password event, then
        // kHelpFileRefused's message. Grants, including an unlocked form or a freeing switch, send
        // nothing.
        EXPECT_EQ(authorizer_.AuthorizeOrReport(AuthAction::kViewHelpFile, kHelpFileRefused),
                  c.granted);
        const Lines events = Events();
        EXPECT_EQ(Lines(events.begin() + static_cast<std::ptrdiff_t>(before), events.end()),
                  c.events);
    }
}

TEST(UnlockPromptText, NamesTheAction) {
    // The prompt prefixes "Enter password to " and keeps the action text as given, "&&" included.
    EXPECT_EQ(UnlockPromptText("unlock && exit Ostrel"), "Enter password to unlock && exit Ostrel");
}

}  // namespace
}  // namespace ostrel
