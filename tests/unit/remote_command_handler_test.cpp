/*
 * Drives RemoteCommandHandler with HTTP request text and checks each path's raw reply, its daily
 * log lines and the calls it makes on a recording workstation. The fixture wires the handler to an
 * AccountWorld, which holds settings, users, log, files and clock, plus fakes for folder listings,
 * system info, the lock form, the last remote user and the pending message. Get parses one request
 * line with HttpRequestReader and passes the request and a source address to Serve. A
 * parameterized table covers each command, both accepted and refused. Further tests cover address
 * filtering, guess back-off, the status report, layouts, logs, log-line cleaning, status 500 and
 * the standalone parsing helpers.
 */
#include "core/workstation/remote/remote_command_handler.h"

#include <gtest/gtest.h>

#include "core/common/guess_backoff.h"
#include "core/common/passwords.h"
#include "core/common/permissions.h"
#include "platform/fake/fake_folder_listing.h"
#include "platform/fake/fake_system_info.h"
#include "platform/fake/recording_remote_workstation.h"
#include "tests/support/account_world.h"
#include "tests/support/fake_lock_form.h"

namespace ostrel {
namespace {

// Fixed header block that follows every status line; the blank line at its end separates it from
// the body.
constexpr const char* kHeaders =
    "Content-Type: text/html\r\nConnection: close\r\nServer: Ostrel3\r\n\r\n";
// Empty user name with the master password the fixture hashes; the paths below accept it for
// admin-only commands such as /halt.
constexpr const char* kAdmin = "s_username=&s_password=secret";

// The reply the server writes: the status line with R's first line, the headers, one body line
// per send.
std::string Reply(const std::string& statusText, const std::vector<std::string>& bodies = {}) {
    // Every reply built here has status code 200; the one test of 500 replies writes them out by
    // hand.
    std::string reply = "HTTP/1.1 200 " + statusText + "\r\n" + kHeaders;
    for (const std::string& body : bodies) {
        // Each body is wrapped in its own small HTML page ending in CRLF. With no bodies, the
        // reply ends right after the headers' blank line, as refusals without a body do.
        reply += "<HTML><BODY><B>200 " + body + "</B></BODY></HTML>\r\n";
    }
    return reply;
}

class RemoteCommandHandlerTest : public testing::Test {
protected:
    RemoteCommandHandlerTest() {
        world_.Change([](TOstrelSettings& s) {
            s.passwordHash = HashPassword("secret");
            s.MasterIP = "10.0.0.1";
            s.LogBadPasswords = true;
            s.LogUserWhoUnlocked = false;
            s.LayoutFile = "/prog/layouts/slf/midnight.slf";
        });
        // Adds the accounts the cases log in with, among them alice and carl.
        world_.AddAccountOfEachLevel();
        system_.programFolder = AccountWorld::kProgramFolder;
        system_.hostName = "desk7";
        system_.workgroup = "WORKGROUP";
    }

    std::string Get(const std::string& uri, const std::string& address = "127.0.0.1",
                    const std::string& method = "GET") {
        HttpRequestReader reader;
        EXPECT_EQ(reader.Feed(method + " " + uri + " HTTP/1.1\r\nHost: x\r\n\r\n"),
                  HttpRequestReader::State::kComplete);
        // Serve returns the whole raw reply, with status line, headers and bodies, and the tests
        // compare it byte for byte.
        return commands_.Serve(reader.Request(), address);
    }
    std::vector<std::string> Calls() const { return workstation_.Calls(); }

    AccountWorld world_;
    FakeLockForm lockForm_;
    Authenticator authenticator_{world_.settings, world_.users, world_.log, lockForm_};
    FakeFolderListing folders_;
    FakeSystemInfo system_;
    RecordingRemoteWorkstation workstation_;
    LastRemoteUser lastRemoteUser_;
    PendingRemoteMessage pendingMessage_;
    RemoteCommandHandler commands_{
        {world_.settings, authenticator_, world_.log, world_.files, folders_, world_.clock, system_,
         workstation_, lastRemoteUser_, pendingMessage_},
        {"10.0.0.5", "00-11-22-33-44-55", "ann", "3.0.0.0", false}};
};

// Omitted log and calls default to empty, so a short case also asserts that nothing was logged and
// nothing was done.
struct PathCase {
    std::string uri;
    std::string reply;
    std::vector<std::string> log;
    std::vector<std::string> calls;
};

class RemotePathTest : public RemoteCommandHandlerTest,
                       public testing::WithParamInterface<PathCase> {};

// gtest builds a fresh fixture for each parameter, so the log and the call record start empty for
// every case.
TEST_P(RemotePathTest, RepliesLogsAndActs) {
    const PathCase& c = GetParam();
    EXPECT_EQ(Get(c.uri), c.reply);
    EXPECT_EQ(world_.LogLines(), c.log);
    EXPECT_EQ(Calls(), c.calls);
}

const std::string kA = std::string("?") + kAdmin;
// carl's password is right but his account lacks the rights, so these requests show each path's
// refusal rather than a password failure.
const std::string kRefused = "?s_username=carl&s_password=carlpw";

// Refusals differ per path: some carry the refusal only in the status line, others also echo it as
// a body, and most log an Unsuccessful line naming the address. A successful /halt logs nothing.
// /unlock with the lock screen down adds a second body, unlocking, and calls nothing. The /halt
// inside a message body stays message text. Unknown paths such as /readlog and /lock/halt get a
// bare OK, while /nothing shows the login failures themselves: unknown user, wrong password, or no
// access for carl.
INSTANTIATE_TEST_SUITE_P(
    Paths, RemotePathTest,
    testing::Values(
        PathCase{"/query" + kRefused,
                 Reply("unauthenticated,  you are not admin"),
                 {"Unsuccessful remote Query by 127.0.0.1"}},
        PathCase{"/listlayouts" + kRefused,
                 Reply("unauthenticated"),
                 {"Unsuccessful remote layout query by 127.0.0.1"}},
        PathCase{"/listlogs" + kRefused,
                 Reply("unauthenticated"),
                 {"Unsuccessful remote request for Log File by 127.0.0.1"}},
        PathCase{"/getlog" + kRefused,
                 Reply("unauthenticated"),
                 {"Unsuccessful remote request for Log File by 127.0.0.1"}},
        PathCase{"/lock" + kA + "&s_layout=/x/none.slf",
                 Reply("locked", {"locked"}),
                 {"Locked by remote address 127.0.0.1", "Layout requested : /x/none.slf"},
                 {"StartLock"}},
        PathCase{"/lock" + kRefused,
                 Reply("cant lock, not authenticated"),
                 {"Unsuccessful remote lock by remote address 127.0.0.1"}},
        PathCase{"/changelayout" + kRefused + "&s_layout=a.slf",
                 Reply("cant lock, not authenticated", {"cant lock, not authenticated"}),
                 {"Unsuccessful/unauthenticated remote attempt to change layout by address "
                  "127.0.0.1",
                  "layout requested : a.slf"}},
        PathCase{"/viewupdatescript" + kA,
                 Reply("The file /prog/update.sh does not exist.",
                       {"The file /prog/update.sh does not exist."}),
                 {"Update script viewed by 127.0.0.1"}},
        PathCase{
            "/viewupdatescript" + kRefused,
            Reply("cant view script, not authenticated", {"cant view script, not authenticated"}),
            {"Unsuccessful/unauthenticated remote attempt to view update script file by "
             "address 127.0.0.1"}},
        PathCase{"/runupdatescript" + kA,
                 Reply("OK"),
                 {"Update Script run by remote address 127.0.0.1"}},
        PathCase{"/runupdatescript" + kRefused,
                 Reply("cant run update script, not authenticated",
                       {"cant run update script, not authenticated"}),
                 {"Unsuccessful/unauthenticated remote attempt to run update script by address "
                  "127.0.0.1"}},
        PathCase{"/update" + kA,
                 Reply("Update initiated", {"Update initiated"}),
                 {"Update by remote address 127.0.0.1"}},
        PathCase{"/update" + kRefused,
                 Reply("cant update, not authenticated"),
                 {"Unsuccessful update attempt by remote address 127.0.0.1"}},
        PathCase{"/halt" + kA, Reply("OK, halting.", {"OK, halting."}), {}, {"Terminate"}},
        PathCase{"/halt" + kRefused,
                 Reply("cant halt, not authenticated", {"cant halt, not authenticated"}),
                 {"Unsuccessful halt attempt by address 127.0.0.1"}},
        PathCase{"/getuserlist" + kRefused,
                 Reply("cant fetch user list, not authenticated",
                       {"cant fetch user list, not authenticated"}),
                 {"Unsuccessful user list fetch by address 127.0.0.1"}},
        PathCase{"/unlock?s_username=alice&s_password=alicepw",
                 Reply("Shutting down...", {"Shutting down...", "unlocking"}),
                 {"Shutdown by remote address 127.0.0.1"}},
        PathCase{"/unlock?s_username=&s_password=",
                 Reply("cant Shutdown, not authenticated", {"cant Shutdown, not authenticated"}),
                 {"Unsuccessful Shutdown attempt by remote address 127.0.0.1"}},
        PathCase{"/standby" + kA,
                 Reply("Standing by..", {"Standing by.."}),
                 {"Standby by remote address 127.0.0.1", "System going into Stand By"},
                 {"StandBy"}},
        PathCase{"/standby" + kRefused,
                 Reply("Cant Standby, not authenticated", {"Cant Standby, not authenticated"}),
                 {"Unsuccessful Standby attempt by remote address 127.0.0.1"}},
        PathCase{"/hibernate" + kA,
                 Reply("Hibernating...", {"Hibernating..."}),
                 {"Hibernbate by remote address 127.0.0.1", "System going into Hibernate"},
                 {"Hibernate"}},
        PathCase{
            "/hibernate" + kRefused,
            Reply("Cant Hibernbate, not authenticated", {"Cant Hibernbate, not authenticated"}),
            {"Unsuccessful Hibernbate attempt by remote address 127.0.0.1"}},
        PathCase{"/remotemessage" + kA + "&mfrom=Bob&msubject=Hi&mbody=See /halt now",
                 Reply("leaving msg...", {"leaving msg..."}),
                 {"Message from remote address 127.0.0.1"},
                 {"ShowBalloon Message from Bob|RE: Hi\r\n\r\nSee /halt now"}},
        PathCase{"/remotemessage" + kRefused,
                 Reply("Cant message, not authenticated", {"Cant message, not authenticated"}),
                 {"Unsuccessful message attempt by remote address 127.0.0.1"}},
        PathCase{"/shutdowncomp" + kA + "&params=flags=-s -t 30",
                 Reply("Shutting down computer", {"Shutting down computer"}),
                 {"Computer shutdown by remote address 127.0.0.1"},
                 {"ShutdownComputer 1", "Terminate"}},
        PathCase{"/shutdowncomp" + kA + "&params=flags=-f",
                 Reply("Remote shutdown failed because command could not execute.",
                       {"Remote shutdown failed because command could not execute."}),
                 {"Computer shutdown by remote address 127.0.0.1",
                  "Remote shutdown failed because command could not execute."}},
        PathCase{"/shutdowncomp" + kRefused,
                 Reply("cant shut down computer, not authenticated",
                       {"cant shut down computer, not authenticated"}),
                 {"Unsuccessful computer shutdown attempt by remote address 127.0.0.1"}},
        PathCase{"/readlog" + kA, Reply("OK")}, PathCase{"/lock/halt" + kA, Reply("OK")},
        PathCase{
            "/lock?s_username=nobody&s_password=x",
            Reply("cant lock, not authenticated"),
            {"Username nobody not found!", "Unsuccessful remote lock by remote address 127.0.0.1"}},
        PathCase{"/nothing?s_username=nobody&s_password=x",
                 Reply("user not found"),
                 {"Username nobody not found!"}},
        PathCase{"/nothing?s_username=alice&s_password=bad",
                 Reply("incorrect password"),
                 {"Authentication failed: User alice had a bad password"}},
        PathCase{"/nothing" + kRefused, Reply("no access")}));

TEST_F(RemoteCommandHandlerTest, RejectedAddressGetsTheBareStatusLine) {
    EXPECT_EQ(Get("/halt" + kA, "192.168.1.20"), Reply("OK"));
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(lastRemoteUser_.Get(), "");
    world_.Change([](TOstrelSettings& s) {
        s.allowRemoteUnlocking = true;
        s.AllowedRemoteIPs = "192.168.1.*\r\n192.168.0.22*";
    });
    EXPECT_EQ(Get("/halt" + kA, "192.168.1.20"), Reply("OK, halting.", {"OK, halting."}));
    EXPECT_EQ(Get("/halt" + kA, "10.0.0.1"), Reply("OK, halting.", {"OK, halting."}));
}

TEST_F(RemoteCommandHandlerTest, CredentialFailuresMakeTheirAddressWait) {
    const std::string wrong = "/query?s_username=&s_password=guess";
    const std::string refusal = Get(wrong, "10.0.0.1");
    for (int i = 1; i < 7; ++i) EXPECT_EQ(Get(wrong, "10.0.0.1"), refusal);
    Get("/query?s_username=nobody&s_password=x", "10.0.0.1");  // an unknown user fails too
    EXPECT_EQ(commands_.RetryWaitMs("10.0.0.1"), 8000);
    EXPECT_EQ(commands_.RetryWaitMs("127.0.0.1"), 0);
    const std::vector<std::string> lines = world_.LogLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "Repeated credential failures from 10.0.0.1: its further requests wait"),
              1);
    // Refused for its level, not its password: no failure.
    Get("/query?s_username=carl&s_password=carlpw", "10.0.0.1");
    // A correct password ends the address's series, so its wait drops back to zero even though
    // carl is still refused.
    EXPECT_EQ(commands_.RetryWaitMs("10.0.0.1"), 0);
}

// The lock page form keeps its own failure count, separate from every address.
TEST_F(RemoteCommandHandlerTest, TheLockPagesFormCountsApartFromEveryAddress) {
    workstation_.lockScreenUp = true;
    const auto form = [this](const std::string& password) {
        return commands_.ServeLockPageForm(
            LockPageFormRequest("/unlock", "s_username=&s_password=" + password));
    };
    // Another local user guessing over the network from 127.0.0.1 does not delay the form.
    for (int i = 0; i < 8; ++i) Get("/unlock?s_username=&s_password=guess");
    EXPECT_GT(commands_.RetryWaitMs("127.0.0.1"), 0);
    EXPECT_EQ(commands_.LockPageFormWaitMs(), 0);
    // With the lock screen up, the right password through the form posts a shutdown command to the
    // lock form.
    form("secret");
    EXPECT_EQ(Calls().back(), "PostLockCommand shutdown");
    // The form's own wrong passwords make it wait, as the lock screen's box does, and no address.
    world_.clock.Advance(60'000);
    Get("/query?s_username=&s_password=secret");  // 127.0.0.1's series ends
    for (int i = 0; i < 6; ++i) form("guess");
    EXPECT_GT(commands_.LockPageFormWaitMs(), 0);
    EXPECT_EQ(commands_.RetryWaitMs("127.0.0.1"), 0);
    const std::vector<std::string> lines = world_.LogLines();
    // The guessing notice is written once for the whole run of form failures.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string(kLockGuessingText)), 1);
}

// The clock at 7,200,500 ms gives an uptime of 7200 s. With the lock started at 3,600,000, the
// lock time is 3,600,500 / 1000 = 3600. Idle time 61,999 ms truncates to 61. Fields are joined by
// lone CRs, the layout shows only its file name, and the status line carries the report's first
// field.
TEST_F(RemoteCommandHandlerTest, QueryReportsTheStatus) {
    world_.clock.Advance(7'200'500);
    workstation_.lockStartTick = 3'600'000;
    workstation_.lockScreenUp = true;
    workstation_.idleMs = 61'999;
    const std::string report =
        "<computername>desk7</computername>\r<internalip>10.0.0.5</internalip>\r"
        "<mac>00-11-22-33-44-55</mac>\r<group>WORKGROUP</group>\r<status>Locked</status>\r"
        "<idletime>61</idletime>\r<uptime>7200</uptime>\r<currentuser>ann</currentuser>\r"
        "<ostrelversion>3.0.0.0</ostrelversion>\r<comments>comment</comments>\r"
        "<masterip>10.0.0.1</masterip>\r<layout>midnight.slf</layout>\r<rdp>0</rdp>\r"
        "<locktime>3600</locktime>";
    EXPECT_EQ(Get("/query" + kA), Reply("<computername>desk7</computername>", {report}));
    // A shutdown in progress turns Locked into Unlocking.
    world_.settings.SetShutdownInProgress(true);
    EXPECT_NE(Get("/query" + kA).find("<status>Unlocking</status>"), std::string::npos);
    // HEAD gets the same status line and headers but no body.
    EXPECT_EQ(Get("/query" + kA, "127.0.0.1", "HEAD"), Reply("<computername>desk7</computername>"));
}

// Lock time counts from the lock start tick, which this test never sets, so it equals the uptime:
// 90,000 ms gives 90 for both.
TEST_F(RemoteCommandHandlerTest, NeverLockedReportsLockTimeAsUptime) {
    world_.clock.Advance(90'000);
    EXPECT_NE(Get("/query" + kA).find("<uptime>90</uptime>\r"), std::string::npos);
    EXPECT_NE(Get("/query" + kA).find("<locktime>90</locktime>"), std::string::npos);
}

// While locked, unlock requests go to the lock form as posted commands: the right password posts
// shutdown and a wrong one posts badpass. The last remote user is alice.
TEST_F(RemoteCommandHandlerTest, UnlockWhileLocked) {
    workstation_.lockScreenUp = true;
    Get("/unlock?s_username=alice&s_password=alicepw");
    Get("/unlock?s_username=alice&s_password=wrong");
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"PostLockCommand shutdown", "PostLockCommand badpass"}));
    EXPECT_EQ(lastRemoteUser_.Get(), "alice");
}

TEST_F(RemoteCommandHandlerTest, OnlyAdminUnlocksWhenTheMasterIsThisComputer) {
    world_.Change([](TOstrelSettings& s) {
        s.OnlyAdminCanUnlockMaster = true;
        s.MasterIP = "10.0.0.5";
    });
    EXPECT_EQ(Get("/unlock?s_username=alice&s_password=alicepw"),
              Reply("cant Shutdown, not authenticated", {"cant Shutdown, not authenticated"}));
    world_.Change([](TOstrelSettings& s) { s.MasterIP = "10.0.0.1"; });
    EXPECT_EQ(Get("/unlock?s_username=alice&s_password=alicepw"),
              Reply("Shutting down...", {"Shutting down...", "unlocking"}));
}

// In multi-user mode the master password under a user name is refused; alice's own password is
// alicepw.
TEST_F(RemoteCommandHandlerTest, MultiUserIgnoresTheMasterPassword) {
    world_.Change([](TOstrelSettings& s) { s.multiUser = true; });
    EXPECT_EQ(Get("/update?s_username=alice&s_password=secret"),
              Reply("cant update, not authenticated"));
}

// While locked, the message is parked for the lock form with the email included, and a post tells
// the form about it; no balloon is raised.
TEST_F(RemoteCommandHandlerTest, RemoteMessageWhileLockedGoesToTheLockForm) {
    workstation_.lockScreenUp = true;
    Get("/remotemessage" + kA + "&mfrom=Bob&msubject=Hi&mbody=text&memail=b@x");
    EXPECT_EQ(Calls(), std::vector<std::string>{"PostLockCommand remotemessage"});
    EXPECT_EQ(pendingMessage_.Take(), (RemoteMessageTexts{"Bob", "Hi", "text", "b@x"}));
}

// The layout value is URL-decoded, so %2F becomes /, and it is taken only when that file exists. A
// missing file leaves the setting unchanged.
TEST_F(RemoteCommandHandlerTest, LockTakesAnExistingLayout) {
    world_.files.AddDirectories("/prog/layouts/slf");
    world_.files.SetFile("/prog/layouts/slf/blue.slf", "");
    Get("/lock" + kA + "&s_layout=%2Fprog%2Flayouts%2Fslf%2Fblue.slf");
    EXPECT_EQ(world_.settings.Get()->LayoutFile, "/prog/layouts/slf/blue.slf");
    Get("/changelayout" + kA + "&s_layout=/prog/missing.slf");
    EXPECT_EQ(world_.settings.Get()->LayoutFile, "/prog/layouts/slf/blue.slf");
}

TEST_F(RemoteCommandHandlerTest, LayoutList) {
    world_.files.AddDirectories("/prog/layouts/slf");
    world_.files.AddDirectories("/prog/layouts/html/sub.htm");
    for (const char* name : {"b.SLF", "a.slf", "notes.txt"}) {
        world_.files.SetFile(std::string("/prog/layouts/slf/") + name, "");
    }
    for (const char* name : {"page.htm", "page.html", "page.htmlx", "x.php"}) {
        world_.files.SetFile(std::string("/prog/layouts/html/") + name, "");
    }
    folders_.folders["/prog/layouts/slf"] = {"notes.txt", "b.SLF", "a.slf"};
    folders_.folders["/prog/layouts/html"] = {"sub.htm", "page.htmlx", "page.html", "page.htm",
                                              "x.php"};
    EXPECT_EQ(commands_.LayoutList(),
              "<layoutlist>/prog/layouts/slf/a.slf\r\n/prog/layouts/slf/b.SLF\r\n"
              "/prog/layouts/html/page.htm\r\n/prog/layouts/html/page.html\r\n"
              "/prog/layouts/html/x.php\r\n</layoutlist>");
    // With the slf folder gone, the listing warns once through the workstation instead of failing,
    // and the empty html folder still yields its own path twice.
    folders_.folders.erase("/prog/layouts/slf");
    folders_.folders["/prog/layouts/html"] = {};
    EXPECT_EQ(commands_.LayoutList(),
              "<layoutlist>/prog/layouts/html/\r\n/prog/layouts/html/\r\n</layoutlist>");
    EXPECT_EQ(Calls(),
              std::vector<std::string>{"ShowWarning Error occurred by trying to change directory"});
}

TEST_F(RemoteCommandHandlerTest, LogsOfAMonthAndOfADay) {
    world_.files.AddDirectories("/data/Logs");
    world_.files.SetFile("/data/Logs/Feb-02-08.txt", "[1:00:00 AM] one\nsecond\r\nthird");
    world_.files.SetFile("/data/Logs/Feb-29-08.txt", "");
    world_.files.SetFile("/data/Logs/Mar-01-08.txt", "");
    // The summary lists the days of the given date's month that have a file, each followed by a
    // comma: 2/15/2008 gives 2 and 29, and the March file stays out.
    EXPECT_EQ(commands_.LogMonthSummary("2/15/2008"), "<loglist>2,29,</loglist>");
    EXPECT_EQ(commands_.LogMonthSummary("4/1/2008"), "<loglist></loglist>");
    // Every line of a day's text, the last included, ends in CRLF, whatever ending it had in the
    // file.
    EXPECT_EQ(commands_.LogFileText("2/2/2008"), "[1:00:00 AM] one\r\nsecond\r\nthird\r\n");
    EXPECT_EQ(commands_.LogFileText("2/3/2008"), "No log file for 2/3/2008");
    // The reply body adds a CRLF after the summary, while the status line shows the summary
    // without it.
    EXPECT_EQ(Get("/listlogs" + kA + "&date=4/1/2008"),
              Reply("<loglist></loglist>", {"<loglist></loglist>\r\n"}));
    // The summary's line end stays in its log line, so an empty line follows it.
    EXPECT_TRUE(world_.files.ReadFile(AccountWorld::kDailyLog)
                    ->ends_with("] Listlogs returning : <loglist></loglist>\r\n\r\n"));
}

// The name s_password matches in any case. Seven asterisks replace its value up to the next & or
// space, or to the end of the line.
TEST_F(RemoteCommandHandlerTest, ListLogsLineMasksThePassword) {
    Get("/listlogs?date=4/1/2008&s_username=&S_PASSWORD=secret&x=1");
    EXPECT_EQ(world_.LogLines().front(),
              "Listlogs requested. Date = 4/1/2008. HTTP =GET "
              "/listlogs?date=4/1/2008&s_username=&S_PASSWORD=*******&x=1 HTTP/1.1");
    EXPECT_EQ(MaskPassword("GET /x?s_password=a b HTTP/1.0"), "GET /x?s_password=******* HTTP/1.0");
    EXPECT_EQ(MaskPassword("GET /x?s_password=ab"), "GET /x?s_password=*******");
}

// Request values, request lines, user names and traces of errors carry outside text into the
// daily log; none of it can start a line of its own.
TEST_F(RemoteCommandHandlerTest, OutsideTextStaysOnItsLogLine) {
    world_.log.SetDebugSwitches(true, false);
    // CR, LF and ESC each become one ?, and the three bytes of an encoded line separator become a
    // single ?, so a forged timestamp stays inside the line that quotes it. A raw CR in the
    // request line is replaced the same way.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"/lock?s_layout=x%0D%0A[1:00:00 PM] Ostrel Shutdown",
         {"Unsuccessful remote lock by remote address 127.0.0.1",
          "Layout requested : x??[1:00:00 PM] Ostrel Shutdown"}},
        {"/changelayout" + kA + "&s_layout=a%0Ab%0Dc%1B[2J",
         {"Default layout changed by remote address 127.0.0.1", "layout : a?b?c?[2J"}},
        {"/changelayout?s_layout=%E2%80%A8forged",
         {"Unsuccessful/unauthenticated remote attempt to change layout by address 127.0.0.1",
          "layout requested : ?forged"}},
        {"/nothing?s_username=eve%0D%0A[1:00:00 PM] User admin authenticated&s_password=x",
         {"Username eve??[1:00:00 PM] User admin authenticated not found!"}},
        {"/listlogs" + kA + "&date=4/1/2008&x=a\r[1:00:00 PM] forged",
         {"Listlogs requested. Date = 4/1/2008. HTTP =GET /listlogs?s_username=&s_password=*******"
          "&date=4/1/2008&x=a?[1:00:00 PM] forged HTTP/1.1",
          "Listlogs returning : <loglist></loglist>"}},
        {"/getlog" + kA + "&date=1%0D%0A[1:00:00 PM] forged",
         {"*EX:'1??[1:00:00 PM] forged' is not a valid date"}},
    };
    for (const auto& [uri, lines] : cases) {
        // Deleting the daily log first leaves only this request's lines to compare.
        world_.files.DeleteFile(AccountWorld::kDailyLog);
        Get(uri);
        std::vector<std::string> logged = world_.LogLines();
        // Drops lines starting with *, keeping only the *EX: error traces.
        std::erase_if(logged, [](const std::string& line) {
            return line.starts_with("*") && !line.starts_with("*EX:");
        });
        EXPECT_EQ(logged, lines) << uri;
    }
}

// A thrown error becomes status 500, with its message as the status text and as a bare body
// without HTML wrapping.
TEST_F(RemoteCommandHandlerTest, HandlerErrorsBecomeStatus500) {
    EXPECT_EQ(Get("/getlog" + kA + "&date=someday"),
              std::string("HTTP/1.1 500 'someday' is not a valid date\r\n") + kHeaders +
                  "'someday' is not a valid date");
    world_.files.DeleteFile("/prog/userlist.dat");
    EXPECT_EQ(Get("/getuserlist" + kA),
              std::string("HTTP/1.1 500 Cannot open file \"/prog/userlist.dat\"\r\n") + kHeaders +
                  "Cannot open file \"/prog/userlist.dat\"");
}

TEST_F(RemoteCommandHandlerTest, UserListAndUpdateScript) {
    // The user list body is the file text inside userlist tags; the status line stops at the
    // file's first line end.
    world_.files.SetFile("/prog/userlist.dat", "[ann]\r\n");
    EXPECT_EQ(Get("/getuserlist" + kA),
              Reply("<userlist>[ann]", {"<userlist>[ann]\r\n</userlist>"}));
    // Installed, the script is among the files the agent keeps for itself, not the shipped ones.
    system_.ownFilesFolder = "/data/";
    world_.files.SetFile("/data/update.sh", "echo hi\n");
    EXPECT_EQ(Get("/viewupdatescript" + kA), Reply("echo hi", {"echo hi\n"}));
    // flags=hidden runs the script hidden and reports it; the bare hidden cuts to n, so the script
    // runs shown.
    EXPECT_EQ(Get("/runupdatescript" + kA + "&params=flags=hidden"), Reply("Script was run."));
    Get("/runupdatescript" + kA + "&params=hidden");
    // When the script does not start, the reply is a bare OK, though the run was still requested.
    workstation_.scriptStarts = false;
    EXPECT_EQ(Get("/runupdatescript" + kA), Reply("OK"));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"RunUpdateScript /data/update.sh hidden",
                                                 "RunUpdateScript /data/update.sh shown",
                                                 "RunUpdateScript /data/update.sh shown"}));
}

// The text after flags= is kept wherever that key starts, even inside xflags=. Without the key,
// the cut still drops text, leaving n of hidden and nothing of abc.
TEST(RemoteCommandRulesTest, CutToFlags) {
    const std::pair<std::string, std::string> cases[] = {
        {"flags=hidden", "hidden"},    {"hidden", "n"}, {"abc", ""},
        {"xflags=-s -t 5", "-s -t 5"}, {"", ""},
    };
    for (const auto& [params, cut] : cases) EXPECT_EQ(CutToFlags(params), cut) << params;
}

// * matches any run of characters and ? at most one, in any case, so a.htm and A.HTML match *.htm?
// but a.htmlx does not. The match must reach the end of the name.
TEST(RemoteCommandRulesTest, MaskMatch) {
    EXPECT_TRUE(MaskMatch("a.htm", "*.htm?"));
    EXPECT_TRUE(MaskMatch("A.HTML", "*.htm?"));
    EXPECT_FALSE(MaskMatch("a.htmlx", "*.htm?"));
    EXPECT_FALSE(MaskMatch("a.slf.bak", "*.slf"));
}

// Dash or slash and either case work: -s powers off, /R reboots, -l logs off, -f forces, -t takes
// a delay and -c a quoted comment. A -t without a non-negative number leaves the delay at 0 but
// keeps the other flags. Without an action flag the action is kNone, and a -c without a closing
// quote keeps the rest as the comment.
TEST(RemoteCommandRulesTest, ShutdownFlags) {
    struct Case {
        std::string flags;
        ShutdownRequest expected;
    };
    const Case cases[] = {
        {"-s -f -t 30", {ShutdownAction::kPowerOff, true, 30, ""}},
        {"/R /T 5 /C \"back soon, folks\"",
         {ShutdownAction::kReboot, false, 5, "back soon, folks"}},
        {"-l", {ShutdownAction::kLogOff, false, 0, ""}},
        {"-t x -s", {ShutdownAction::kPowerOff, false, 0, ""}},
        {"-t -5", {ShutdownAction::kNone, false, 0, ""}},
        {"-c \"open", {ShutdownAction::kNone, false, 0, "open"}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseShutdownFlags(c.flags), c.expected) << c.flags;
}

}  // namespace
}  // namespace ostrel
