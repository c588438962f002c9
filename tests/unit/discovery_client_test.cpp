/*
 * Covers the console's workstation discovery. It checks the broadcast query text, how
 * DiscoveryAnswers logs every answer but keeps each valid sender once, and how RecordsToPrune
 * picks computer-list records whose address did not answer. It also checks the lines written for
 * event datagrams and for failed status replies, and the address count of a scan range. Several
 * tests read the lines RecordingManagerLog captured, to confirm that control characters in text
 * from workstations show as '?'.
 */
#include "core/console/discovery_client.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/recording_manager_log.h"

namespace ostrel {
namespace {

using testing::ElementsAre;

// Builds the computer-name and internal-IP fragment of a status reply, in the form
// TComputerList::MergeStatusReport reads.
std::string Report(const std::string& name, const std::string& address) {
    return "<computername>" + name + "</computername><internalip>" + address + "</internalip>";
}

// Every Receive adds a "name . address" log line, even for a repeat or a bad address. Found keeps
// only valid addresses, in first-seen order. The empty address and the one with a leading-zero
// octet are logged but not kept.
TEST(Discovery, AnswersAreLoggedAndValidSendersKeptOnceInOrder) {
    EXPECT_EQ(DiscoveryBroadcastText("10.77.0.1"), "/query?sendto=10.77.0.1");
    RecordingManagerLog log;
    DiscoveryAnswers answers(log);
    answers.Receive("10.77.0.3", "10.77.0.3");
    answers.Receive("10.77.0.2", "10.77.0.2");
    answers.Receive("10.77.0.3", "10.77.0.3");  // a second answer starts no second query
    answers.Receive("x", "");
    answers.Receive("x", "01.2.3.4");
    EXPECT_THAT(answers.Found(), ElementsAre("10.77.0.3", "10.77.0.2"));
    EXPECT_THAT(log.lines, ElementsAre("10.77.0.3 . 10.77.0.3", "10.77.0.2 . 10.77.0.2",
                                       "10.77.0.3 . 10.77.0.3", "x . ", "x . 01.2.3.4"));
}

TEST(Discovery, PruningRemovesRecordsWhoseAddressDidNotAnswer) {
    TComputerList list;
    for (const char* name : {"a", "b", "c", "d"}) {
        list.MergeStatusReport(Report(name, std::string("10.0.0.") + (name[0] == 'c' ? "9" : "1")));
    }
    list.MergeStatusReport(Report("e", "10.0.0.2"));
    EXPECT_THAT(RecordsToPrune(list, {"10.0.0.1", "10.0.0.7"}), ElementsAre(4, 2));
    EXPECT_THAT(RecordsToPrune(list, {}), ElementsAre(4, 3, 2, 1, 0));
    EXPECT_THAT(RecordsToPrune(list, {"10.0.0.1", "10.0.0.2", "10.0.0.9"}), ElementsAre());
}

// A "/se:" or "/pe:" marker is found at its first occurrence, and everything after it becomes the
// event text. A datagram carrying both markers yields the security line first. Text with no marker
// is logged as unknown. CR, LF, ESC and DEL each show as '?'.
TEST(Discovery, EventDatagramLines) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // 5000 characters after the marker, of which only the first 4096 appear in the logged line.
    const std::string big = "/se:" + std::string(5000, 'x');
    const Case cases[] = {
        {"/se:Incorrect username/password entered for user: bob",
         {"UDP: Security Event: From 10.0.0.5:40000 : Incorrect username/password entered for "
          "user: bob"}},
        {"/pe:", {"UDP: Power Event: From 10.0.0.5:40000 : "}},
        {"junk /se:a/se:b", {"UDP: Security Event: From 10.0.0.5:40000 : a/se:b"}},
        {"/pe:x/se:y",
         {"UDP: Security Event: From 10.0.0.5:40000 : y",
          "UDP: Power Event: From 10.0.0.5:40000 : x/se:y"}},
        {"hello", {"Unknown UDP datagram: hello"}},
        {"/se:a\r\n[1:00:00 PM] forged\x1b[2J",
         {"UDP: Security Event: From 10.0.0.5:40000 : a??[1:00:00 PM] forged?[2J"}},
        {"hi\nthere\x7f", {"Unknown UDP datagram: hi?there?"}},
        {big, {"UDP: Security Event: From 10.0.0.5:40000 : " + std::string(4096, 'x')}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EventDatagramLines(c.text, "10.0.0.5", 40000), c.lines) << c.text;
    }
}

// A reply holding "200 " and a report returns true with no log line. An empty reply logs the
// "strange response" line and then the reply itself, here an empty line. A timeout and a failure
// each log one line naming the address in brackets.
TEST(Discovery, StatusRepliesToMergeAndLogLinesOfFailures) {
    RecordingManagerLog log;
    EXPECT_TRUE(CheckStatusReply(log, "10.0.0.5", QueryEnd::kReply, "",
                                 "<HTML><BODY><B>200 " + Report("pc", "10.0.0.5")));
    EXPECT_FALSE(CheckStatusReply(log, "10.0.0.6", QueryEnd::kReply, "", ""));
    EXPECT_FALSE(CheckStatusReply(log, "10.0.0.7", QueryEnd::kConnectTimeout, "", ""));
    EXPECT_FALSE(CheckStatusReply(log, "10.0.0.8", QueryEnd::kFailed, "Connection refused", ""));
    EXPECT_THAT(log.lines,
                ElementsAre("IP address 10.0.0.6 sent a strange response:", "",
                            "Connection timed out (10.0.0.7)", "Connection refused (10.0.0.8)"));
}

// Whatever a workstation sends, each console log writer adds exactly one line.
TEST(Discovery, ConsoleLogKeepsOutsideTextOnOneLine) {
    const std::string forged = "x\r\n[1:00:00 PM] forged\x1b[2J";
    const std::string shown = "x??[1:00:00 PM] forged?[2J";
    RecordingManagerLog log;
    DiscoveryAnswers(log).Receive(forged, "10.0.0.3");
    CheckStatusReply(log, "10.0.0.4", QueryEnd::kReply, "", forged);
    CheckStatusReply(log, "10.0.0.5", QueryEnd::kFailed, forged, "");
    // Looking up a name in an empty list logs the sanitised name and then a "NOT Found: -1" line.
    TComputerList().ComputerGetIndex(forged, log);
    log.LogAppend(forged);
    EXPECT_THAT(log.lines, ElementsAre(shown + " . 10.0.0.3",
                                       "IP address 10.0.0.4 sent a strange response:", shown,
                                       shown + " (10.0.0.5)", ":ComputerGetIndex:" + shown,
                                       ":ComputerGetIndex: NOT Found: -1" + shown));
}

TEST(Discovery, ScanRange) {
    struct Case {
        const char* first;
        const char* last;
        std::uint64_t count;
        const char* error;
    };
    const Case cases[] = {
        {"10.0.0.1", "10.0.0.10", 10, ""},
        {"10.0.0.1", "10.0.0.1", 1, ""},
        {"10.0.1.0", "10.0.0.255", 0, ""},
        {"10.0.0.0", "10.0.255.255", 65536, ""},
        {"1.1.1.1", "255.255.255.255", 0xFEFEFEFFull, ""},
        {"192.168.1.300", "10.0.0.1", 0, "Starting IP is not valid."},
        {"10.0.0.1", "", 0, "Ending IP is not valid."},
    };
    for (const Case& c : cases) {
        const ScanRange range = MakeScanRange(c.first, c.last);
        EXPECT_EQ(range.error, c.error) << c.first;
        EXPECT_EQ(range.Count(), c.count) << c.first << " " << c.last;
    }
}

}  // namespace
}  // namespace ostrel
