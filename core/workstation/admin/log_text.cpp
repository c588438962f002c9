/*
 * Joins a header and a day's log lines with single "\n" characters and records where each line
 * starts. Those starts let it convert between positions in the joined text and the CR LF positions
 * the user sees. The two searches ignore ASCII letter case, run on the joined text and report user
 * positions. The remaining functions build the header, the empty-day text and a day's log path,
 * and find which days of a month have a log.
 */
#include "core/workstation/admin/log_text.h"

#include <algorithm>
#include <functional>

#include "core/common/date_format.h"
#include "core/common/event_log.h"

namespace ostrel {

namespace {

// Upper-cases ASCII letters only; every other byte, UTF-8 bytes included, compares as it is.
char FoldCase(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The searcher needs characters that compare equal to hash equal, so the hash is taken of the
// folded character.
struct FoldedHash {
    std::size_t operator()(char c) const { return std::hash<char>{}(FoldCase(c)); }
};
struct FoldedEqual {
    bool operator()(char a, char b) const { return FoldCase(a) == FoldCase(b); }
};

}  // namespace

LogText::LogText(const std::string& header, std::string_view fileContent) {
    text_.reserve(header.size() + fileContent.size() + 1);
    text_ = header;
    lineStarts_.push_back(0);
    // Lines end in CR LF, CR or LF; a final line end starts no empty line.
    std::size_t at = 0;
    while (at < fileContent.size()) {
        const std::size_t end = fileContent.find_first_of("\r\n", at);
        // Every file line is preceded by a "\n": header "H" with "ab\r\ncd" gives "H\nab\ncd" with
        // line starts 0, 2 and 5.
        text_ += '\n';
        lineStarts_.push_back(text_.size());
        if (end == std::string_view::npos) {
            text_.append(fileContent.substr(at));
            break;
        }
        text_.append(fileContent.substr(at, end - at));
        // A CR directly followed by LF is one break, as is a lone CR or LF.
        at = end + (fileContent.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
}

std::size_t LogText::LineOf(std::size_t position) const {
    const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), position);
    return static_cast<std::size_t>(after - lineStarts_.begin()) - 1;
}

std::size_t LogText::ToCrLf(std::size_t position) const {
    // Each earlier line break gains one character, its CR: in "H\nab" position 2 ("a") becomes 3.
    return position + LineOf(position);
}

std::size_t LogText::FromCrLf(std::size_t position) const {
    // Line i starts at lineStarts_[i] + i in user positions.
    std::size_t low = 0;
    std::size_t high = lineStarts_.size();
    while (high - low > 1) {
        const std::size_t middle = (low + high) / 2;
        if (lineStarts_[middle] + middle <= position) {
            low = middle;
        } else {
            high = middle;
        }
    }
    const std::size_t lineEnd =
        low + 1 < lineStarts_.size() ? lineStarts_[low + 1] - 1 : text_.size();
    const std::size_t inText = position - low;
    // An offset past the line's "\n" is the LF of a CR LF pair: user position 2 in "H\r\nab" gives
    // inText 2 against lineEnd 1 and maps to 2, the next line's start; past the last line the
    // result stays at the text's end.
    if (inText <= lineEnd) return inText;
    return low + 1 < lineStarts_.size() ? lineStarts_[low + 1] : text_.size();
}

std::optional<std::size_t> LogText::FindForward(std::string_view query,
                                                std::size_t from) const {
    if (query.empty()) return std::nullopt;
    const std::size_t start = FromCrLf(from);
    if (start >= text_.size()) return std::nullopt;
    const std::boyer_moore_horspool_searcher searcher(query.begin(), query.end(), FoldedHash{},
                                                      FoldedEqual{});
    const auto found = std::search(text_.begin() + static_cast<std::ptrdiff_t>(start),
                                   text_.end(), searcher);
    if (found == text_.end()) return std::nullopt;
    return ToCrLf(static_cast<std::size_t>(found - text_.begin()));
}

std::optional<std::size_t> LogText::FindBackward(std::string_view query,
                                                 std::size_t caret) const {
    if (query.empty()) return std::nullopt;
    const std::size_t end = FromCrLf(caret);
    if (query.size() > end) return std::nullopt;
    const std::boyer_moore_horspool_searcher searcher(query.rbegin(), query.rend(), FoldedHash{},
                                                      FoldedEqual{});
    const auto textEnd = text_.rend();
    // Searching the reversed text from index end-1 toward the front with the reversed query finds
    // the match ending nearest before end.
    const auto from = text_.rbegin() + static_cast<std::ptrdiff_t>(text_.size() - end);
    const auto found = std::search(from, textEnd, searcher);
    if (found == textEnd) return std::nullopt;
    // `found` is the match's last character seen from the back.
    const std::size_t last = static_cast<std::size_t>(textEnd - found) - 1;
    // For a one-line text "abcab", caret 5 and query "ab": last is 4 and the match starts at 3.
    return ToCrLf(last + 1 - query.size());
}

std::string LogHeader(const LocalDateTime& day) {
    return "Log file for " + FormatDateTime("mmmm dd, yyyy", day);
}

std::string NoLogText(const LocalDateTime& day) {
    return "No log file for " + FormatDateTime("mmmm dd, yyyy", day);
}

std::string DailyLogPath(const std::string& logFolder, const LocalDateTime& day) {
    return logFolder + DailyLogFileName(day);
}

std::set<int> DaysWithLogs(const FileSystem& files, const std::string& logFolder, int year,
                           int month) {
    std::set<int> days;
    for (int day = 1; day <= DaysInMonth(year, month); ++day) {
        if (files.FileExists(DailyLogPath(logFolder, {year, month, day}))) days.insert(day);
    }
    return days;
}

}  // namespace ostrel
