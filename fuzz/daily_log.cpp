// Writes outside bytes through the daily log and the consoles: each call adds exactly one line,
// whatever the bytes hold, and no control character reaches it.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/common/event_log.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_file_system.h"

namespace {

// The day file the event log writes to under the fake clock; it is created empty so the first
// ReadFile has a value to compare against.
constexpr char kToday[] = "/data/Logs/Dec-09-09.txt";

class OneLineConsole : public ostrel::ConsoleSink {
public:
    // Keeps every line with CR LF so the same check serves both the file and the console.
    void AppendLine(const std::string& line) override { lines += line + "\r\n"; }
    std::string lines;
};

// The text `after` adds to `before` is one line of the form prefix + safe text + CR LF.
void CheckOneLineAdded(const std::string& before, const std::string& after,
                       const std::string& prefix) {
    if (!after.starts_with(before)) std::abort();
    const std::string added = after.substr(before.size());
    if (!added.starts_with(prefix) || !added.ends_with("\r\n")) std::abort();
    // Stops before the last two bytes, the CR LF, so the prefix and the written text are both
    // checked for control bytes.
    for (std::size_t i = 0; i + 2 < added.size(); ++i) {
        const auto byte = static_cast<unsigned char>(added[i]);
        if (byte < 0x20 || byte == 0x7F) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ostrel::FakeFileSystem files;
    files.AddDirectories("/data/Logs");
    files.AddDirectories("/prog");
    files.SetFile(kToday, "");
    const ostrel::FakeClock clock;
    ostrel::EventLog log(files, clock, "/data/", "/prog/");
    OneLineConsole lockConsole;
    log.SetLockConsole(&lockConsole);
    // Debug output is switched on so that DebugLog below reaches the file and both consoles.
    log.SetDebugSwitches(true, true);

    std::string file = *files.ReadFile(kToday);
    log.WriteLog(text);
    CheckOneLineAdded(file, *files.ReadFile(kToday), "[3:04:05 PM] ");

    file = *files.ReadFile(kToday);
    log.EntryLog(text);
    // An empty entry may add a bare line, so no prefix is required then.
    CheckOneLineAdded(file, *files.ReadFile(kToday), text.empty() ? "" : "[3:04:05 PM] ");

    std::string console = log.ControllerConsoleText();
    log.ConsoleLog(text);
    CheckOneLineAdded(console, log.ControllerConsoleText(), "[3:04:05 PM] ");
    // The lock console starts empty, so its whole content must be that one line.
    CheckOneLineAdded("", lockConsole.lines, "[3:04:05 PM] ");

    file = *files.ReadFile(kToday);
    console = log.ControllerConsoleText();
    const std::string lockLines = lockConsole.lines;
    log.DebugLog(text);
    // Debug lines carry '*' in the file and ':' on the consoles.
    CheckOneLineAdded(file, *files.ReadFile(kToday), "[3:04:05 PM] *");
    CheckOneLineAdded(console, log.ControllerConsoleText(), "[3:04:05 PM] :");
    CheckOneLineAdded(lockLines, lockConsole.lines, "[3:04:05 PM] :");
    return 0;
}
