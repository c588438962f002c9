/*
 * Tests the workstation's message pieces: the count label, the list of received messages, the text
 * of a remote message and of the reader, the checks on a note a visitor leaves, and the away
 * dialog's countdown. Each is a free function or small class checked by value. CheckNote runs over
 * a table of settings and notes, and AwayCountdown is stepped like a timer.
 */
#include <gtest/gtest.h>

#include "core/common/ostrel_settings.h"
#include "core/workstation/messages/away_countdown.h"
#include "core/workstation/messages/message_list.h"
#include "core/workstation/messages/note_checks.h"

namespace ostrel {
namespace {

// A fixed time at 14:05:09, which the reader text shows in 12-hour form as 2:05:09 PM.
const LocalDateTime kNoon{2026, 12, 11, 14, 5, 9, 0};

TEST(MessageCountText, PluralUnlessExactlyOne) {
    // Only a count of exactly one is singular; zero is plural.
    EXPECT_EQ(MessageCountText(0), "0 Messages");
    EXPECT_EQ(MessageCountText(1), "1 Message");
    EXPECT_EQ(MessageCountText(2), "2 Messages");
    EXPECT_EQ(MessageCountText(11), "11 Messages");
    EXPECT_EQ(MessageCountText(1001), "1001 Messages");
}

TEST(TMessageList, KeepsMessagesOldestFirst) {
    TMessageList list;
    EXPECT_TRUE(list.Empty());
    // Add appends, so index 0 is the first message added.
    list.Add({kNoon, "a", "s", "one"});
    list.Add({kNoon, "b", "", "two"});
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.At(0).Body, "one");
    EXPECT_EQ(list.At(1).From, "b");
}

TEST(RemoteMessageBody, TheAddressEndsTheBody) {
    // The address line is added even when the body and address are empty.
    EXPECT_EQ(RemoteMessageBody({.Body = "call me", .Email = "a@b.org"}),
              "call me\r\n\r\nFrom email: a@b.org");
    EXPECT_EQ(RemoteMessageBody({}), "\r\n\r\nFrom email: ");
}

TEST(MessageReaderText, LabelsTimeTwoEmptyLinesAndTheBody) {
    // Labels are padded to line up, and two empty lines separate the header from the body.
    EXPECT_EQ(MessageReaderText({kNoon, "Ann", "Lunch?", "Line 1\r\nLine 2"}),
              "From   : Ann\r\nSubject: Lunch?\r\nTime   : 12/11/2026 2:05:09 PM\r\n\r\n\r\n"
              "Line 1\r\nLine 2");
    EXPECT_EQ(MessageReaderText({kNoon, "", "", ""}),
              "From   : \r\nSubject: \r\nTime   : 12/11/2026 2:05:09 PM\r\n\r\n\r\n");
}

struct NoteCase {
    const char* name;
    bool reqName, reqSubject, reqEmail;
    NoteEntry note;
    std::optional<NoteProblem> problem;
};

class CheckNoteTest : public testing::TestWithParam<NoteCase> {};

// Checks run in the order name, subject, email, message, and the first failure is returned. The
// first three run only when their setting asks for them. A single blank counts as filled.
TEST_P(CheckNoteTest, FirstFailingCheckWins) {
    const NoteCase& c = GetParam();
    TOstrelSettings settings;
    settings.reqName = c.reqName;
    settings.reqSubject = c.reqSubject;
    settings.reqEmail = c.reqEmail;
    EXPECT_EQ(CheckNote(settings, c.note), c.problem);
}

const NoteProblem kNoName{"You must enter in your name into the From field.", NoteField::kFrom};
const NoteProblem kNoSubject{"You must enter in a subject.", NoteField::kSubject};
const NoteProblem kBadEmail{"You must enter in a valid email address.", NoteField::kEmail};
// The empty-message problem names no field to focus.
const NoteProblem kNoMessage{"You must enter a message!", std::nullopt};

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckNoteTest,
    testing::Values(
        NoteCase{"NothingRequired", false, false, false, {.message = "hi"}, std::nullopt},
        NoteCase{"OneBlankIsAMessage", false, false, false, {.message = " "}, std::nullopt},
        NoteCase{"EmptyMessage", false, false, false, {}, kNoMessage},
        NoteCase{"NameFirst", true, true, true, {}, kNoName},
        NoteCase{"BlankNameCounts", true, true, true, {.from = " "}, kNoSubject},
        NoteCase{"EmailAfterSubject",
                 true,
                 true,
                 true,
                 {.from = "a", .subject = "s", .email = "a@localhost"},
                 kBadEmail},
        NoteCase{"MessageLast",
                 true,
                 true,
                 true,
                 {.from = "a", .subject = "s", .email = "a@b.org"},
                 kNoMessage},
        NoteCase{"AllGiven", true, true, true, {"a", "s", "a@b.org", "m"}, std::nullopt},
        NoteCase{"EmailNotRequired",
                 false,
                 false,
                 false,
                 {.email = "junk", .message = "m"},
                 std::nullopt}),
    [](const testing::TestParamInfo<NoteCase>& info) { return info.param.name; });

TEST(AwayCountdown, ShowsEverySecondDownToZeroThenExpires) {
    // Each Step reports the seconds left, then counts down. The step that shows 0 is the one that
    // expires, so a length of 3 takes four steps.
    AwayCountdown countdown(3);
    for (const char* seconds : {"3", "2", "1"}) {
        const AwayCountdown::Tick tick = countdown.Step();
        EXPECT_EQ(tick.status, std::string("Using default message in ") + seconds + " seconds");
        EXPECT_FALSE(tick.expired);
    }
    const AwayCountdown::Tick last = countdown.Step();
    EXPECT_EQ(last.status, "Using default message in 0 seconds");
    EXPECT_TRUE(last.expired);
}

TEST(AwayCountdown, LengthsOutsideTheDialogsRangeAreBroughtIntoIt) {
    // Zero and negative lengths start at 1, and 5000 is cut to 999.
    for (const int seconds : {0, -5}) {
        AwayCountdown countdown(seconds);
        EXPECT_EQ(countdown.Step().status, "Using default message in 1 seconds");
        EXPECT_TRUE(countdown.Step().expired);
    }
    EXPECT_EQ(AwayCountdown(5000).Step().status, "Using default message in 999 seconds");
}

}  // namespace
}  // namespace ostrel
