/*
 * Tests ReportSecurityEvent. It takes an EventLog, a policy of two flags plus a master address, a
 * datagram sender and the event text. The first flag decides whether a "Security Event:" line goes
 * into the day's log file. The second decides whether one datagram of "/se:" followed by the text
 * goes to that address on port 8778; the four flag combinations show that the two act
 * independently. With debug tracing on, the event and the send are traced in the log as well.
 */
#include "core/common/security_event.h"

#include <gtest/gtest.h>

#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_file_system.h"
#include "platform/fake/recording_datagram_sender.h"

namespace ostrel {
namespace {

// The daily log path that the fake clock's current day maps to inside the data folder given to
// EventLog.
constexpr char kToday[] = "/data/Logs/Dec-09-09.txt";
constexpr char kEvent[] = "Incorrect password to access Options";

struct PolicyCase {
    bool logBadPasswords;
    bool reportSecurityEvents;
    bool logged;
    bool sent;
};

TEST(SecurityEvent, PolicyDecidesBetweenLogLineAndDatagram) {
    const PolicyCase cases[] = {
        {true, true, true, true},
        {true, false, true, false},
        {false, true, false, true},
        {false, false, false, false},
    };
    for (const PolicyCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "log " << c.logBadPasswords << " report " << c.reportSecurityEvents);
        FakeFileSystem files;
        files.AddDirectories("/data");
        FakeClock clock;
        EventLog log(files, clock, "/data/", "/prog/");
        RecordingDatagramSender sender;
        ReportSecurityEvent(log, {c.logBadPasswords, c.reportSecurityEvents, "10.0.0.1"}, sender,
                            kEvent);

        // A missing file reads as empty, so the cases that log nothing simply fail to find the
        // line.
        const std::string text = files.ReadFile(kToday).value_or("");
        EXPECT_EQ(text.find("] Security Event: Incorrect password to access Options\r\n") !=
                      std::string::npos,
                  c.logged);
        const auto expected =
            c.sent ? std::vector<RecordingDatagramSender::Datagram>{{"10.0.0.1", 8778,
                                                                     "/se:" + std::string(kEvent)}}
                   : std::vector<RecordingDatagramSender::Datagram>{};
        EXPECT_EQ(sender.Sent(), expected);
    }
}

TEST(SecurityEvent, TracesTheEventAndTheSend) {
    FakeFileSystem files;
    files.AddDirectories("/data");
    FakeClock clock;
    EventLog log(files, clock, "/data/", "/prog/");
    log.SetDebugSwitches(true, false);
    RecordingDatagramSender sender;
    ReportSecurityEvent(log, {false, true, "10.0.0.1"}, sender, kEvent);
    // The file opens with a header and two blank lines; with tracing on even an event that is not
    // logged shows up as a starred trace line, followed by the trace of the send.
    EXPECT_EQ(files.ReadFile(kToday),
              "-- Ostrel3 log file -- created 12/9/2009 3:04:05 PM\r\n\r\n\r\n"
              "[3:04:05 PM] *Security Event: Incorrect password to access Options\r\n"
              "[3:04:05 PM] *UDP SEND to 10.0.0.1\r\n");
}

}  // namespace
}  // namespace ostrel
