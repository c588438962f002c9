/*
 * Tests the decision whether the idle saver may start, taken from a snapshot of program paths and
 * flags. Also tested are its trace text and a search that finds a name as part of any process
 * name, ignoring case.
 */
#include "core/workstation/lock/idle_saver.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TEST(IdleSaverStarts, OnlyOverAStillPointerWithNoSaverAround) {
    // The base snapshot, in which starting is expected. Each case below changes one field of a
    // copy.
    const IdleSaverLook still{"/usr/bin/ostrel3", "/h/Deco", "", false, true, false};
    struct Case {
        const char* name;
        IdleSaverLook look;
        bool starts;
    };
    // Copies the base snapshot and applies one edit, so each case differs from it in just the
    // fields the lambda sets.
    auto with = [&still](auto change) {
        IdleSaverLook look = still;
        change(look);
        return look;
    };
    const Case cases[] = {
        {"idle and still", still, true},
        {"pointer moved", with([](IdleSaverLook& l) { l.mouseUnmoved = false; }), false},
        {"saver running", with([](IdleSaverLook& l) { l.saverRunning = true; }), false},
        {"its process runs", with([](IdleSaverLook& l) { l.saverProcessRunning = true; }), false},
        {"default saver in front, any case",
         with([](IdleSaverLook& l) { l.foregroundProgram = "/H/DECO"; }), false},
        {"picked saver in front", with([](IdleSaverLook& l) {
             l.currentSaver = "/h/xmatrix";
             l.foregroundProgram = "/h/XMatrix";
         }),
         false},
    };
    // Any running saver, a running saver process or a moved pointer blocks the start. So does a
    // foreground program matching the default or the picked saver path in any letter case.
    for (const Case& c : cases) EXPECT_EQ(IdleSaverStarts(c.look), c.starts) << c.name;
    // The trace joins the program's base name with the default and the picked saver names.
    EXPECT_EQ(IdleSaverTrace(with([](IdleSaverLook& l) { l.currentSaver = "/h/xmatrix"; })),
              "ostrel3 = Deco or xmatrix");
}

TEST(NamedAmongProcesses, FindsThePartOfAnyNameIgnoringCase) {
    const std::vector<ProcessEntry> processes{{1, 0, 1, "bash", ""}, {2, 1, 1, "Deco.real", ""}};
    EXPECT_TRUE(NamedAmongProcesses(processes, "deco"));
    EXPECT_FALSE(NamedAmongProcesses(processes, "xmatrix"));
    // An empty name matches no process.
    EXPECT_FALSE(NamedAmongProcesses(processes, ""));  // an empty default saver names nothing
}

}  // namespace
}  // namespace ostrel
