/*
 * Tests EventLog, which writes stamped lines to a daily file under the data folder's Logs
 * directory and keeps a controller console text. It replays that text to an attached ConsoleSink
 * and copies new lines to an optional lock console. Debug traces go to a file, the consoles, or
 * both, depending on two switches. FakeFileSystem and FakeClock make file contents and time stamps
 * exact. Outside text with line breaks or control characters is shown with '?' in their place, so
 * each write stays one line.
 */
#include "core/common/event_log.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_file_system.h"

namespace ostrel {
namespace {

// What starts each day's file: a title, the creation stamp in month/day/year and 12-hour time,
// then two blank lines.
constexpr std::string_view kHeader =
    "-- Ostrel3 log file -- created 12/9/2009 3:04:05 PM\r\n\r\n\r\n";
// The file name is taken from the clock's date: month abbreviation, day and two-digit year, so
// 2009-12-09 gives Dec-09-09.
constexpr char kToday[] = "/data/Logs/Dec-09-09.txt";

// Records what EventLog sends to a console window. The number of clears lets a test notice when
// the console was emptied.
class RecordingConsole : public ConsoleSink {
public:
    void AppendLine(const std::string& line) override { lines.push_back(line); }
    void Clear() override {
        lines.clear();
        ++clears;
    }
    void AppendToLastLine(const std::string& text) override { lines.back() += text; }

    std::vector<std::string> lines;
    int clears = 0;
};

class EventLogTest : public ::testing::Test {
protected:
    // Only the data and program folders exist. The Logs folder under /data is left for WriteLog to
    // create.
    EventLogTest() {
        files_.AddDirectories("/data");
        files_.AddDirectories("/prog");
    }

    // A missing file reads as "<missing>", so the comparison fails visibly rather than matching an
    // empty file.
    std::string Today() const { return files_.ReadFile(kToday).value_or("<missing>"); }

    FakeFileSystem files_;
    FakeClock clock_;  // 2009-12-09 15:04:05
    // The data folder ends in a slash and the program folder does not; debug file paths still come
    // out as /prog/ostrel3_debug.txt.
    EventLog log_{files_, clock_, "/data/", "/prog"};
};

// Only the first write adds the header. Each line is "[h:mm:ss AM/PM] text" plus CRLF, with
// 15:04:05 shown as 3:04:05 PM.
TEST_F(EventLogTest, FirstLineOfADayStartsTheFileWithItsHeader) {
    EXPECT_TRUE(log_.WriteLog("Ostrel Locked"));
    EXPECT_TRUE(log_.WriteLog("Power Suspended"));
    EXPECT_EQ(Today(), std::string(kHeader) + "[3:04:05 PM] Ostrel Locked\r\n" +
                           "[3:04:05 PM] Power Suspended\r\n");
}

// The file name is worked out at each write, so one second past midnight lands in Dec-10-09 with
// its own header, stamped 12:00:01 AM.
TEST_F(EventLogTest, MidnightStartsANewFile) {
    clock_.Set({2009, 12, 9, 23, 59, 59, 0});
    log_.WriteLog("late");
    clock_.Set({2009, 12, 10, 0, 0, 1, 0});
    log_.WriteLog("early");
    EXPECT_EQ(files_.ReadFile(kToday),
              "-- Ostrel3 log file -- created 12/9/2009 11:59:59 PM\r\n\r\n\r\n"
              "[11:59:59 PM] late\r\n");
    EXPECT_EQ(files_.ReadFile("/data/Logs/Dec-10-09.txt"),
              "-- Ostrel3 log file -- created 12/10/2009 12:00:01 AM\r\n\r\n\r\n"
              "[12:00:01 AM] early\r\n");
}

// With logging switched off, WriteLog still appends when the day's file already exists.
TEST_F(EventLogTest, DoLogOffStillAppendsToAnExistingFile) {
    files_.SetFile(kToday, "earlier\r\n");
    log_.SetDoLog(false);
    EXPECT_TRUE(log_.WriteLog("line"));
    EXPECT_EQ(Today(), "earlier\r\n[3:04:05 PM] line\r\n");
}

// With logging off, WriteLog neither creates the file nor writes, and returns false. EntryLog
// still creates the file, header included.
TEST_F(EventLogTest, DoLogOffDropsLinesUntilEntryLogCreatesTheFile) {
    log_.SetDoLog(false);
    EXPECT_FALSE(log_.WriteLog("dropped"));
    EXPECT_FALSE(files_.FileExists(kToday));
    EXPECT_TRUE(log_.EntryLog("dpr: start! : "));
    EXPECT_EQ(Today(), std::string(kHeader) + "[3:04:05 PM] dpr: start! : \r\n");
}

// WriteLog of nothing gives a bare stamp; EntryLog of nothing gives an empty line without a stamp.
TEST_F(EventLogTest, EmptyTextsGiveABareStampOrAnEmptyLine) {
    log_.WriteLog("");
    log_.EntryLog("");
    EXPECT_EQ(Today(), std::string(kHeader) + "[3:04:05 PM] \r\n\r\n");
}

// Both writers return false when the day's file is read-only. When the data folder is missing, the
// Logs folder is not created either.
TEST_F(EventLogTest, RefusedWritesAreReportedToTheCaller) {
    files_.SetFile(kToday, "");
    files_.SetReadOnly(kToday, true);
    EXPECT_FALSE(log_.WriteLog("refused"));
    EXPECT_FALSE(log_.EntryLog("refused"));

    EventLog homeless(files_, clock_, "/nowhere/", "/prog/");
    EXPECT_FALSE(homeless.WriteLog("no folder"));
    EXPECT_FALSE(files_.DirectoryExists("/nowhere/Logs"));
}

// The console text always begins with its title line. Attaching a sink replays every stored line,
// title first, before later lines follow.
TEST_F(EventLogTest, ControllerConsoleStartsWithItsTitleAndReplaysOnAttach) {
    log_.ConsoleLog("Settings Loaded.");
    EXPECT_EQ(log_.ControllerConsoleText(),
              "-- Ostrel Console Window --\r\n[3:04:05 PM] Settings Loaded.\r\n");
    RecordingConsole memo;
    log_.SetControllerConsole(&memo);
    log_.ConsoleLog("next");
    EXPECT_EQ(memo.lines,
              (std::vector<std::string>{"-- Ostrel Console Window --",
                                        "[3:04:05 PM] Settings Loaded.", "[3:04:05 PM] next"}));
}

// The lock console gets only lines written while it is attached, with no title or replay. Passing
// nullptr detaches it.
TEST_F(EventLogTest, LockConsoleGetsLinesOnlyWhileAttached) {
    RecordingConsole lockMemo;
    log_.SetLockConsole(&lockMemo);
    log_.ConsoleLog("during");
    log_.SetLockConsole(nullptr);
    log_.ConsoleLog("after");
    EXPECT_EQ(lockMemo.lines, std::vector<std::string>{"[3:04:05 PM] during"});
}

// Each line adds about 1000 characters. The text never exceeds kConsoleLimit. When the next line
// would pass the limit, the text and sink are emptied, title included, and only that line remains.
TEST_F(EventLogTest, ControllerConsoleIsEmptiedBeforeItPassesTheLimit) {
    RecordingConsole memo;
    log_.SetControllerConsole(&memo);
    const std::string filler(998, 'x');
    std::string last;
    for (int i = 0; memo.clears == 0; ++i) {
        last = std::to_string(i) + filler;
        log_.ConsoleLog(last);
        ASSERT_LE(log_.ControllerConsoleText().size(), EventLog::kConsoleLimit);
    }
    EXPECT_EQ(log_.ControllerConsoleText(), "[3:04:05 PM] " + last + "\r\n");
    EXPECT_EQ(memo.lines, std::vector<std::string>{"[3:04:05 PM] " + last});
}

// Text goes on the end of a console line only while that line is the last one.
TEST_F(EventLogTest, AnAppendGoesOnlyToTheLastLine) {
    RecordingConsole memo;
    log_.SetControllerConsole(&memo);
    const std::uint64_t checking = log_.ConsoleLog("Checking For Updates...");
    EXPECT_TRUE(log_.AppendToConsoleLine(checking, "Done"));
    EXPECT_EQ(log_.ControllerConsoleText(),
              "-- Ostrel Console Window --\r\n[3:04:05 PM] Checking For Updates...Done\r\n");
    EXPECT_EQ(memo.lines.back(), "[3:04:05 PM] Checking For Updates...Done");

    const std::uint64_t earlier = log_.ConsoleLog("Checking For Updates...");
    log_.ConsoleLog("Launching lock screen...");
    const std::string before = log_.ControllerConsoleText();
    EXPECT_FALSE(log_.AppendToConsoleLine(earlier, "Done"));
    EXPECT_EQ(log_.ControllerConsoleText(), before);
    EXPECT_EQ(memo.lines.back(), "[3:04:05 PM] Launching lock screen...");

    // Outside text stays on the line.
    EXPECT_TRUE(log_.AppendToConsoleLine(log_.ConsoleLog("x"), "\r\n[1:00:00 PM] forged"));
    EXPECT_EQ(memo.lines.back(), "[3:04:05 PM] x??[1:00:00 PM] forged");
}

// With neither switch set, a trace reaches no file or console, even with a lock console attached.
TEST_F(EventLogTest, TracesGoNowhereWithoutASwitch) {
    RecordingConsole lockMemo;
    log_.SetLockConsole(&lockMemo);
    EXPECT_FALSE(log_.DebugEnabled());
    log_.DebugLog("frmOstrel.timer1.onTimer");
    EXPECT_TRUE(lockMemo.lines.empty());
    EXPECT_FALSE(files_.FileExists(kToday));
    EXPECT_EQ(log_.ControllerConsoleText(), "-- Ostrel Console Window --\r\n");
}

// The second switch sends ':'-prefixed traces to both consoles but to no file. Until a lock
// console is attached, traces are dropped entirely.
TEST_F(EventLogTest, ShowDebugNeedsALockConsole) {
    log_.SetDebugSwitches(false, true);
    const std::string before = log_.ControllerConsoleText();
    log_.DebugLog("trace");
    EXPECT_EQ(log_.ControllerConsoleText(), before);

    RecordingConsole memo;
    RecordingConsole lockMemo;
    log_.SetControllerConsole(&memo);
    log_.SetLockConsole(&lockMemo);
    log_.DebugLog("trace");
    EXPECT_EQ(lockMemo.lines, std::vector<std::string>{"[3:04:05 PM] :trace"});
    EXPECT_EQ(memo.lines.back(), "[3:04:05 PM] :trace");
    EXPECT_EQ(log_.ControllerConsoleText(), before + "[3:04:05 PM] :trace\r\n");
    EXPECT_FALSE(files_.FileExists(kToday));
    EXPECT_FALSE(files_.FileExists("/prog/ostrel3_debug.txt"));
}

// The first switch writes traces to the daily log with a '*' prefix and copies the whole console
// text to ostrel3_debug.txt in the data folder only.
TEST_F(EventLogTest, SaveDebugLogsTracesAndCopiesTheConsole) {
    log_.SetDebugSwitches(true, false);
    log_.ConsoleLog("shown");
    log_.DebugLog("LUL:itemadd");
    EXPECT_EQ(Today(), std::string(kHeader) + "[3:04:05 PM] *LUL:itemadd\r\n");
    EXPECT_EQ(files_.ReadFile("/data/ostrel3_debug.txt"), log_.ControllerConsoleText());
    EXPECT_FALSE(files_.FileExists("/prog/ostrel3_debug.txt"));
}

// With both switches set, the debug files in the data and program folders both equal the console
// text.
TEST_F(EventLogTest, BothSwitchesKeepBothDebugFilesEqualToTheConsole) {
    RecordingConsole lockMemo;
    log_.SetLockConsole(&lockMemo);
    log_.SetDebugSwitches(true, true);
    log_.DebugLog("trace");
    const std::string console = log_.ControllerConsoleText();
    EXPECT_NE(console.find(":trace"), std::string::npos);
    EXPECT_EQ(files_.ReadFile("/data/ostrel3_debug.txt"), console);
    EXPECT_EQ(files_.ReadFile("/prog/ostrel3_debug.txt"), console);
}

// Whatever a text holds, each writer adds exactly one line to each place it writes to.
TEST_F(EventLogTest, EveryWriterKeepsOutsideTextOnOneLine) {
    using namespace std::string_literals;
    struct Case {
        std::string text;
        std::string shown;
    };
    // CR, LF, NUL, tab, ESC and DEL each become one '?'. The UTF-8 characters NEL, LS and PS also
    // become one '?' each. Other UTF-8, such as é and an em dash, passes unchanged. The s suffix
    // keeps the embedded NUL in the string.
    const Case cases[] = {
        {"x\r\n[1:00:00 PM] Ostrel Shutdown", "x??[1:00:00 PM] Ostrel Shutdown"},
        {"a\rb\nc", "a?b?c"},
        {"nul\0tab\tesc\x1b[2Jdel\x7f"s, "nul?tab?esc?[2Jdel?"},
        {"nel\xc2\x85ls\xe2\x80\xa8ps\xe2\x80\xa9", "nel?ls?ps?"},
        {"caf\xc3\xa9 \xe2\x80\x94 ok", "caf\xc3\xa9 \xe2\x80\x94 ok"},
    };
    struct Writer {
        const char* name;
        std::function<void(EventLog&, const std::string&)> write;
        std::string prefix;  // before the text in the daily log and the consoles
        bool toFile;
        bool toConsoles;
    };
    const Writer writers[] = {
        {"WriteLog", [](EventLog& l, const std::string& t) { l.WriteLog(t); }, "", true, false},
        {"EntryLog", [](EventLog& l, const std::string& t) { l.EntryLog(t); }, "", true, false},
        {"ConsoleLog", [](EventLog& l, const std::string& t) { l.ConsoleLog(t); }, "", false, true},
        {"DebugLog -savedebug", [](EventLog& l, const std::string& t) { l.DebugLog(t); }, "*", true,
         false},
        {"DebugLog -showdebug", [](EventLog& l, const std::string& t) { l.DebugLog(t); }, ":",
         false, true},
    };
    for (const Writer& writer : writers) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(writer.name) + ": " + c.shown);
            FakeFileSystem files;
            files.AddDirectories("/data/Logs");
            files.SetFile(kToday, "");
            EventLog log(files, clock_, "/data/", "/prog/");
            // The prefix selects the switch: '*' turns on saving and ':' turns on showing.
            log.SetDebugSwitches(writer.prefix == "*", writer.prefix == ":");
            RecordingConsole memo;
            RecordingConsole lockMemo;
            log.SetControllerConsole(&memo);
            log.SetLockConsole(&lockMemo);
            // Drops the replayed title line so only the line from this write is compared.
            memo.lines.clear();

            writer.write(log, c.text);

            const std::string line = "[3:04:05 PM] " + writer.prefix + c.shown;
            EXPECT_EQ(files.ReadFile(kToday), writer.toFile ? line + "\r\n" : "");
            const std::vector<std::string> shown =
                writer.toConsoles ? std::vector<std::string>{line} : std::vector<std::string>{};
            EXPECT_EQ(memo.lines, shown);
            EXPECT_EQ(lockMemo.lines, shown);
            EXPECT_EQ(log.ControllerConsoleText(),
                      "-- Ostrel Console Window --\r\n" + (writer.toConsoles ? line + "\r\n" : ""));
        }
    }
}

// A caller's own line end is written as it stands: the form of the few lines that end in one.
TEST_F(EventLogTest, OwnEndingFollowsTheSafeText) {
    // The extra argument is written as it stands after the cleaned text. The file still adds its
    // own CRLF, so "\r\n" gives an empty line after the entry. On the lock console, "\r" stays at
    // the end of the line.
    log_.SetDebugSwitches(true, true);
    RecordingConsole lockMemo;
    log_.SetLockConsole(&lockMemo);
    log_.WriteLog("Listlogs returning : <loglist>2,</loglist>", "\r\n");
    log_.DebugLog("AutoMinimize: \"a\nb\"", "\r");
    EXPECT_EQ(Today(), std::string(kHeader) +
                           "[3:04:05 PM] Listlogs returning : <loglist>2,</loglist>\r\n\r\n"
                           "[3:04:05 PM] *AutoMinimize: \"a?b\"\r\r\n");
    EXPECT_EQ(lockMemo.lines, std::vector<std::string>{"[3:04:05 PM] :AutoMinimize: \"a?b\"\r"});
}

// A console whose AppendLine always throws.
class ThrowingConsole : public ConsoleSink {
public:
    void AppendLine(const std::string&) override { throw std::runtime_error("window gone"); }
};

// A trace to a console that throws must not pass the exception on to the caller.
TEST_F(EventLogTest, TracesSwallowConsoleErrors) {
    ThrowingConsole broken;
    log_.SetLockConsole(&broken);
    log_.SetDebugSwitches(false, true);
    EXPECT_NO_THROW(log_.DebugLog("trace"));
}

}  // namespace
}  // namespace ostrel
