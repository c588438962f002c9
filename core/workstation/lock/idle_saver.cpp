/*
 * Decides whether the default screen saver may start after the idle delay, builds a trace of the
 * names it compares, and looks a file name up among running processes.
 */
#include "core/workstation/lock/idle_saver.h"

#include "core/common/text_helpers.h"

namespace ostrel {

bool IdleSaverStarts(const IdleSaverLook& look) {
    // Each name is lower-cased before comparing, so "Saver.SCR" and "saver.scr" count as the same
    // program.
    const std::string foreground = LowerCaseAscii(look.foregroundProgram);
    return foreground != LowerCaseAscii(look.defaultSaver) &&
           foreground != LowerCaseAscii(look.currentSaver) && !look.saverRunning &&
           look.mouseUnmoved && !look.saverProcessRunning;
}

std::string IdleSaverTrace(const IdleSaverLook& look) {
    return FileNameOfPath(look.foregroundProgram) + " = " + FileNameOfPath(look.defaultSaver) +
           " or " + FileNameOfPath(look.currentSaver);
}

bool NamedAmongProcesses(const std::vector<ProcessEntry>& processes, std::string_view fileName) {
    // An empty name would be found inside every process name, so it is refused first.
    if (fileName.empty()) return false;
    const std::string wanted = LowerCaseAscii(fileName);
    for (const ProcessEntry& process : processes) {
        // A substring test, not equality: "saver.scr" is also found in "mysaver.scr".
        if (LowerCaseAscii(process.exeFile).find(wanted) != std::string::npos) return true;
    }
    return false;
}

}  // namespace ostrel
