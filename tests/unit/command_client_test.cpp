/*
 * Tests the console's side of remote commands. It covers address checks, building command URLs
 * with escaped credentials and parameters, and masking the password in logged URLs. It also covers
 * parsing HTTP replies, deciding whether a command succeeded, and reading layout lists and log
 * days. Credentials are checked against a UserList kept in a fake file system. DecodedParam
 * repeats the workstation's decoding, so each escaped value can be checked to come back unchanged.
 */
#include "core/console/command_client.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "core/common/text_helpers.h"
#include "core/console/address_check.h"
#include "core/console/console_credentials.h"
#include "platform/fake/fake_file_system.h"

namespace ostrel {
namespace {

using testing::ElementsAre;

// The password holds "&", "+", "%" and a blank. Each must be escaped in the URL, and none may
// reach a log line.
const ConsoleCredentials kAdmin{"administrator", "p&ss+w%rd 1"};

// The workstation's reading of a query: split at "&", "+" to a blank, %XX to its byte (a zero
// byte or a sequence that is no hexadecimal is dropped), names without letter case.
std::string DecodedParam(std::string_view url, std::string_view name) {
    // Everything after the first "?" is the query. Pieces are split at "&", and the first piece
    // with a matching name wins.
    const std::string query = TextBetween(url, "?", "");
    for (const std::string& piece : SplitText(query, "&")) {
        const std::size_t equals = piece.find('=');
        const std::string key = piece.substr(0, equals);
        const auto sameLetter = [](char a, char b) { return tolower(a) == tolower(b); };
        if (!std::equal(key.begin(), key.end(), name.begin(), name.end(), sameLetter)) continue;
        std::string value;
        // A piece with no "=" reads as an empty value, and so does a name that is not found at
        // all.
        const std::string raw = equals == std::string::npos ? "" : piece.substr(equals + 1);
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '+') {
                value += ' ';
            } else if (raw[i] == '%') {
                const std::string hex = raw.substr(i + 1, 2);
                const bool valid = hex.size() == 2 && isxdigit(hex[0]) && isxdigit(hex[1]);
                // A "%" with two hex digits gives that byte; anything else, or "%00", gives zero,
                // which is dropped. The two characters after "%" are skipped either way, so "%zz"
                // vanishes and a "%" at the end ends the loop.
                const int byte = valid ? std::stoi(hex, nullptr, 16) : 0;
                if (byte != 0) value += static_cast<char>(byte);
                i += 2;
            } else {
                value += raw[i];
            }
        }
        return value;
    }
    return "";
}

TEST(AddressCheck, FollowsTheScanFieldRules) {
    // Each of the four parts is 0 to 255, and the first must not be zero. A part may be a run of
    // zeros such as "00" or "0000", but a nonzero part may not start with "0". Blanks, letters,
    // signs and missing or extra parts fail.
    const std::pair<const char*, bool> cases[] = {
        {"192.168.1.1", true}, {"10.0.00.1", true},   {"255.255.255.255", true},
        {"1.0.0.000", true},   {"1.2.3.0000", true},  {"192.168.1.300", false},
        {"01.2.3.4", false},   {"0.1.2.3", false},    {"1.02.3.4", false},
        {"1.2.3.04", false},   {"1.2.3.0256", false}, {"1.2.3", false},
        {"1.2.3.4.5", false},  {"1..3.4", false},     {"1.2.3.", false},
        {"1.2.3.4 ", false},   {"a.b.c.d", false},    {"", false},
        {"1.2.1000.4", false}, {"-1.2.3.4", false},   {"1.2.3.1000", false},
    };
    for (const auto& [text, valid] : cases) EXPECT_EQ(IsValidAddress(text), valid) << text;
    EXPECT_EQ(AddressToNumber("10.0.00.1"), 0x0A000001u);
    EXPECT_EQ(NumberToAddress(0xC0A801FFu), "192.168.1.255");
}

TEST(CommandUrl, BuildsTheRequestAndMasksThePasswordForLogs) {
    // Requests go to port 8777 with the command as the path. SafeUrl writes seven asterisks in
    // place of the 11-character password here, and escapes params, with "=" becoming %3D.
    EXPECT_EQ(CommandUrl("10.0.0.5", "lock", {"admin", "secret"}, ""),
              "http://10.0.0.5:8777/lock?s_username=admin&s_password=secret&params=");
    EXPECT_EQ(SafeUrl("10.0.0.5", "runupdatescript", kAdmin, "flags=hidden"),
              "http://10.0.0.5:8777/runupdatescript?s_username=administrator"
              "&s_password=*******&params=flags%3Dhidden");
}

TEST(CommandUrl, ValuesArriveUnchangedAtTheWorkstationsDecoder) {
    // The values include line breaks, reserved signs, broken escapes, bytes above 0x7F, control
    // bytes and an empty text.
    const std::string awkward[] = {
        "line one\r\nline two\nthree",
        "a&b=c+d%41%zz 100%",
        "/halt /query?x ~_.-",
        "caf\xC3\xA9 \x01\x7F\xFF",
        "",
    };
    for (const std::string& text : awkward) {
        // The text goes into the user name, password, sender, subject and body. The message's own
        // params stay empty, and its fields travel in the extra part.
        const CommandRequest message = RemoteMessageRequest(text, "re: " + text, text + "!");
        const std::string url =
            CommandUrl("10.0.0.5", message.command, {text, text}, message.params, message.extra);
        // Nothing outside the unreserved characters travels raw: no path test can match inside
        // a value and no line break ends the request line.
        const std::string query = TextBetween(url, "?", "");
        EXPECT_EQ(query.find_first_of(" /\r\n+?"), std::string::npos) << url;
        // Asking for "S_PASSWORD" shows that names are matched without case. Getting each text
        // back means CommandUrl's escaping is exactly undone by the decoder above.
        EXPECT_EQ(DecodedParam(url, "s_username"), text);
        EXPECT_EQ(DecodedParam(url, "S_PASSWORD"), text);
        EXPECT_EQ(DecodedParam(url, "params"), "");
        EXPECT_EQ(DecodedParam(url, "mfrom"), text);
        EXPECT_EQ(DecodedParam(url, "msubject"), "re: " + text);
        EXPECT_EQ(DecodedParam(url, "mbody"), text + "!");
    }
}

TEST(CommandUrl, EachCommandCarriesItsParameters) {
    struct Case {
        CommandRequest request;
        const char* url;
    };
    const std::string base = "http://h:8777/";
    const std::string credentials = "?s_username=administrator&s_password=*******&params=";
    const Case cases[] = {
        {LockRequest(), "lock"},
        {UnlockRequest(), "unlock"},
        {StandbyRequest(), "standby"},
        {HibernateRequest(), "hibernate"},
        {HaltRequest(), "halt"},
        {ViewUpdateScriptRequest(), "viewupdatescript"},
        {ListLayoutsRequest(), "listlayouts"},
        {RunUpdateScriptRequest(true), "runupdatescript|flags%3Dhidden"},
        {RunUpdateScriptRequest(false), "runupdatescript|flags%3D"},
        {LockWithLayoutRequest("/opt/l a/x.slf"), "lock|&s_layout=%2Fopt%2Fl%20a%2Fx.slf"},
        {ChangeLayoutRequest("x.slf"), "changelayout|&s_layout=x.slf"},
        {ListLogsRequest("12/1/2026"), "listlogs|&date=12%2F1%2F2026"},
        {GetLogRequest("12/9/2026"), "getlog|&date=12%2F9%2F2026"},
        {GetUserListRequest("h"), "getuserlist"},
    };
    for (const Case& c : cases) {
        // Each url is written "path|rest", and the rest is appended right after "params=". For
        // example, "runupdatescript|flags%3Dhidden" gives
        // ".../runupdatescript?...&params=flags%3Dhidden". In the layout path, "/" becomes %2F and
        // a blank becomes %20.
        const std::vector<std::string> parts = SplitText(c.url, "|");
        const std::string expected =
            base + parts[0] + credentials + (parts.size() > 1 ? parts[1] : "");
        EXPECT_EQ(SafeUrl("h", c.request.command, kAdmin, c.request.params, c.request.extra),
                  expected);
        const std::string line = RequestLogLine(c.request, "h", kAdmin);
        // Neither the raw password nor the escaped form of its start may appear in any of these
        // log lines.
        EXPECT_EQ(line.find("p%26ss"), std::string::npos) << line;
        EXPECT_EQ(line.find(kAdmin.password), std::string::npos) << line;
    }
    // A query logs only a fixed text. The other log lines start with "GET " or "Get " depending on
    // the command, as these two show.
    EXPECT_EQ(RequestLogLine(QueryRequest(), "h", kAdmin), "GET [SafeURL]");
    EXPECT_EQ(RequestLogLine(ListLayoutsRequest(), "h", kAdmin).substr(0, 4), "GET ");
    EXPECT_EQ(RequestLogLine(LockRequest(), "h", kAdmin).substr(0, 4), "Get ");
    // The user list request carries a preamble line naming the host it asks.
    EXPECT_THAT(GetUserListRequest("10.0.0.5").preamble,
                ElementsAre("Requesting user list from 10.0.0.5..."));
}

TEST(CommandReply, ParsesTheStatusLineAndUnwrapsTheBody) {
    // Each <HTML><BODY><B>...</B></BODY></HTML> chunk loses its wrapper and its leading "200 ",
    // and the chunks are joined by CRLF. This reply therefore gives "Shutting
    // down...\r\nunlocking".
    const auto unlock = ParseCommandReply(
        "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n"
        "<HTML><BODY><B>200 Shutting down...</B></BODY></HTML>\r\n"
        "<HTML><BODY><B>200 unlocking</B></BODY></HTML>\r\n");
    ASSERT_TRUE(unlock);
    EXPECT_EQ(unlock->status, 200);
    EXPECT_EQ(unlock->reason, "OK");
    EXPECT_EQ(ReplyText(*unlock), "Shutting down...\r\nunlocking");

    // With no body, ReplyText falls back to the reason after the status code.
    const auto bare = ParseCommandReply("HTTP/1.1 200 cant lock, not authenticated\r\n\r\n");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->body, "");
    EXPECT_EQ(ReplyText(*bare), "cant lock, not authenticated");

    // Line breaks inside one chunk are kept, including the one before </B>.
    const auto log = ParseCommandReply(
        "HTTP/1.1 200 [1:00:00 AM] a\r\n\r\n<HTML><BODY><B>200 [1:00:00 AM] a\r\n[b]\r\n"
        "</B></BODY></HTML>\r\n");
    ASSERT_TRUE(log);
    EXPECT_EQ(ReplyText(*log), "[1:00:00 AM] a\r\n[b]\r\n");

    // Empty input, a line that is not an HTTP status line, or a status that is not a number gives
    // no reply.
    EXPECT_FALSE(ParseCommandReply(""));
    EXPECT_FALSE(ParseCommandReply("garbage\r\n\r\n"));
    EXPECT_FALSE(ParseCommandReply("HTTP/1.1 abc OK\r\n\r\n"));
}

TEST(CommandReply, DoneOnlyWithTheCommandsSuccessText) {
    struct Case {
        const char* command;
        const char* raw;
        bool done;
    };
    const std::string ok = "HTTP/1.1 200 OK\r\n\r\n";
    // Puts the text both in the status line's reason and in a wrapped body.
    const auto wrapped = [](const std::string& text) {
        return "HTTP/1.1 200 " + text + "\r\n\r\n<HTML><BODY><B>200 " + text +
               "</B></BODY></HTML>\r\n";
    };
    const std::string raws[] = {
        wrapped("locked"),
        "HTTP/1.1 200 cant lock, not authenticated\r\n\r\n",
        "HTTP/1.1 200 OK\r\n\r\n",
        wrapped("cant Shutdown, not authenticated"),
        wrapped("<computername>pc</computername>"),
        "HTTP/1.1 200 Script was run.\r\n\r\n",
        wrapped("No log file for 1/1/2026"),
        "HTTP/1.1 200 unauthenticated\r\n\r\n",
        wrapped("cant view script, not authenticated"),
        "HTTP/1.1 500 Internal Server Error\r\n\r\nbad date",
        wrapped("<loglist></loglist>\r\n"),
    };
    const Case cases[] = {
        {"lock", raws[0].c_str(), true},
        {"lock", raws[1].c_str(), false},
        {"lock", raws[2].c_str(), false},  // address not allowed: a bare status line
        {"unlock", raws[3].c_str(), false},
        {"query", raws[4].c_str(), true},
        {"query", raws[2].c_str(), false},
        {"runupdatescript", raws[5].c_str(), true},
        {"runupdatescript", raws[2].c_str(), false},
        {"getlog", raws[6].c_str(), true},
        {"getlog", raws[7].c_str(), false},
        {"viewupdatescript", raws[8].c_str(), false},
        {"getlog", raws[9].c_str(), false},
        {"listlogs", raws[10].c_str(), true},
        {"nosuchcommand", raws[0].c_str(), false},
    };
    // A reply counts as done when its text is the one its command gives on success. That is
    // "locked" for lock, a computername tag for query, "Script was run." for runupdatescript, a
    // "No log file" line for getlog and a loglist tag for listlogs. A bare 200 OK, a refusal text,
    // a 500 and an unknown command are not done.
    for (const Case& c : cases) {
        const auto reply = ParseCommandReply(c.raw);
        ASSERT_TRUE(reply) << c.raw;
        EXPECT_EQ(CommandDone(c.command, *reply), c.done) << c.command << ": " << c.raw;
    }
}

TEST(CommandReply, LayoutListAndLogDays) {
    const std::string body =
        "<HTML><BODY><B>200 <layoutlist>/p/layouts/slf/a.slf\r\n/p/layouts/slf/~b.slf\r\n"
        "/p/layouts/html/\r\nC:\\l\\c.htm\r\n</layoutlist></B></BODY></HTML>\r\n";
    // Of the lines between the layoutlist tags, the list keeps a.slf and c.htm, dropping the "~"
    // copy and the bare folder line. PathFileName cuts at the last "/" or "\".
    EXPECT_THAT(LayoutListLines(body), ElementsAre("/p/layouts/slf/a.slf", "C:\\l\\c.htm"));
    EXPECT_EQ(PathFileName("C:\\l\\c.htm"), "c.htm");
    EXPECT_EQ(PathFileName("/p/a.slf"), "a.slf");
    // Days are separated by commas, the trailing comma adds no day, and an empty list gives no
    // days.
    EXPECT_THAT(LogListDays("<loglist>2,15,</loglist>"), ElementsAre(2, 15));
    EXPECT_THAT(LogListDays("<loglist></loglist>"), ElementsAre());
}

// Names match without case and passwords with case. The unlock permission opens only the console,
// while admin opens both. No permission, a wrong password, an unknown name or an empty field opens
// neither.
TEST(ConsoleCredentials, UnlockOrAdminStartTheConsoleOnlyAdminUsesTheWebInterface) {
    FakeFileSystem fs;
    fs.AddDirectories("/opt/manager");
    UserList users(fs, "/opt/manager/userlist.dat");
    ASSERT_TRUE(users.AddAccount("administrator", "secret", kPermissionAdmin));
    ASSERT_TRUE(users.AddAccount("helper", "help", kPermissionUnlock));
    ASSERT_TRUE(users.AddAccount("guest", "guest", kPermissionNone));
    struct Case {
        const char* user;
        const char* password;
        bool console;
        bool web;
    };
    const Case cases[] = {
        {"administrator", "secret", true, true},
        {"ADMINISTRATOR", "secret", true, true},
        {"helper", "help", true, false},
        {"guest", "guest", false, false},
        {"administrator", "Secret", false, false},
        {"nobody", "secret", false, false},
        {"", "secret", false, false},
        {"administrator", "", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckConsoleCredentials(users, c.user, c.password), c.console)
            << c.user << "/" << c.password;
        EXPECT_EQ(CheckWebCredentials(users, c.user, c.password), c.web)
            << c.user << "/" << c.password;
    }
}

}  // namespace
}  // namespace ostrel
