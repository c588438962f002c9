#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/platform/process_snapshot.h"

namespace ostrel {

// What the status tick sees once the program has been idle for the saver's delay.
struct IdleSaverLook {
    // The program that owns the foreground window.
    std::string foregroundProgram;
    std::string defaultSaver;
    // The saver last picked from the ScreenSavers menu.
    std::string currentSaver;
    bool saverRunning = false;
    bool mouseUnmoved = false;
    // The default saver's file name is among the running processes' names.
    bool saverProcessRunning = false;
};

// The default saver starts only over a still pointer, with no saver in the foreground or running.
bool IdleSaverStarts(const IdleSaverLook& look);

// "foreground = defaultsaver or currentsaver", each by its file name.
std::string IdleSaverTrace(const IdleSaverLook& look);

// True when `fileName` occurs, without regard to letter case, in the names of the processes.
bool NamedAmongProcesses(const std::vector<ProcessEntry>& processes, std::string_view fileName);

}  // namespace ostrel
