// The console's requests served by the workstation's request handler, and the handler's replies,
// answers and datagrams read by the console: both sides agree on every byte between them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/common/date_format.h"
#include "core/common/passwords.h"
#include "core/common/security_event.h"
#include "core/console/command_client.h"
#include "core/console/computer_list.h"
#include "core/console/discovery_client.h"
#include "core/platform/sleep_events.h"
#include "core/protocol/remote_protocol.h"
#include "core/workstation/process/tray_power_events.h"
#include "core/workstation/remote/discovery_answer.h"
#include "core/workstation/remote/remote_command_handler.h"
#include "platform/fake/fake_folder_listing.h"
#include "platform/fake/fake_system_info.h"
#include "platform/fake/recording_datagram_sender.h"
#include "platform/fake/recording_remote_workstation.h"
#include "tests/support/account_world.h"
#include "tests/support/fake_lock_form.h"
#include "tests/support/recording_manager_log.h"

namespace ostrel {
namespace {

using testing::ElementsAre;

// administrator is the admin account; carl logs in with his right password but at level None, so
// every command refuses him without a password failure.
const ConsoleCredentials kAdmin{"administrator", "secret"};
const ConsoleCredentials kNoAccess{"carl", "carlpw"};

// The space, &, + and %41 in this path must survive the console's encoding and the handler's
// decoding; decoding twice would turn %41 into A.
constexpr const char* kLayout = "/prog/layouts/slf/blue sky & co+1 %41.slf";
// Begins like a refusal text.
constexpr const char* kScript = "cant stop && echo done\r\n";
// Already in CRLF lines, so the day log reads back byte for byte.
constexpr const char* kDayLog = "[1:00:00 AM] one\r\n[1:00:01 AM] two\r\n";

class RemoteProtocolRoundTrip : public testing::Test {
protected:
    // Every layout the folder fake lists also exists as a file, so listing and layout changes
    // agree on the same paths.
    RemoteProtocolRoundTrip() {
        world_.Change([](TOstrelSettings& s) {
            s.passwordHash = HashPassword("secret");
            s.MasterIP = "10.0.0.1";
            s.LayoutFile = "/prog/layouts/slf/midnight.slf";
        });
        world_.AddAccountOfEachLevel();
        system_.programFolder = AccountWorld::kProgramFolder;
        system_.hostName = "desk7";
        system_.workgroup = "WORKGROUP";
        world_.files.AddDirectories("/prog/layouts/slf");
        world_.files.AddDirectories("/prog/layouts/html");
        world_.files.AddDirectories("/data/Logs");
        world_.files.SetFile(kLayout, "");
        world_.files.SetFile("/prog/layouts/slf/midnight.slf", "");
        world_.files.SetFile("/prog/layouts/html/page.html", "");
        world_.files.SetFile("/prog/update.sh", kScript);
        world_.files.SetFile("/data/Logs/Feb-02-08.txt", kDayLog);
        world_.files.SetFile("/data/Logs/Feb-29-08.txt", "");
        folders_.folders["/prog/layouts/slf"] = {"midnight.slf", "blue sky & co+1 %41.slf"};
        folders_.folders["/prog/layouts/html"] = {"page.html"};
    }

    // The console's request on the wire, served by the handler; the reply as the console reads
    // it.
    CommandReply Exchange(const CommandRequest& request, const ConsoleCredentials& credentials) {
        // CommandTarget builds the path and query as the console sends them, with credentials and
        // extra values included.
        const std::string target =
            CommandTarget(request.command, credentials, request.params, request.extra);
        HttpRequestReader reader;
        // The Host header names this computer and the remote control port, as a console would send
        // it.
        EXPECT_EQ(reader.Feed("GET " + target + " HTTP/1.1\r\nHost: 10.0.0.5:" +
                              std::to_string(kRemoteControlPort) + "\r\n\r\n"),
                  HttpRequestReader::State::kComplete)
            << target;
        const std::optional<CommandReply> reply =
            ParseCommandReply(handler_.Serve(reader.Request(), "10.0.0.1"));
        EXPECT_TRUE(reply) << target;
        return reply.value_or(CommandReply{});
    }

    // Dates go through FormatShortDate, so the handler receives them in the form the console
    // writes.
    static std::string Date(int year, int month, int day) {
        LocalDateTime date;
        date.year = year;
        date.month = month;
        date.day = day;
        return FormatShortDate(date);
    }

    AccountWorld world_;
    FakeLockForm lockForm_;
    Authenticator authenticator_{world_.settings, world_.users, world_.log, lockForm_};
    FakeFolderListing folders_;
    FakeSystemInfo system_;
    RecordingRemoteWorkstation workstation_;
    LastRemoteUser lastRemoteUser_;
    PendingRemoteMessage pendingMessage_;
    RemoteCommandHandler handler_{
        {world_.settings, authenticator_, world_.log, world_.files, folders_, world_.clock, system_,
         workstation_, lastRemoteUser_, pendingMessage_},
        {"10.0.0.5", "00-11-22-33-44-55", "ann", "3.0.0.0", false}};
};

// Every command of the console's catalogue, as the console sends it.
std::vector<CommandRequest> Catalogue() {
    // Sixteen requests; the first test asserts that its table has as many cases.
    return {QueryRequest(),
            LockRequest(),
            UnlockRequest(),
            LockWithLayoutRequest(kLayout),
            ChangeLayoutRequest(kLayout),
            RemoteMessageRequest("Bob & Co+1", "re: 50% off?", "line one\r\nline two /halt"),
            StandbyRequest(),
            HibernateRequest(),
            HaltRequest(),
            ViewUpdateScriptRequest(),
            RunUpdateScriptRequest(true),
            RunUpdateScriptRequest(false),
            ListLayoutsRequest(),
            ListLogsRequest("2/15/2008"),
            GetLogRequest("2/2/2008"),
            GetUserListRequest("10.0.0.5")};
}

TEST_F(RemoteProtocolRoundTrip, EveryCommandCarriedOutIsReadAsDone) {
    struct Case {
        CommandRequest request;
        std::string text;  // as the console reads it
        std::vector<std::string> calls;
        // Only lock with a layout and change of layout move the setting; every other case expects
        // it unchanged.
        std::string layoutFile = "/prog/layouts/slf/midnight.slf";
    };
    const Case cases[] = {
        {QueryRequest(), handler_.StatusReport(), {}},
        {LockRequest(), "locked", {"StartLock"}},
        {UnlockRequest(), "Shutting down...\r\nunlocking", {}},
        {LockWithLayoutRequest(kLayout), "locked", {"StartLock"}, kLayout},
        {ChangeLayoutRequest(kLayout), "locked", {}, kLayout},
        {RemoteMessageRequest("Bob & Co+1", "re: 50% off?", "line one\r\nline two /halt"),
         "leaving msg...",
         {"ShowBalloon Message from Bob & Co+1|RE: re: 50% off?\r\n\r\nline one\r\nline two "
          "/halt"}},
        {StandbyRequest(), "Standing by..", {"StandBy"}},
        {HibernateRequest(), "Hibernating...", {"Hibernate"}},
        {HaltRequest(), "OK, halting.", {"Terminate"}},
        {ViewUpdateScriptRequest(), kScript, {}},
        {RunUpdateScriptRequest(true),
         "Script was run.",
         {"RunUpdateScript /prog/update.sh hidden"}},
        {RunUpdateScriptRequest(false),
         "Script was run.",
         {"RunUpdateScript /prog/update.sh shown"}},
        {ListLayoutsRequest(), handler_.LayoutList(), {}},
        {ListLogsRequest(Date(2008, 2, 15)), "<loglist>2,29,</loglist>\r\n", {}},
        {GetLogRequest(Date(2008, 2, 2)), kDayLog, {}},
        {GetUserListRequest("10.0.0.5"),
         "<userlist>" + *world_.files.ReadFile("/prog/userlist.dat") + "</userlist>",
         {}},
    };
    // The table must cover the whole catalogue.
    ASSERT_EQ(std::size(cases), Catalogue().size());
    for (const Case& c : cases) {
        // Counting calls first lets each case see only the calls its own exchange made.
        const std::size_t callsBefore = workstation_.Calls().size();
        // Each exchange starts from the same layout, so an earlier case's change cannot pass for
        // this one's.
        world_.Change([](TOstrelSettings& s) { s.LayoutFile = "/prog/layouts/slf/midnight.slf"; });
        const CommandReply reply = Exchange(c.request, kAdmin);
        // The update script text starts like a refusal yet must still count as done, and the log
        // list keeps its trailing CRLF.
        EXPECT_TRUE(CommandDone(c.request.command, reply)) << c.request.command;
        EXPECT_EQ(ReplyText(reply), c.text) << c.request.command;
        const std::vector<std::string> calls = workstation_.Calls();
        EXPECT_EQ(std::vector<std::string>(calls.begin() + callsBefore, calls.end()), c.calls)
            << c.request.command;
        EXPECT_EQ(world_.settings.Get()->LayoutFile, c.layoutFile) << c.request.command;
    }
}

// While locked, the message is parked rather than shown, and it arrives with &, +, %, CRLF and
// /halt intact. The sender is recorded as administrator.
TEST_F(RemoteProtocolRoundTrip, RemoteMessageArrivesAsTyped) {
    workstation_.lockScreenUp = true;
    const RemoteMessageTexts typed{"Bob & Co+1", "re: 50% off?", "line one\r\nline two /halt", ""};
    Exchange(RemoteMessageRequest(typed.From, typed.Subject, typed.Body), kAdmin);
    EXPECT_EQ(pendingMessage_.Take(), typed);
    EXPECT_EQ(lastRemoteUser_.Get(), kAdmin.user);
}

// The API's every command, the console's and those only other callers send.
TEST_F(RemoteProtocolRoundTrip, EveryCommandRefusedIsReadAsRefused) {
    std::vector<CommandRequest> requests = Catalogue();
    // Adds every command the API knows, sent with no parameters, after the catalogue's requests.
    for (const RemoteCommand& command : RemoteCommands()) {
        CommandRequest request;
        request.command = std::string(command.name);
        requests.push_back(request);
    }
    for (const CommandRequest& request : requests) {
        const CommandReply reply = Exchange(request, kNoAccess);
        const RemoteCommand* command = FindRemoteCommand(request.command);
        ASSERT_NE(command, nullptr) << request.command;
        EXPECT_FALSE(CommandDone(request.command, reply)) << request.command;
        // Each refusal reads as that command's own refused text.
        EXPECT_EQ(ReplyText(reply), command->refusedText) << request.command;
    }
    // No refused request reaches the workstation.
    EXPECT_EQ(workstation_.Calls(), std::vector<std::string>{});
}

TEST_F(RemoteProtocolRoundTrip, ListsReadBackAsWritten) {
    // Layout paths come back sorted, with the odd characters of kLayout intact.
    EXPECT_THAT(
        LayoutListLines(Exchange(ListLayoutsRequest(), kAdmin).body),
        ElementsAre(kLayout, "/prog/layouts/slf/midnight.slf", "/prog/layouts/html/page.html"));
    // February's log days come back as numbers; March has none.
    EXPECT_THAT(LogListDays(Exchange(ListLogsRequest(Date(2008, 2, 1)), kAdmin).body),
                ElementsAre(2, 29));
    EXPECT_THAT(LogListDays(Exchange(ListLogsRequest(Date(2008, 3, 1)), kAdmin).body),
                ElementsAre());

    std::vector<std::string> users;
    // Each row reads back the name, level name and stored password hash of one account.
    for (const UserListRow& row : UserListRows(Exchange(GetUserListRequest("h"), kAdmin).body)) {
        users.push_back(row.name + " " + row.levelName + " " + row.hash);
    }
    EXPECT_THAT(users, ElementsAre("administrator Admin " + HashPassword("secret"),
                                   "alice Unlock " + HashPassword("alicepw"),
                                   "carl None " + HashPassword("carlpw")));
}

TEST_F(RemoteProtocolRoundTrip, StatusReportReadsBackFieldByField) {
    struct Case {
        bool lockScreenUp;
        bool unlocking;
        std::int64_t lockStartTick;
        std::string status;
        std::string lockTime;
    };
    // Unlocked with a start tick of zero, the lock time is 7,200,500 / 1000 = 7200, the same as
    // the uptime. The other rows start at 3,600,000 and give 3600.
    const Case cases[] = {
        {false, false, 0, "Unlocked", "7200"},
        {true, false, 3'600'000, "Locked", "3600"},
        {true, true, 3'600'000, "Unlocking", "3600"},
    };
    world_.clock.Advance(7'200'500);
    workstation_.idleMs = 61'999;
    for (const Case& c : cases) {
        workstation_.lockScreenUp = c.lockScreenUp;
        workstation_.lockStartTick = c.lockStartTick;
        world_.settings.SetShutdownInProgress(c.unlocking);
        const CommandReply reply = Exchange(QueryRequest(), kAdmin);
        RecordingManagerLog log;
        // The console's checker must accept the report before the computer list merges it.
        ASSERT_TRUE(CheckStatusReply(log, "10.0.0.5", QueryEnd::kReply, "", reply.body));
        TComputerList list;
        list.MergeStatusReport(reply.body);
        // The report describes one computer, so the list holds exactly one entry.
        ASSERT_EQ(list.Count(), 1u);
        const TComputer expected{
            "desk7", "10.0.0.5",  "00-11-22-33-44-55", c.status,  "ann",      "61",
            "7200",  "WORKGROUP", "3.0.0.0",           "comment", "10.0.0.1", "midnight.slf",
            "0",     c.lockTime};
        // ComputerFields pairs each report tag with a TComputer member, so every field is compared
        // through its member pointer.
        for (const ComputerField& field : ComputerFields()) {
            EXPECT_EQ(list.At(0).*field.member, expected.*field.member) << field.tag;
        }
    }
}

TEST(RemoteProtocolDatagrams, DiscoveryAnswerReachesTheConsole) {
    FakeFileSystem files;
    files.AddDirectories("/data");
    FakeClock clock;
    EventLog log{files, clock, "/data/", "/prog/"};
    const std::optional<std::string> answer = DiscoveryAnswer(
        {DiscoveryBroadcastText("10.0.0.9"), "10.0.0.9", 40000, "0.0.0.0"}, "10.0.0.5", log);
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, "10.0.0.5");

    RecordingManagerLog consoleLog;
    DiscoveryAnswers answers(consoleLog);
    answers.Receive(*answer, "10.0.0.5");
    EXPECT_THAT(answers.Found(), ElementsAre("10.0.0.5"));
    // The console records the answering address as found and logs it.
    EXPECT_THAT(consoleLog.lines, ElementsAre("10.0.0.5 . 10.0.0.5"));
}

TEST(RemoteProtocolDatagrams, EventsReachTheConsolesEventPort) {
    FakeFileSystem files;
    files.AddDirectories("/data");
    FakeClock clock;
    EventLog log{files, clock, "/data/", "/prog/"};
    RecordingDatagramSender sender;
    // Security and power events go as datagrams to the master at its event port.
    ReportSecurityEvent(log, {true, true, "10.0.0.1"}, sender, "Incorrect password entered");
    ReportPowerEvent(log, "10.0.0.1", sender, PowerEventText(kPowerBatteryLow));
    // Power code 3 has no text here, so its console line ends right after the colon.
    ReportPowerEvent(log, "10.0.0.1", sender, PowerEventText(3));

    std::vector<std::string> lines;
    for (const RecordingDatagramSender::Datagram& datagram : sender.Sent()) {
        EXPECT_EQ(datagram.address, "10.0.0.1");
        EXPECT_EQ(datagram.port, kMasterEventPort);
        // The console splits each payload into lines, naming the sender and its port.
        for (std::string& line : EventDatagramLines(datagram.payload, "10.0.0.5", 40000)) {
            lines.push_back(std::move(line));
        }
    }
    EXPECT_THAT(lines,
                ElementsAre("UDP: Security Event: From 10.0.0.5:40000 : Incorrect password entered",
                            "UDP: Power Event: From 10.0.0.5:40000 : Battery is low.",
                            "UDP: Power Event: From 10.0.0.5:40000 : "));
}

}  // namespace
}  // namespace ostrel
