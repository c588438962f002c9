/*
 * Checks three rule sets of the lock. CoverFaultsOf turns the observed facts about the cover
 * window into an ordered list of faults. CoverLossLog decides when those faults are worth a log
 * line. InputHold turns keyboard and pointer grab results into log lines and changes in whether
 * the keyboard is held. CoverFaultsOf is a pure function of the facts and the screen rectangle.
 * CoverLossLog and InputHold keep state between calls, so their tests feed one observation per
 * call and check each result in sequence.
 */
#include <gtest/gtest.h>

#include "core/workstation/lock/cover_integrity.h"
#include "core/workstation/lock/input_hold.h"

namespace ostrel {
namespace {

// The screen every case is measured against. Both a window placed far outside it and a 1x1 window
// inside it are expected to count as moved.
constexpr ScreenRect kScreen{0, 0, 1024, 768};

// One table row: the name is printed when the row fails. Facts fields left out keep their
// defaults, which the "standing" row shows add up to no fault once the geometry covers the screen.
struct FaultCase {
    const char* name;
    CoverWindowFacts facts;
    std::vector<CoverFault> faults;
};

TEST(CoverIntegrityTest, FaultsOfALook) {
    // The expected lists are compared as whole vectors, so their order matters: reparented comes
    // before unmapped. A destroyed window reports only kDestroyed, even though it is also not
    // viewable.
    const FaultCase cases[] = {
        {"standing", {.geometry = kScreen}, {}},
        {"destroyed hides the rest",
         {.exists = false, .viewable = false},
         {CoverFault::kDestroyed}},
        {"unmapped", {.viewable = false, .geometry = kScreen}, {CoverFault::kUnmapped}},
        {"moved off the screen", {.geometry = {5000, 5000, 1024, 768}}, {CoverFault::kMoved}},
        {"one pixel", {.geometry = {0, 0, 1, 1}}, {CoverFault::kMoved}},
        {"empty shape", {.geometry = kScreen, .shaped = true}, {CoverFault::kShaped}},
        {"another window above", {.geometry = kScreen, .onTop = false}, {CoverFault::kCovered}},
        {"reparented into a hidden window",
         {.viewable = false, .childOfRoot = false, .geometry = {0, 0, 1024, 768}},
         {CoverFault::kReparented, CoverFault::kUnmapped}},
    };
    for (const FaultCase& c : cases) {
        EXPECT_EQ(CoverFaultsOf(c.facts, kScreen), c.faults) << c.name;
    }
}

// Traces the episode rule with timestamps in milliseconds. Only a real loss logs a line, and only
// the first loss of an episode does.
TEST(CoverIntegrityTest, OneLinePerEpisodeOfAttacks) {
    CoverLossLog log;
    // A fresh log fed an empty fault list reports no line and no loss.
    EXPECT_EQ(log.Update({}, 0), std::nullopt);
    EXPECT_FALSE(log.Lost());
    // Another window above the lock is no lost cover.
    EXPECT_EQ(log.Update({CoverFault::kCovered}, 10), std::nullopt);
    EXPECT_FALSE(log.Lost());

    // The first loss names each distinct fault once, in first-seen order: the repeated kUnmapped
    // shows up a single time.
    EXPECT_EQ(
        log.Update({CoverFault::kReparented, CoverFault::kUnmapped, CoverFault::kUnmapped}, 100),
        "Lock screen taken away by another program (reparented, unmapped); put back");
    EXPECT_TRUE(log.Lost());
    // Put back and taken again and again within the quiet time: one line.
    for (std::int64_t at = 110; at < 3000; at += 100) {
        EXPECT_EQ(log.Update({}, at), std::nullopt);
        EXPECT_FALSE(log.Lost());
        EXPECT_EQ(log.Update({CoverFault::kDestroyed}, at + 50), std::nullopt);
        EXPECT_TRUE(log.Lost());
    }
    EXPECT_EQ(log.Update({}, 3000), std::nullopt);
    // Standing for the quiet time ends the episode: the next loss is said again.
    EXPECT_EQ(log.Update({}, 2950 + CoverLossLog::kQuietMs), std::nullopt);
    // This loss comes kQuietMs after the last one at 2960, so it starts a new episode and is
    // logged again.
    EXPECT_EQ(log.Update({CoverFault::kShaped}, 2960 + CoverLossLog::kQuietMs),
              "Lock screen taken away by another program (shaped); put back");
}

// Grab results for keyboard and pointer, fed in sequence. A line is produced only when the
// situation changes. keyboardHeld is reported only when it differs from the last reported state,
// so a pointer-only loss leaves it empty.
TEST(InputHoldTest, ForeignGrabSaidOnceAndTheKeyboardStateOnChange) {
    using G = GrabResult;
    // Expected outcome of one Update. nullopt means Update must report nothing for that part.
    struct Step {
        G keyboard;
        G pointer;
        std::optional<std::string> line;
        std::optional<bool> keyboardHeld;
    };
    const std::string foreign =
        "Another program holds the keyboard; the lock takes it once it is let go";
    // In the third row both devices are foreign, yet no line follows, because the keyboard's
    // foreign grab was already reported. A kFailed grab gets its own retry line and reports the
    // keyboard as not held.
    const Step steps[] = {
        // A grab there before the lock: said once, however often the lock tries.
        {G::kHeldByOther, G::kHeld, foreign, false},
        {G::kHeldByOther, G::kHeld, std::nullopt, std::nullopt},
        {G::kHeldByOther, G::kHeldByOther, std::nullopt, std::nullopt},
        {G::kHeld, G::kHeld, "Keyboard and mouse are held by the lock", true},
        {G::kHeld, G::kHeld, std::nullopt, std::nullopt},
        // The mouse alone: the keyboard stays the lock's.
        {G::kHeld, G::kHeldByOther,
         "Another program holds the mouse; the lock takes it once it is let go", std::nullopt},
        {G::kHeld, G::kHeld, "Keyboard and mouse are held by the lock", std::nullopt},
        {G::kFailed, G::kHeld, "Keyboard and mouse are not held by the lock; retrying", false},
    };
    InputHold hold;
    int index = 0;
    for (const Step& step : steps) {
        const InputHold::Change change = hold.Update(step.keyboard, step.pointer);
        EXPECT_EQ(change.logLine, step.line) << "step " << index;
        EXPECT_EQ(change.keyboardHeld, step.keyboardHeld) << "step " << index;
        ++index;
    }
}

// When both grabs succeed on the first call, nothing was ever wrong, so there is no line. The
// keyboard state is still reported once, as true.
TEST(InputHoldTest, HeldFromTheFirstTrySaysNothing) {
    InputHold hold;
    const InputHold::Change change = hold.Update(GrabResult::kHeld, GrabResult::kHeld);
    EXPECT_EQ(change.logLine, std::nullopt);
    EXPECT_EQ(change.keyboardHeld, true);
    EXPECT_TRUE(hold.Held());
}

}  // namespace
}  // namespace ostrel
