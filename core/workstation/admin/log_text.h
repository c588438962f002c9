#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/platform/clock.h"
#include "core/platform/file_system.h"

namespace ostrel {

// The log viewer's text: the header "Log file for <date>" and the day's lines, held joined by
// "\n" as the text pane holds them. Positions the user sees (the caret, "found at") count each
// line break as two characters, CR LF, as the file has them.
class LogText {
public:
    LogText() : LogText("", "") {}
    LogText(const std::string& header, std::string_view fileContent);

    const std::string& Text() const { return text_; }
    // Lines shown, the header included.
    std::int64_t LineCount() const { return static_cast<std::int64_t>(lineStarts_.size()); }
    // The length of the shown text written as the file is: every line followed by CR LF.
    std::int64_t FileLength() const {
        return static_cast<std::int64_t>(text_.size()) + LineCount() + 1;
    }
    // The line that holds `position` of Text() (a line's "\n" belongs to it).
    std::size_t LineOf(std::size_t position) const;
    std::size_t LineStart(std::size_t line) const { return lineStarts_[line]; }

    // A position of Text() as the user counts it, and back; a position between the CR and the
    // LF of a line break goes to the start of the next line.
    std::size_t ToCrLf(std::size_t position) const;
    std::size_t FromCrLf(std::size_t position) const;

    // "Look Forward": the first `query` (ASCII letters in any case) at or after `from` (user
    // positions); its user position, nothing when there is none.
    std::optional<std::size_t> FindForward(std::string_view query, std::size_t from) const;
    // "Look Back": the last `query` that ends at or before `caret` (user positions); its start.
    std::optional<std::size_t> FindBackward(std::string_view query, std::size_t caret) const;

private:
    std::string text_;
    std::vector<std::size_t> lineStarts_;
};

// "Log file for December 09, 2009"
std::string LogHeader(const LocalDateTime& day);
// "No log file for December 09, 2009"
std::string NoLogText(const LocalDateTime& day);
// The daily log file of that day in the log folder (which ends with "/").
std::string DailyLogPath(const std::string& logFolder, const LocalDateTime& day);
// The days of that month that have a daily log.
std::set<int> DaysWithLogs(const FileSystem& files, const std::string& logFolder, int year,
                           int month);

}  // namespace ostrel
