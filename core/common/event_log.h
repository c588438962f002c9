#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "core/platform/clock.h"
#include "core/platform/file_system.h"

namespace ostrel {

// A console window that shows log lines. The log calls a sink from whichever thread is logging,
// with its own lock held: a sink hands the line to its window without blocking and never calls
// back into the log.
class ConsoleSink {
public:
    virtual ~ConsoleSink() = default;
    virtual void AppendLine(const std::string& line) = 0;
    // The mirrored console was emptied (only the controller console is ever emptied).
    virtual void Clear() {}
    // Text added to the end of the last line.
    virtual void AppendToLastLine(const std::string& /*text*/) {}
};

// "Dec-09-09.txt": the daily log's file name for the moment's day.
std::string DailyLogFileName(const LocalDateTime& moment);

// The daily log file, the controller console and the debug traces. Safe to use from several
// threads: each call is done whole under one lock, so lines stay whole and keep the order of the
// calls.
class EventLog {
public:
    static constexpr std::size_t kConsoleLimit = 100000;
    static constexpr std::string_view kConsoleTitle = "-- Ostrel Console Window --";
    static constexpr std::string_view kDebugFileName = "ostrel3_debug.txt";

    // The data folder holds "Logs/" and one debug file, the program's own-files folder
    // (SystemInfo::OwnFilesFolder) the other debug file. The data folder must exist; "Logs/" is
    // created when a daily file needs it.
    EventLog(FileSystem& fileSystem, const Clock& clock, std::string dataFolder,
             std::string ownFilesFolder);

    // Whether WriteLog may start a missing daily file (on by default).
    void SetDoLog(bool doLog);
    void SetDebugSwitches(bool saveDebug, bool showDebug);
    void SetShowDebug(bool showDebug);
    // False when DebugLog would do nothing, so callers can skip building the trace text.
    bool DebugEnabled() const;

    // The controller console's mirror; on attaching, it receives every line the console holds.
    // Null detaches. Once this returns, the previous sink is no longer called.
    void SetControllerConsole(ConsoleSink* sink);
    // The lock form's console while a lock form exists; null detaches, as above.
    void SetLockConsole(ConsoleSink* sink);

    std::string LogFolder() const { return dataFolder_ + "Logs/"; }

    // Every writer puts its text on one line whatever it holds (LogSafe), so outside text can
    // never start a line of its own. `ownEnding` is the caller's own line end, written after the
    // text as it stands, for the few lines whose established form ends in one; never outside text.

    // Appends "[time] text" to today's file. A missing file is created first when DoLog is on;
    // with DoLog off such a line is dropped. False when the line did not reach the file.
    bool WriteLog(const std::string& text, std::string_view ownEnding = {});
    // As WriteLog, but creates today's file whatever DoLog says, and writes an empty text as an
    // empty line without time stamp.
    bool EntryLog(const std::string& text);
    // Adds "[time] text" to the controller console and, while one is attached, the lock console.
    // With both debug switches on, the controller console is saved to the program folder. The
    // line's number in the controller console, for AppendToConsoleLine.
    std::uint64_t ConsoleLog(const std::string& text);
    // Adds the text to the end of the controller console's line `line` (a number ConsoleLog
    // gave) while it is still the console's last line; false when another line came after it or
    // the console was emptied since. The lock console is left as it is.
    bool AppendToConsoleLine(std::uint64_t line, const std::string& text);
    // A diagnostic trace; never fails. With -savedebug: "*" + text goes to the daily log and the
    // controller console is saved to the data folder. With -showdebug and a lock console:
    // ":" + text goes to both consoles.
    void DebugLog(const std::string& text, std::string_view ownEnding = {});

    // A copy of the controller console's text, lines ended by CR LF.
    std::string ControllerConsoleText() const;

private:
    enum class Writer { kWriteLog, kEntryLog };

    bool AppendLocked(const std::string& text, std::string_view ownEnding, Writer writer);
    bool CreateDailyFileLocked(const std::string& path, const LocalDateTime& now);
    void ConsoleLogLocked(const std::string& text, std::string_view ownEnding);
    void AddControllerLineLocked(const std::string& line);
    void SaveConsoleLocked(const std::string& path);

    FileSystem& fileSystem_;
    const Clock& clock_;
    const std::string dataFolder_;
    const std::string ownDebugFile_;  // the debug file in the own-files folder
    std::atomic<bool> doLog_{true};
    std::atomic<bool> saveDebug_{false};
    std::atomic<bool> showDebug_{false};

    mutable std::mutex mutex_;
    std::string console_;
    // The number of the controller console's last line: lines added since the start.
    std::uint64_t consoleLines_ = 0;
    ConsoleSink* controllerConsole_ = nullptr;
    ConsoleSink* lockConsole_ = nullptr;
};

}  // namespace ostrel
