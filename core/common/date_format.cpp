/*
 * Turns a LocalDateTime into text by a pattern, and reads short dates back. A Tokenizer walks the
 * pattern once and turns letter runs, am/pm forms, and quoted or other characters into a list of
 * Tokens. FormatDateTime first scans that list for any am/pm token, which switches every hour
 * token to a 12-hour clock, then renders each token and joins the pieces. Parsing goes the other
 * way: ReadNumber and ReadSeparator consume a string_view from its front, ParseShortDate tries the
 * m/d/yyyy form before yyyy-mm-dd, and MakeDate keeps only days that DaysInMonth allows.
 */
#include "core/common/date_format.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

namespace ostrel {

namespace {

constexpr std::array<std::string_view, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<std::string_view, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};
constexpr std::string_view kAmText = "AM";
constexpr std::string_view kPmText = "PM";

enum class Field {
    kLiteral,
    kDay,
    kMonth,
    kMinute,
    kYear,
    kHour,
    kSecond,
    kMillisecond,
    kAmPm,        // text before noon, afternoon after
    kAmPmLocale,  // kAmText / kPmText
};

// One piece of the pattern: for a literal, text holds the characters to copy; for kAmPm, text and
// afternoon hold the before-noon and afternoon strings as written; the other fields use only
// count.
struct Token {
    Field field = Field::kLiteral;
    std::size_t count = 0;  // length of the letter run
    std::string text;
    std::string afternoon;
};

// ASCII only: anything outside a to z passes through unchanged, so case folding never depends on
// the locale.
char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (Upper(text[i]) != Upper(prefix[i])) return false;
    }
    return true;
}

// Precondition: text is not empty. Counts characters equal to the first one with case included, so
// "mM" is two runs of one, not one run of two; the result is at least 1.
std::size_t RunLength(std::string_view text) {
    std::size_t length = 1;
    while (length < text.size() && text[length] == text[0]) ++length;
    return length;
}

// Single pass over the pattern: rest_ shrinks from the front as each handler consumes text, and
// Run moves tokens_ out, so each Tokenizer is run once.
class Tokenizer {
public:
    explicit Tokenizer(std::string_view format) : rest_(format) {}

    std::vector<Token> Run() {
        while (!rest_.empty()) {
            const char c = rest_.front();
            if (c == '\'' || c == '"') {
                Quoted(c);
            } else if (const char letter = Upper(c); letter >= 'A' && letter <= 'Z') {
                Letter(letter);
            } else {
                Literal(Take(1));
            }
        }
        return std::move(tokens_);
    }

private:
    std::string_view Take(std::size_t count) {
        const std::string_view taken = rest_.substr(0, count);
        rest_.remove_prefix(taken.size());
        return taken;
    }

    void Literal(std::string_view text) {
        // Adjacent literal pieces merge into one token: ":" followed by the quoted text " at"
        // becomes the single literal ": at".
        if (tokens_.empty() || tokens_.back().field != Field::kLiteral) tokens_.emplace_back();
        tokens_.back().text += text;
    }

    // An unclosed quote runs to the end of the format.
    void Quoted(char quote) {
        // The search starts after the opening quote. For "'at' h", close is 3, so "at" becomes
        // literal text and Take(4) drops both quotes; when unclosed, everything after the quote is
        // literal and the whole rest is taken.
        const std::size_t close = rest_.find(quote, 1);
        const std::size_t end = close == std::string_view::npos ? rest_.size() : close;
        Literal(rest_.substr(1, end - 1));
        Take(close == std::string_view::npos ? end : close + 1);
    }

    void Letter(char letter) {
        // lastLetter_ changes on every letter run, including am/pm and unknown letters, but never
        // on literals or quotes; so in "hh:mm" the m run still sees H and becomes minutes, while
        // in "hh ss mm" it sees S and becomes the month.
        const char previous = lastLetter_;
        lastLetter_ = letter;
        // AmPm does its own consuming, since its forms contain '/' and mixed letters that a
        // single-letter run would not cover.
        if (letter == 'A') return AmPm();
        const std::size_t count = RunLength(rest_);
        const std::string_view run = Take(count);
        switch (letter) {
            case 'D':
                return Add(Field::kDay, count);
            case 'M':
                // Any run length counts here: after h, "mmm" is also minutes and renders as two
                // digits through Short.
                return Add(previous == 'H' ? Field::kMinute : Field::kMonth, count);
            case 'N':
                return Add(Field::kMinute, count);
            case 'Y':
                return Add(Field::kYear, count);
            case 'H':
                return Add(Field::kHour, count);
            case 'S':
                return Add(Field::kSecond, count);
            case 'Z':
                return Add(Field::kMillisecond, count);
            default:
                // Letters without a field, such as "T", stay in the output as written, the whole
                // run at once.
                return Literal(run);
        }
    }

    void AmPm() {
        // Matched without regard to case but stored as written: "AM/pm" gives "AM" before noon and
        // "pm" after.
        if (StartsWithNoCase(rest_, "am/pm")) {
            const std::string_view written = Take(5);
            tokens_.push_back({Field::kAmPm, 0, std::string(written.substr(0, 2)),
                               std::string(written.substr(3, 2))});
        } else if (StartsWithNoCase(rest_, "a/p")) {
            const std::string_view written = Take(3);
            tokens_.push_back({Field::kAmPm, 0, std::string(written.substr(0, 1)),
                               std::string(written.substr(2, 1))});
        } else if (StartsWithNoCase(rest_, "ampm")) {
            Take(4);
            tokens_.push_back({Field::kAmPmLocale, 0, {}, {}});
        } else {
            // An "a" that starts none of the three forms becomes one literal character, kept in
            // its written case.
            Literal(Take(1));
        }
    }

    void Add(Field field, std::size_t count) { tokens_.push_back({field, count, {}, {}}); }

    std::string_view rest_;
    char lastLetter_ = 0;
    std::vector<Token> tokens_;
};

// Pads with leading zeros up to width but never cuts: Number(7, 2) is "07", and Number(2009, 2)
// stays "2009".
std::string Number(int value, std::size_t width) {
    std::string digits = std::to_string(value);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

std::string_view MonthName(int month) {
    // Months outside 1 to 12 give an empty name instead of indexing outside the table.
    return month >= 1 && month <= 12 ? kMonthNames[static_cast<std::size_t>(month - 1)] : "";
}

std::string_view DayName(const LocalDateTime& moment) {
    using namespace std::chrono;
    // The weekday comes from std::chrono's civil calendar; a day that does not exist, such as
    // February 30, gives an empty name. c_encoding numbers Sunday as 0, matching the order of
    // kDayNames.
    const year_month_day date{year(moment.year), month(static_cast<unsigned>(moment.month)),
                              day(static_cast<unsigned>(moment.day))};
    if (!date.ok()) return "";
    return kDayNames[weekday(sys_days(date)).c_encoding()];
}

std::string Name(std::string_view name, std::size_t count) {
    // A run of exactly three takes the first three letters; four or longer, even "mmmmm", gives
    // the full name.
    return std::string(count == 3 ? name.substr(0, 3) : name);
}

// One or two digits for a run of one letter and of two or more.
std::string Short(int value, std::size_t count) {
    return Number(value, count == 1 ? 1 : 2);
}

int DisplayHour(int hour, bool twelveHour) {
    if (!twelveHour) return hour;
    // Maps 0 and 12 to 12 and 13 to 23 onto 1 to 11: hour 15 gives 15 % 12 = 3.
    return hour % 12 == 0 ? 12 : hour % 12;
}

std::string Render(const Token& token, const LocalDateTime& moment, bool twelveHour) {
    switch (token.field) {
        case Field::kLiteral:
            return token.text;
        case Field::kDay:
            if (token.count <= 2) return Short(moment.day, token.count);
            return Name(DayName(moment), token.count);
        case Field::kMonth:
            if (token.count <= 2) return Short(moment.month, token.count);
            return Name(MonthName(moment.month), token.count);
        case Field::kMinute:
            return Short(moment.minute, token.count);
        case Field::kYear:
            // Runs of one or two give the year modulo 100, so 2009 becomes "09"; three or more
            // give at least four digits, so 987 becomes "0987".
            return token.count <= 2 ? Number(moment.year % 100, 2) : Number(moment.year, 4);
        case Field::kHour:
            return Short(DisplayHour(moment.hour, twelveHour), token.count);
        case Field::kSecond:
            return Short(moment.second, token.count);
        case Field::kMillisecond:
            // Only "z" is bare; "zz" pads to three digits like "zzz", so 5 becomes "005".
            return Number(moment.millisecond, token.count == 1 ? 1 : 3);
        case Field::kAmPm:
            // Noon counts as afternoon: hour 12 takes the afternoon text.
            return moment.hour < 12 ? token.text : token.afternoon;
        case Field::kAmPmLocale:
            return std::string(moment.hour < 12 ? kAmText : kPmText);
    }
    return {};
}

// Reads between minDigits and maxDigits decimal digits.
std::optional<int> ReadNumber(std::string_view& text, int minDigits, int maxDigits) {
    // Stops at the first non-digit or after maxDigits, so "12345" with four allowed reads 1234 and
    // leaves "5" for the caller's next check. When too few digits are found, text is left as it
    // was.
    int value = 0;
    int read = 0;
    while (read < maxDigits && read < static_cast<int>(text.size()) && text[read] >= '0' &&
           text[read] <= '9') {
        value = value * 10 + (text[read] - '0');
        ++read;
    }
    if (read < minDigits) return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(read));
    return value;
}

bool ReadSeparator(std::string_view& text, char separator) {
    if (text.empty() || text.front() != separator) return false;
    text.remove_prefix(1);
    return true;
}

std::optional<LocalDateTime> MakeDate(int year, int month, int day) {
    // Only year 1 and later; the day limit follows leap years, so 2/29/2009 is refused and
    // 2/29/2008 kept.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
        return std::nullopt;
    }
    return LocalDateTime{year, month, day, 0, 0, 0, 0};
}

// Trace for "12/9/2009": month 12, then "/", day 9, then "/", year 2009, nothing left, giving
// December 9. A trailing character or a three-digit year fails.
std::optional<LocalDateTime> ParseUsDate(std::string_view text) {
    const auto month = ReadNumber(text, 1, 2);
    if (!month || !ReadSeparator(text, '/')) return std::nullopt;
    const auto day = ReadNumber(text, 1, 2);
    if (!day || !ReadSeparator(text, '/')) return std::nullopt;
    const auto year = ReadNumber(text, 4, 4);
    if (!year || !text.empty()) return std::nullopt;
    return MakeDate(*year, *month, *day);
}

// Month and day need exactly two digits here, so "2009-1-05" fails, while the US form accepts one
// digit.
std::optional<LocalDateTime> ParseIsoDate(std::string_view text) {
    const auto year = ReadNumber(text, 4, 4);
    if (!year || !ReadSeparator(text, '-')) return std::nullopt;
    const auto month = ReadNumber(text, 2, 2);
    if (!month || !ReadSeparator(text, '-')) return std::nullopt;
    const auto day = ReadNumber(text, 2, 2);
    if (!day || !text.empty()) return std::nullopt;
    return MakeDate(*year, *month, *day);
}

}  // namespace

std::string FormatDateTime(std::string_view format, const LocalDateTime& moment) {
    const std::vector<Token> tokens = Tokenizer(format).Run();
    // All tokens are scanned first, so an am/pm written after the hour, as in "h:nn AMPM", still
    // puts that hour on the 12-hour clock.
    const bool twelveHour = std::any_of(tokens.begin(), tokens.end(), [](const Token& token) {
        return token.field == Field::kAmPm || token.field == Field::kAmPmLocale;
    });
    std::string text;
    for (const Token& token : tokens) text += Render(token, moment, twelveHour);
    return text;
}

std::string FormatLongTime(const LocalDateTime& moment) {
    return FormatDateTime(kLongTimeFormat, moment);
}

std::string FormatShortDate(const LocalDateTime& moment) {
    return FormatDateTime(kShortDateFormat, moment);
}

bool IsLeapYear(int year) {
    // Gregorian rule: 2008 and 2000 are leap years, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

std::optional<LocalDateTime> ParseShortDate(std::string_view text) {
    // The two forms use different separators, so at most one succeeds: "2009-12-09" reads month
    // 20, fails at the '/' check, and is then parsed as ISO.
    if (auto date = ParseUsDate(text)) return date;
    return ParseIsoDate(text);
}

}  // namespace ostrel
