/*
 * Checks two desktop window rules from the lock code. IsTaskManagerWindow recognises a task
 * manager by its exact title or by its window class. AutoMinimizeTitle and AutoMinimizeHides
 * decide which windows are minimised, sparing screen savers and the lock's own dialogs.
 */
#include <gtest/gtest.h>

#include "core/workstation/lock/auto_minimize.h"
#include "core/workstation/lock/task_manager_windows.h"

namespace ostrel {
namespace {

// One window to classify: its title, its class name, and whether it should count as a task
// manager.
struct WindowCase {
    const char* title;
    const char* className;
    bool taskManager;
};

// A match on either the title or the class is enough. This is why an empty title with the class
// "lxtask" still counts.
TEST(TaskManagerWindows, FoundByTitleOrProgram) {
    const WindowCase cases[] = {
        {"Windows Task Manager", "", true},
        {"System Monitor", "Gnome-system-monitor", true},
        {"Task Manager", "Xfce4-taskmanager", true},
        {"Processes", "Mate-system-monitor", true},  // a tab title, found by its program
        {"", "lxtask", true},
        {"windows task manager", "", false},  // titles compare exactly
        {"Windows Task Manager - notes.txt", "Gedit", false},
        {"Terminal", "XTerm", false},
    };
    for (const WindowCase& c : cases) {
        EXPECT_EQ(IsTaskManagerWindow(c.title, c.className), c.taskManager)
            << c.title << " / " << c.className;
    }
}

TEST(AutoMinimize, KeepsScreenSaversAndTheLocksDialogs) {
    // An untitled window is reported under this fixed text, and the last check below shows that
    // this text itself is hidden.
    EXPECT_EQ(AutoMinimizeTitle(""), "there is no title bar");
    EXPECT_EQ(AutoMinimizeTitle("Mail"), "Mail");
    // Each kept title must equal a spared name exactly; a title that merely starts with one is
    // hidden.
    for (const char* kept : {"Screen Saver", "Blank Screen Saver", "Windows Screen Saver",
                             "Passwords", "ScreenSaver search", "Ostrel"}) {
        EXPECT_FALSE(AutoMinimizeHides(kept)) << kept;
    }
    EXPECT_TRUE(AutoMinimizeHides("Ostrel 3.0"));  // exact comparison
    EXPECT_TRUE(AutoMinimizeHides("there is no title bar"));
}

}  // namespace
}  // namespace ostrel
