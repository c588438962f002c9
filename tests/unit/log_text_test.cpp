#include "core/workstation/admin/log_text.h"

#include <gtest/gtest.h>

#include "platform/fake/fake_file_system.h"

namespace ostrel {
namespace {

TEST(LogTextTest, CountsTheHeaderAndEveryLineWithItsLineEnd) {
    const LogText text("Log file for December 09, 2009", "one\r\ntwo\r\n\r\nfour");
    EXPECT_EQ(text.Text(), "Log file for December 09, 2009\none\ntwo\n\nfour");
    EXPECT_EQ(text.LineCount(), 5);
    // Each line followed by CR LF: 30 + 3 + 3 + 0 + 4 characters and five line ends.
    EXPECT_EQ(text.FileLength(), 30 + 3 + 3 + 0 + 4 + 5 * 2);
    EXPECT_EQ(LogText("h", "").LineCount(), 1);
}

TEST(LogTextTest, UserPositionsCountLineBreaksAsTwo) {
    const LogText text("ab", "cd\nef");  // "ab\ncd\nef"; as the user counts: ab CRLF cd CRLF ef
    const struct {
        std::size_t text;
        std::size_t user;
    } cases[] = {{0, 0}, {2, 2}, {3, 4}, {5, 6}, {6, 8}, {8, 10}};
    for (const auto& c : cases) {
        EXPECT_EQ(text.ToCrLf(c.text), c.user) << c.text;
        EXPECT_EQ(text.FromCrLf(c.user), c.text) << c.user;
    }
    EXPECT_EQ(text.FromCrLf(3), 3u);  // between CR and LF: the next line's start
}

TEST(LogTextTest, SearchesForwardAndBackwardIgnoringCase) {
    // Header "H", then "Alpha beta", "BETA gamma", "end".
    const LogText text("H", "Alpha beta\r\nBETA gamma\r\nend\r\n");
    // User positions: H=0, CRLF, "Alpha beta" at 3, "beta" at 9, CRLF, "BETA" at 15, "end" at 27.
    const struct {
        const char* query;
        std::size_t from;
        std::optional<std::size_t> forward;
    } forward[] = {
        {"beta", 0, 9},        // the first one
        {"beta", 9 + 4, 15},   // after the one selected last time: across the line break
        {"beta", 15 + 4, {}},  // the last passed: nothing
        {"END", 0, 27},
        {"", 0, {}},
        {"zzz", 0, {}},
        {"end", 1000, {}},
    };
    for (const auto& c : forward) {
        EXPECT_EQ(text.FindForward(c.query, c.from), c.forward) << c.query << " " << c.from;
    }
    const struct {
        const char* query;
        std::size_t caret;
        std::optional<std::size_t> backward;
    } backward[] = {
        {"beta", 30, 15},   // from the end: the last one
        {"beta", 18, 9},    // "BETA" does not end before the caret
        {"beta", 19, 15},   // ... now it does
        {"alpha", 5, {}},   // longer than the text before the caret
        {"h", 1, 0},
        {"", 30, {}},
    };
    for (const auto& c : backward) {
        EXPECT_EQ(text.FindBackward(c.query, c.caret), c.backward) << c.query << " " << c.caret;
    }
}

TEST(LogTextTest, MarksTheDaysOfAMonthThatHaveALog) {
    FakeFileSystem files;
    files.AddDirectories("/logs");
    for (const char* name : {"Dec-01-09.txt", "Dec-31-09.txt", "Jan-02-10.txt", "Dec-05-10.txt"}) {
        files.SetFile(std::string("/logs/") + name, "x");
    }
    EXPECT_EQ(DaysWithLogs(files, "/logs/", 2009, 12), (std::set<int>{1, 31}));
    EXPECT_EQ(DaysWithLogs(files, "/logs/", 2010, 1), (std::set<int>{2}));
    EXPECT_EQ(DaysWithLogs(files, "/logs/", 2010, 12), (std::set<int>{5}));
    EXPECT_EQ(DailyLogPath("/logs/", {2009, 12, 9}), "/logs/Dec-09-09.txt");
    EXPECT_EQ(LogHeader({2009, 12, 9}), "Log file for December 09, 2009");
    EXPECT_EQ(NoLogText({2010, 1, 2}), "No log file for January 02, 2010");
}

}  // namespace
}  // namespace ostrel
