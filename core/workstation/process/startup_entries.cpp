/*
 * Writes the desktop entries that start the program at log-in. AutostartEntryText builds an
 * entry's text and quotes each command argument for the Exec key. WriteStartupData records the
 * program's location, deletes all four of the program's entries, and writes back only those the
 * StartupMode setting asks for. RemoveRunOnceEntry drops the next-log-in entry on its own.
 */
#include "core/workstation/process/startup_entries.h"

#include <algorithm>

namespace ostrel {

namespace {

constexpr const char* kStartHelper = "OStart";

bool IsPlainArgument(const std::string& argument) {
    // An empty argument is not plain, so it comes out as a quoted empty string.
    return !argument.empty() && std::all_of(argument.begin(), argument.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '/' || c == '.' || c == '_' || c == '-' || c == '+';
    });
}

bool HasControlCharacter(const std::string& text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

// An argument as the Exec key wants it: quoted unless plain, with the quoting's escapes, then
// the escapes of a string value, and "%" doubled so it is no field code.
std::string ExecArgument(const std::string& argument) {
    if (IsPlainArgument(argument)) return argument;
    std::string quoted = "\"";
    for (const char c : argument) {
        // Example: a b"c becomes "a b\"c" after quoting. The second pass doubles the backslash, so
        // the file holds "a b\\"c". The argument 50% is not plain, so it becomes "50%%".
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    std::string value;
    for (const char c : quoted) {
        // Each escape character is added before the character itself, so it comes out doubled.
        if (c == '\\') value += '\\';
        if (c == '%') value += '%';
        value += c;
    }
    return value;
}

std::string FolderOf(const std::string& path) {
    // The result keeps the trailing "/". A path without "/" gives "", because npos + 1 wraps to 0.
    return path.substr(0, path.rfind('/') + 1);
}

bool WriteEntry(FileSystem& fileSystem, const std::string& path, const std::string& name,
                const std::vector<std::string>& command) {
    const auto text = AutostartEntryText(name, command);
    // When the text cannot be built, nothing is written and false is returned.
    return text && fileSystem.WriteFileAtomic(path, *text);
}

}  // namespace

std::string AutostartFolder(const std::string& configFolder) {
    return configFolder + "autostart/";
}

std::optional<std::string> AutostartEntryText(const std::string& name,
                                              const std::vector<std::string>& command) {
    // Control characters are refused, not escaped.
    if (HasControlCharacter(name) ||
        std::any_of(command.begin(), command.end(), HasControlCharacter)) {
        return std::nullopt;
    }
    std::string exec;
    for (const std::string& argument : command) {
        exec += (exec.empty() ? "" : " ") + ExecArgument(argument);
    }
    return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + exec +
           "\nNoDisplay=true\nX-GNOME-Autostart-enabled=true\n";
}

bool WriteStartupData(const StartupDataContext& context, OstrelSettingsStore& settings,
                      FileSystem& fileSystem, EventLog& log) {
    if (!settings.WriteAppLocation(context.executablePath)) return false;
    const std::string& folder = context.autostartFolder;
    for (const char* file :
         {kStartHelperEntryFile, kRunEntryFile, kLauncherEntryFile, kRunOnceEntryFile}) {
        // Deleting every entry first means a change of mode leaves none of the old mode's entries
        // behind. The results of the deletes are not checked.
        fileSystem.DeleteFile(folder + file);
    }
    const int mode = settings.Get()->StartupMode;
    log.DebugLog("WriteStartupData: " + std::to_string(mode));
    // Any mode other than 1 or 2 ends here with no entries at all, and that counts as success.
    if (mode != 1 && mode != 2) return true;
    if (!fileSystem.DirectoryExists(folder)) fileSystem.CreateDirectory(folder);
    const std::string& program = context.executablePath;
    if (mode == 1)
        return WriteEntry(fileSystem, folder + kRunEntryFile, "Ostrel", {program, "-runkey"});
    // Mode 2 only: a process started with -ro does not write the run-once entry again.
    if (!context.startedWithRo &&
        !WriteEntry(fileSystem, folder + kRunOnceEntryFile, "Ostrel", {program, "-ro"})) {
        return false;
    }
    // The start helper is expected next to the program. A failure to write its entry is only
    // logged, and the result stays true.
    if (!WriteEntry(fileSystem, folder + kStartHelperEntryFile, "OLStart",
                    {FolderOf(program) + kStartHelper, "/r"})) {
        log.WriteLog("* could not save OLStart entry to Run key.");
    }
    return true;
}

void RemoveRunOnceEntry(FileSystem& fileSystem, const std::string& autostartFolder) {
    fileSystem.DeleteFile(autostartFolder + kRunOnceEntryFile);
}

}  // namespace ostrel
