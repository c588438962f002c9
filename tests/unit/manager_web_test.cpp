/*
 * Drives the manager's web console end to end. Each test writes a raw GET request into
 * HttpRequestReader and passes the parsed request to ManagerWebHandler, with a fixed remote
 * address and a TComputerList built from status reports. It then checks the returned WebOutcome's
 * reply, any command for a workstation, and the lines left in the recording log. The fixture keeps
 * an account list and HTML templates in a fake file system, so the handler's reads and writes stay
 * in memory. The free functions for Basic credentials, percent decoding and reply serialisation
 * are checked on their own at the end.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/common/user_list.h"
#include "core/console/web/basic_auth.h"
#include "core/console/web/manager_web_handler.h"
#include "core/console/web/web_pages.h"
#include "platform/fake/fake_file_system.h"
#include "tests/support/recording_manager_log.h"

namespace ostrel {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// One folder serves as every folder the handler is given, and it holds userlist.dat and the three
// templates.
constexpr const char* kFolder = "/opt/manager/";

// Encodes bytes as standard base64 so tests can build Authorization headers. Each group of up to
// three bytes is packed into 24 bits and read out as four 6-bit digits. Digit d is written only
// while i + d <= size, so a final group of two bytes yields three digits and one '=', and a lone
// byte yields two digits and '=='. Empty input gives an empty string.
std::string Base64(std::string_view text) {
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += 3) {
        // The cast to unsigned char keeps bytes above 127 from sign-extending into the higher
        // bits.
        unsigned bits = static_cast<unsigned char>(text[i]) << 16;
        if (i + 1 < text.size()) bits |= static_cast<unsigned char>(text[i + 1]) << 8;
        if (i + 2 < text.size()) bits |= static_cast<unsigned char>(text[i + 2]);
        for (std::size_t d = 0; d < 4; ++d) {
            out += i + d <= text.size() ? kDigits[(bits >> (18 - 6 * d)) & 63] : '=';
        }
    }
    return out;
}

// Builds the header value the handler parses: the scheme, a space, then user and password joined
// by a colon and encoded together.
std::string Basic(std::string_view user, std::string_view password) {
    return "Basic " + Base64(std::string(user) + ":" + std::string(password));
}

// Composes a status report in the tag form MergeStatusReport reads, with fields separated by
// carriage returns. The fixed idletime of 61 and uptime of 90061 seconds show up on the view page
// as 1 min 1 sec and 1 days 1 hrs 1 min 1 sec.
std::string Report(const std::string& name, const std::string& address, const std::string& status) {
    return "<computername>" + name + "</computername>\r<internalip>" + address +
           "</internalip>\r<status>" + status +
           "</status>\r<idletime>61</idletime>\r<uptime>90061</uptime>\r<currentuser>ann"
           "</currentuser>\r<comments>front desk</comments>\r<masterip>10.0.0.1</masterip>";
}

class ManagerWebTest : public testing::Test {
protected:
    ManagerWebTest() {
        files_.AddDirectories(kFolder);
        // The UserList is local and goes out of scope at the end of the constructor, so the
        // handler sees these accounts only through userlist.dat in files_.
        UserList users(files_, std::string(kFolder) + "userlist.dat");
        users.AddAccount("administrator", "secret", kPermissionAdmin);
        users.AddAccount("helper", "help", kPermissionUnlock);
        files_.SetFile(std::string(kFolder) + "managerindexheader.html", "<h>");
        files_.SetFile(std::string(kFolder) + "managerindexfooter.html", "<f>");
        files_.SetFile(std::string(kFolder) + "managercomputerview.html",
                       "%ComputerName% %status% %CURUSER% %idletime% %SYSUPTIME% %COMMENTS% "
                       "%MASTERIP%");
        computers_.MergeStatusReport(Report("pc1", "10.0.0.5", "Locked"));
        computers_.MergeStatusReport(Report("lab 7", "10.0.0.6", "Unlocked"));
    }

    WebOutcome Get(const std::string& target,
                   const std::string& authorization = Basic("administrator", "secret"),
                   bool hideUpdate = true) {
        HttpRequestReader reader;
        std::string bytes = "GET " + target + " HTTP/1.1\r\nHost: 10.0.0.2:888\r\n";
        if (!authorization.empty()) bytes += "Authorization: " + authorization + "\r\n";
        EXPECT_EQ(reader.Feed(bytes + "\r\n"), HttpRequestReader::State::kComplete);
        // The log is cleared after parsing and just before Handle, so tests see only the lines
        // this one request produced.
        log_.lines.clear();
        return handler_.Handle(reader.Request(), "10.0.0.9", computers_, hideUpdate);
    }

    FakeFileSystem files_;
    RecordingManagerLog log_;
    TComputerList computers_;
    // handler_ is declared after files_ and log_ because members are built in declaration order,
    // so both already exist when its initializer uses them.
    ManagerWebHandler handler_{{files_, kFolder, kFolder, kFolder, "10.0.0.2", "console", log_}};
};

TEST_F(ManagerWebTest, OnlyAnAdminAccountOfTheConsolesListGetsIn) {
    struct Case {
        const char* name;
        std::string authorization;
        bool admitted;
    };
    // Only the administrator account at admin level is admitted. The user name matches in any
    // case, but the password must match exactly. The unlock-level account and an empty password
    // are refused, and another scheme or a value that is not base64 counts as no credentials.
    const Case cases[] = {
        {"no credentials", "", false},
        {"admin", Basic("administrator", "secret"), true},
        {"admin, name in other case", Basic("Administrator", "secret"), true},
        {"unlock level", Basic("helper", "help"), false},
        {"wrong password", Basic("administrator", "Secret"), false},
        {"unknown user", Basic("nobody", "secret"), false},
        {"empty password", Basic("administrator", ""), false},
        {"other scheme", "Bearer " + Base64("administrator:secret"), false},
        {"not base64", "Basic !!!!", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WebOutcome outcome = Get("/manager", c.authorization);
        EXPECT_EQ(outcome.reply.status, c.admitted ? 200 : 401);
        EXPECT_EQ(outcome.reply.challenge, !c.admitted);
        // Every refusal gives the same 401 body and log line, whatever the reason.
        if (!c.admitted) {
            EXPECT_EQ(outcome.reply.body, "<HTML><BODY><B>401 Unauthorized</B></BODY></HTML>");
            EXPECT_THAT(log_.lines, Contains(":HTTP: No Credientials Provided."));
        }
        // The password never reaches the log, whether the request is admitted or not.
        for (const std::string& line : log_.lines) EXPECT_THAT(line, Not(HasSubstr("secret")));
    }
    // The challenge flag becomes a WWW-Authenticate header only when the reply is serialised.
    const std::string bytes = WebReplyBytes(Get("/manager", "").reply, false);
    EXPECT_THAT(bytes,
                HasSubstr("\r\nWWW-Authenticate: Basic realm=\"Ostrel Mobile Manager\"\r\n"));
}

TEST_F(ManagerWebTest, EachPathServesItsPageAndSendsItsCommand) {
    struct Case {
        std::string target;
        int status;
        std::string page;     // the body holds this
        std::string command;  // sent first, to `address`
        std::string address;
    };
    const std::string sent = "Your lock request has been sent.";
    // An empty page always matches, since HasSubstr with an empty string holds, and an empty
    // command means none was produced. The whole query, percent-decoded, is the computer name. So
    // lab%207 finds lab 7, while lab+7 and pc9 name no computer and give 500 with the name in the
    // body.
    const Case cases[] = {
        {"/manager", 200, "<h><a href=\"/view/computer?pc1\">pc1</a>", "", ""},
        {"/view/computer?pc1", 200, "pc1 Locked ann 1 min 1 sec 1 days 1 hrs 1 min 1 sec", "", ""},
        {"/view/computer?lab%207", 200, "lab 7 Unlocked", "", ""},
        {"/lock/computer?pc1", 200, sent, "lock", "10.0.0.5"},
        {"/lock/computer?lab%207", 200, sent, "lock", "10.0.0.6"},
        {"/unlock/computer?pc1", 200, sent, "unlock", "10.0.0.5"},
        {"/standby/computer?pc1", 200, sent, "standby", "10.0.0.5"},
        {"/hibernate/computer?pc1", 200, sent, "hibernate", "10.0.0.5"},
        {"/runupdate/computer?pc1", 200,
         "Your request to run the update script on pc1 has been sent.", "runupdatescript",
         "10.0.0.5"},
        {"/leavemessage/computer?pc1", 200, "Leave a message -- not yet working.", "", ""},
        {"/viewlogs/computer?pc1", 200, "View Logs -- not yet working.", "", ""},
        {"/lock/computer?pc9", 500, "pc9", "", ""},
        {"/view/computer?lab+7", 500, "lab+7", "", ""},
        // Paths are the request's, never a piece of the line elsewhere.
        {"/view/computer?pc1&x=/lock/computer", 500, "", "", ""},
        {"/favicon.ico?/lock/computer", 404, "404 Not Found", "", ""},
        {"/managerx", 404, "", "", ""},
        {"/", 404, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const WebOutcome outcome = Get(c.target);
        EXPECT_EQ(outcome.reply.status, c.status);
        EXPECT_THAT(outcome.reply.body, HasSubstr(c.page));
        // Only a 200 reply is wrapped in the html doctype; error bodies go out as they are.
        EXPECT_EQ(outcome.reply.body.starts_with("<!doctype html>"), c.status == 200);
        EXPECT_EQ(outcome.command ? outcome.command->request.command : "", c.command);
        EXPECT_EQ(outcome.command ? outcome.command->address : "", c.address);
        // No web command asks for its reply to be logged, and none of these paths is the status
        // query.
        EXPECT_FALSE(outcome.command && outcome.command->request.logReply);
        EXPECT_FALSE(outcome.statusQuery);
    }
}

TEST_F(ManagerWebTest, UpdateScriptIsHiddenAsTheSettingSays) {
    // The hideUpdate argument decides the params of the runupdatescript command: true gives
    // flags=hidden, false gives flags= with nothing after it.
    EXPECT_EQ(Get("/runupdate/computer?pc1", Basic("administrator", "secret"), true)
                  .command->request.params,
              "flags=hidden");
    EXPECT_EQ(Get("/runupdate/computer?pc1", Basic("administrator", "secret"), false)
                  .command->request.params,
              "flags=");
}

TEST_F(ManagerWebTest, IndexListsEveryComputerEncodedAndEscaped) {
    // A third computer with markup in its name shows both encodings: its link percent-encodes the
    // name and its text HTML-escapes it, just as the space in lab 7 becomes %20.
    computers_.MergeStatusReport(Report("<b>&co", "10.0.0.7", "Locked"));
    // Computers are listed in the order merged, each as a link, a status span and a break, between
    // the header and footer templates.
    EXPECT_EQ(Get("/manager").reply.body,
              "<!doctype html><h>"
              "<a href=\"/view/computer?pc1\">pc1</a> <span class=\"status\">Locked</span><br>"
              "<a href=\"/view/computer?lab%207\">lab 7</a> <span class=\"status\">Unlocked</span>"
              "<br><a href=\"/view/computer?%3Cb%3E%26co\">&lt;b&gt;&amp;co</a> "
              "<span class=\"status\">Locked</span><br><f>");
    // With no computers the body is the doctype and the two templates alone.
    computers_.Clear();
    EXPECT_EQ(Get("/manager").reply.body, "<!doctype html><h><f>");
}

TEST_F(ManagerWebTest, LogLinesOfACommand) {
    Get("/lock/computer?pc1");
    // A lock request logs these lines in order: the request line with the user and a masked
    // password, the credential check, the command, and the lookup of pc1, found at index 0.
    EXPECT_THAT(log_.lines, ElementsAre(":HTTP CommandGet: GET /lock/computer?pc1 HTTP/1.1 : user: "
                                        "administrator  .. pass: *****",
                                        ":HTTP: Credientials Work!", ":HTTP : Serving up.",
                                        ":Lock Computer Command : GET /lock/computer?pc1 HTTP/1.1",
                                        ":Request Command: GET", ":ComputerGetIndex:pc1",
                                        ":ComputerGetIndex: Found: 0"));
    Get("/manager");
    // Every request also logs its raw line with the remote address, and an index page ends its log
    // with the response line.
    EXPECT_THAT(log_.lines, Contains(":Raw Command from 10.0.0.9: GET /manager HTTP/1.1"));
    EXPECT_EQ(log_.lines.back(), ":response set.");
}

TEST_F(ManagerWebTest, RemoteRequestsAreNotedUnlessTheyComeFromThisComputer) {
    struct Case {
        const char* remote;
        const char* host;
        bool noted;
    };
    const Case cases[] = {
        {"127.0.0.1", "localhost:888", false},
        {"10.0.0.9", "10.0.0.2:888", false},
        {"10.0.0.9", "manager.lan:888", true},
        {"10.0.0.9", "", true},
    };
    for (const Case& c : cases) {
        HttpRequestReader reader;
        reader.Feed(std::string("GET /manager HTTP/1.1\r\nHost: ") + c.host +
                    "\r\nAuthorization: " + Basic("administrator", "secret") + "\r\n\r\n");
        log_.lines.clear();
        handler_.Handle(reader.Request(), c.remote, computers_, true);
        const std::string line = std::string(":Remote HTTP request (") + c.host + ")";
        EXPECT_EQ(log_.lines.back() == line, c.noted) << c.remote << " " << c.host;
    }
}

TEST_F(ManagerWebTest, QueryResponseAsksForTheCallersStatus) {
    // /queryresponse yields no command; statusQuery carries the caller's address instead.
    const WebOutcome outcome = Get("/queryresponse");
    EXPECT_EQ(outcome.reply.status, 200);
    EXPECT_EQ(outcome.statusQuery, "10.0.0.9");
    EXPECT_EQ(log_.lines.back(), "Report from 10.0.0.9");
}

TEST_F(ManagerWebTest, ViewIsFilledInOnePassEscapedAndKeptAsTheTildeFile) {
    // A computer named %STATUS% with a script tag as its status shows that tokens are replaced in
    // a single pass. The name put in for %ComputerName% is not scanned again for %status%, and the
    // status is HTML-escaped.
    computers_.MergeStatusReport(
        "<computername>%STATUS%</computername><internalip>10.0.0.8"
        "</internalip><status><script>x</script></status>");
    const WebOutcome outcome = Get("/view/computer?%25STATUS%25");
    ASSERT_EQ(outcome.reply.status, 200);
    EXPECT_THAT(outcome.reply.body, HasSubstr("%STATUS% &lt;script&gt;x&lt;/script&gt;"));
    // The filled page, without the doctype prefix, is also written to the template's
    // tilde-prefixed copy in the same folder.
    EXPECT_EQ(files_.ReadFile(std::string(kFolder) + "~managercomputerview.html"),
              outcome.reply.body.substr(std::string("<!doctype html>").size()));

    // A folder the console may not write to still serves the page.
    files_.SetReadOnly(std::string(kFolder) + "~managercomputerview.html", true);
    EXPECT_THAT(Get("/view/computer?pc1").reply.body, HasSubstr("pc1 Locked"));
}

TEST_F(ManagerWebTest, AMissingTemplateIsAnErrorWithItsName) {
    // Each pass removes one index template and expects a plain-text 500 that names it. It then
    // puts back an empty file, so the next pass lacks only its own template.
    for (const char* name : {"managerindexheader.html", "managerindexfooter.html"}) {
        SetUp();
        files_.DeleteFile(std::string(kFolder) + name);
        const WebOutcome outcome = Get("/manager");
        EXPECT_EQ(outcome.reply.status, 500);
        EXPECT_EQ(outcome.reply.body, std::string("Cannot open file ") + name);
        EXPECT_EQ(outcome.reply.contentType, "text/plain; charset=utf-8");
        files_.SetFile(std::string(kFolder) + name, "");
    }
    // Without the computer view template a view page fails with 500 as well.
    files_.DeleteFile(std::string(kFolder) + "managercomputerview.html");
    EXPECT_EQ(Get("/view/computer?pc1").reply.status, 500);
}

TEST(WebPages, BasicCredentialsAndPercentDecoding) {
    // The scheme matches in any case and may be followed by several spaces. The decoded text
    // splits at the first colon, so the password keeps any later colons.
    const auto parsed = ParseBasicAuthorization("basic   " + Base64("a:b:c"));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->user, "a");
    EXPECT_EQ(parsed->password, "b:c");
    // Credentials without a colon are refused.
    EXPECT_FALSE(ParseBasicAuthorization("Basic " + Base64("nocolon")));
    EXPECT_FALSE(ParseBasicAuthorization("Basic Q"));  // a lone digit is no byte
    EXPECT_FALSE(ParseBasicAuthorization(""));

    // PercentDecode turns only a percent sign followed by two hex digits into a byte. Plus signs,
    // a trailing percent, non-hex digits and a cut-off escape stay as written.
    const std::pair<const char*, const char*> cases[] = {
        {"lab%207", "lab 7"},
        {"a+b", "a+b"},
        {"%41%62", "Ab"},
        {"50%", "50%"},
        {"%zz", "%zz"},
        {"%4", "%4"},
        {"%25STATUS%25", "%STATUS%"},
    };
    for (const auto& [text, decoded] : cases) EXPECT_EQ(PercentDecode(text), decoded) << text;
}

TEST(WebPages, ReplyBytesCarryTheLengthAndHeadHasNoBody) {
    const WebReply page = WebPage("héllo");
    // Content-Length counts bytes: the 15-byte doctype plus héllo, whose é is two bytes in UTF-8,
    // gives 21.
    const std::string bytes = WebReplyBytes(page, false);
    EXPECT_TRUE(
        bytes.starts_with("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n"
                          "Content-Length: 21\r\n"));
    EXPECT_TRUE(bytes.ends_with("\r\n\r\n<!doctype html>héllo"));
    // A HEAD reply, asked for with true, keeps the headers but ends before the body.
    EXPECT_TRUE(WebReplyBytes(page, true).ends_with("\r\n\r\n"));
    EXPECT_TRUE(WebReplyBytes(WebError("x"), false).starts_with("HTTP/1.1 500 "));
}

}  // namespace
}  // namespace ostrel
