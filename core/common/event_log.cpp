/*
 * Writes time-stamped lines to one text file per day under the data folder's Logs folder, and
 * keeps the controller console as a string of CR LF-ended lines that is mirrored to attached sinks
 * and copied to debug files. Each public writer takes mutex_ and then calls the Locked helpers,
 * which expect the lock to be held already. The DoLog and debug switches are atomics read without
 * the lock. console_ always ends with CR LF and begins with the title line, which consoleLines_
 * does not count.
 */
#include "core/common/event_log.h"

#include <utility>

#include "core/common/date_format.h"
#include "core/common/text_helpers.h"

namespace ostrel {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

std::string WithTrailingSlash(std::string folder) {
    // Lets paths be joined by plain concatenation; an empty folder becomes "/".
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

std::string StampedLine(const LocalDateTime& now, const std::string& text,
                        std::string_view ownEnding) {
    // Only the text goes through LogSafe; ownEnding is appended untouched. Example: "[3:04:05 PM]
    // started".
    return "[" + FormatLongTime(now) + "] " + LogSafe(text) + std::string(ownEnding);
}

std::string DailyFileHeader(const LocalDateTime& now) {
    // Three line ends: the header line plus two empty lines.
    return "-- Ostrel3 log file -- created " + FormatShortDate(now) + " " + FormatLongTime(now) +
           std::string(kLineEnd) + std::string(kLineEnd) + std::string(kLineEnd);
}

}  // namespace

std::string DailyLogFileName(const LocalDateTime& moment) {
    return FormatDateTime("mmm-dd-yy", moment) + ".txt";
}

EventLog::EventLog(FileSystem& fileSystem, const Clock& clock, std::string dataFolder,
                   std::string ownFilesFolder)
    : fileSystem_(fileSystem),
      clock_(clock),
      dataFolder_(WithTrailingSlash(std::move(dataFolder))),
      ownDebugFile_(WithTrailingSlash(std::move(ownFilesFolder)) + std::string(kDebugFileName)),
      console_(std::string(kConsoleTitle) + std::string(kLineEnd)) {}

void EventLog::SetDoLog(bool doLog) {
    doLog_ = doLog;
}

void EventLog::SetDebugSwitches(bool saveDebug, bool showDebug) {
    saveDebug_ = saveDebug;
    showDebug_ = showDebug;
}

void EventLog::SetShowDebug(bool showDebug) {
    showDebug_ = showDebug;
}

bool EventLog::DebugEnabled() const {
    return saveDebug_ || showDebug_;
}

void EventLog::SetControllerConsole(ConsoleSink* sink) {
    std::lock_guard lock(mutex_);
    controllerConsole_ = sink;
    if (sink == nullptr) return;
    std::size_t start = 0;
    // Every console line ends with CR LF, so splitting on it replays each line once, title
    // included, and the empty piece after the last CR LF is not sent.
    for (std::size_t end; (end = console_.find(kLineEnd, start)) != std::string::npos;) {
        sink->AppendLine(console_.substr(start, end - start));
        start = end + kLineEnd.size();
    }
}

void EventLog::SetLockConsole(ConsoleSink* sink) {
    std::lock_guard lock(mutex_);
    lockConsole_ = sink;
}

bool EventLog::WriteLog(const std::string& text, std::string_view ownEnding) {
    try {
        std::lock_guard lock(mutex_);
        return AppendLocked(text, ownEnding, Writer::kWriteLog);
    } catch (...) {
        return false;
    }
}

bool EventLog::EntryLog(const std::string& text) {
    try {
        std::lock_guard lock(mutex_);
        return AppendLocked(text, {}, Writer::kEntryLog);
    } catch (...) {
        return false;
    }
}

std::uint64_t EventLog::ConsoleLog(const std::string& text) {
    std::lock_guard lock(mutex_);
    ConsoleLogLocked(text, {});
    return consoleLines_;
}

bool EventLog::AppendToConsoleLine(std::uint64_t line, const std::string& text) {
    std::lock_guard lock(mutex_);
    const std::string safe = LogSafe(text);
    // Line numbers only grow, so a number older than the last line never matches, even after the
    // console was emptied. The insert goes before the final CR LF, so the console keeps that
    // ending.
    if (line != consoleLines_ || console_.size() + safe.size() > kConsoleLimit) return false;
    console_.insert(console_.size() - kLineEnd.size(), safe);
    if (controllerConsole_ != nullptr) controllerConsole_->AppendToLastLine(safe);
    if (saveDebug_ && showDebug_) SaveConsoleLocked(ownDebugFile_);
    return true;
}

void EventLog::DebugLog(const std::string& text, std::string_view ownEnding) {
    // The switches are read once, outside the lock, so one call acts on a single pair of values
    // even if they change meanwhile.
    const bool saveDebug = saveDebug_;
    const bool showDebug = showDebug_;
    if (!saveDebug && !showDebug) return;
    try {
        std::lock_guard lock(mutex_);
        if (saveDebug) AppendLocked("*" + text, ownEnding, Writer::kWriteLog);
        if (showDebug && lockConsole_ != nullptr) ConsoleLogLocked(":" + text, ownEnding);
        // Saved after the console line above, so the copy matches the console.
        if (saveDebug) SaveConsoleLocked(dataFolder_ + std::string(kDebugFileName));
    } catch (...) {
        // Tracing never disturbs the program.
    }
}

std::string EventLog::ControllerConsoleText() const {
    std::lock_guard lock(mutex_);
    return console_;
}

bool EventLog::AppendLocked(const std::string& text, std::string_view ownEnding, Writer writer) {
    // One reading of the clock names the file and stamps the line, so a line written at
    // midnight never lands in the other day's file.
    const LocalDateTime now = clock_.Now();
    const std::string path = LogFolder() + DailyLogFileName(now);
    // Without mayCreate, a missing file is not created and the line is handed to AppendToFile as
    // it is.
    const bool mayCreate = writer == Writer::kEntryLog || doLog_;
    if (mayCreate && !fileSystem_.FileExists(path) && !CreateDailyFileLocked(path, now)) {
        return false;
    }
    // Only EntryLog's empty text is written bare, as a lone CR LF.
    const bool bare = writer == Writer::kEntryLog && text.empty();
    return fileSystem_.AppendToFile(
        path, (bare ? std::string() : StampedLine(now, text, ownEnding)) + std::string(kLineEnd));
}

bool EventLog::CreateDailyFileLocked(const std::string& path, const LocalDateTime& now) {
    const std::string folder = dataFolder_ + "Logs";
    // The folder name has no trailing slash here; the path passed in already contains "Logs/" from
    // LogFolder.
    if (!fileSystem_.DirectoryExists(folder) && !fileSystem_.CreateDirectory(folder)) return false;
    // Another process may create the day's file at the same moment; either one's header stands.
    return fileSystem_.CreateNewFile(path, DailyFileHeader(now)) || fileSystem_.FileExists(path);
}

void EventLog::ConsoleLogLocked(const std::string& text, std::string_view ownEnding) {
    const std::string line = StampedLine(clock_.Now(), text, ownEnding);
    AddControllerLineLocked(line);
    if (saveDebug_ && showDebug_) SaveConsoleLocked(ownDebugFile_);
    if (lockConsole_ != nullptr) lockConsole_->AppendLine(line);
}

void EventLog::AddControllerLineLocked(const std::string& line) {
    // The console is emptied before it would pass the limit, so the newest line always shows.
    if (console_.size() + line.size() + kLineEnd.size() > kConsoleLimit) {
        console_.clear();
        if (controllerConsole_ != nullptr) controllerConsole_->Clear();
    }
    console_ += line;
    console_ += kLineEnd;
    ++consoleLines_;
    if (controllerConsole_ != nullptr) controllerConsole_->AppendLine(line);
}

void EventLog::SaveConsoleLocked(const std::string& path) {
    // Each save writes the whole console text, not just the newest line.
    fileSystem_.CreateFile(path, console_);
}

}  // namespace ostrel
