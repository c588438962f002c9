/*
 * Tells whether a window belongs to a task or system monitor, judged by its title or by its class
 * name.
 */
#include "core/workstation/lock/task_manager_windows.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/common/text_helpers.h"

namespace ostrel {

namespace {

constexpr std::array<std::string_view, 3> kTitles = {"Windows Task Manager", "System Monitor",
                                                     "Task Manager"};
constexpr std::array<std::string_view, 7> kPrograms = {"gnome-system-monitor",
                                                       "mate-system-monitor",
                                                       "plasma-systemmonitor",
                                                       "ksysguard",
                                                       "xfce4-taskmanager",
                                                       "lxtask",
                                                       "qps"};

}  // namespace

bool IsTaskManagerWindow(std::string_view title, std::string_view className) {
    // A title must match one entry exactly, letter case included, so "task manager" does not
    // match.
    if (std::find(kTitles.begin(), kTitles.end(), title) != kTitles.end()) return true;
    // The class name is lower-cased before the lookup and every program entry is written in lower
    // case, so a class of "Lxtask" matches.
    const std::string program = LowerCaseAscii(className);
    return std::find(kPrograms.begin(), kPrograms.end(), program) != kPrograms.end();
}

}  // namespace ostrel
