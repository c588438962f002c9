/*
 * Fills and substitutes the layout's "%...%" tags. HtmlTagValuesOf builds one text per tag from
 * machine and session facts, in the positional order of kHtmlTags. SubstituteHtmlTags first
 * expands tags found inside those values, then replaces the page's tags through Substitute.
 * Substitute matches tags case-insensitively via TagIndex.
 */
#include "core/workstation/lock/html_tags.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "core/common/date_format.h"
#include "core/common/number_helpers.h"
#include "core/common/text_helpers.h"
#include "core/workstation/messages/message_list.h"

namespace ostrel {

namespace {

constexpr std::string_view kProductVersion = "3.0";
// Decimal megabytes; Megabytes truncates, so 1,999,999 bytes give "1".
constexpr std::uint64_t kBytesPerMegabyte = 1000000;

std::string Megabytes(std::uint64_t bytes) {
    return std::to_string(bytes / kBytesPerMegabyte);
}

long WholePercent(std::uint64_t used, std::uint64_t total) {
    // Rounded to the nearest whole percent; a total of 0 gives 0 instead of dividing by zero.
    return total == 0 ? 0
                      : std::lround(static_cast<double>(used) / static_cast<double>(total) * 100);
}

// The share in use as a whole percent, no digit for 0.
std::string PercentUsed(std::uint64_t used, std::uint64_t total) {
    const long percent = WholePercent(used, total);
    // Example: 6,000,000,000 used of 8,000,000,000 gives "75%"; nothing in use gives "%".
    return (percent == 0 ? std::string() : std::to_string(percent)) + "%";
}

std::uint64_t Used(std::uint64_t total, std::uint64_t free) {
    // Clamped, so a free figure above the total gives 0 rather than wrapping round.
    return total > free ? total - free : 0;
}

// A span between two "%" longer than this cannot be a tag and skips the lookup.
const std::size_t kMaxTagLength = [] {
    std::size_t longest = 0;
    for (const std::string_view tag : kHtmlTags) longest = std::max(longest, tag.size());
    return longest;
}();

// Lower-cased tag text to its place in the table.
const std::unordered_map<std::string, std::size_t>& TagIndex() {
    static const std::unordered_map<std::string, std::size_t> index = [] {
        std::unordered_map<std::string, std::size_t> map;
        for (std::size_t i = 0; i < kHtmlTags.size(); ++i) {
            // Keys are lower-cased so the page's tags match in any letter case; emplace keeps the
            // first index if two tags differ only in case.
            map.emplace(LowerCaseAscii(kHtmlTags[i]), i);
        }
        return map;
    }();
    return index;
}

// The text with the tags from `firstTag` on replaced by `values` (already substituted).
std::string Substitute(std::string_view text, const HtmlTagValues& values, std::size_t firstTag) {
    const auto& index = TagIndex();
    std::string result;
    result.reserve(text.size());
    std::string key;
    std::size_t copied = 0;
    std::size_t open = text.find('%');
    while (open != std::string_view::npos) {
        const std::size_t close = text.find('%', open + 1);
        // An unpaired "%" ends the search and is copied as plain text.
        if (close == std::string_view::npos) break;
        const std::size_t length = close - open + 1;
        // The length includes both "%" signs, as the table's tags do.
        if (length <= kMaxTagLength) {
            key = LowerCaseAscii(text.substr(open, length));
            const auto found = index.find(key);
            // Tags before firstTag are left as they are, which stops a value from expanding itself
            // or any earlier tag.
            if (found != index.end() && found->second >= firstTag) {
                result.append(text, copied, open - copied).append(values[found->second]);
                copied = close + 1;
                open = text.find('%', copied);
                continue;
            }
        }
        // The closing "%" may open the next tag.
        open = close;
    }
    // Copies whatever follows the last replaced tag.
    return result.append(text, copied);
}

}  // namespace

HtmlTagValues HtmlTagValuesOf(const HtmlTagFacts& f) {
    const MemoryFigures& m = f.memory;
    // Virtual memory counts physical memory and swap together.
    const std::uint64_t totalVirtual = m.totalPhysical + m.totalSwap;
    const std::uint64_t freeVirtual = m.freePhysical + m.freeSwap;
    // Positional: the i-th text fills the i-th tag of kHtmlTags, so this order must follow that
    // table.
    return {
        FormatDateTime("h:nn:ss am/pm", f.now),
        FormatDateTime("m/dd/yy", f.now),
        FormatDateTime("mmmm d, yyyy", f.now),
        HtmlEscape(f.computerName),
        HtmlEscape(f.awayMessage),
        FormatDateTime("h:nn:ss am/pm   m/dd/yy", f.now),
        FormatDuration(f.sessionSeconds),
        FormatDuration(f.systemSeconds),
        HtmlEscape(f.internalIp),
        f.status,
        FormatDuration(f.idleSeconds),
        HtmlEscape(f.userName),
        std::string(kProductVersion),
        HtmlEscape(f.masterIp),
        FormatDuration(f.lockedSeconds),
        HtmlEscape(FileUrl(f.programFolder)),
        HtmlEscape(FileUrl(f.layoutFile)),
        HtmlEscape(FileUrl(f.pagePath)),
        HtmlEscape(f.workgroup),
        HtmlEscape(f.domainName),
        HtmlEscape(f.hostIp),
        std::to_string(f.battery.percent),
        std::to_string(f.battery.secondsLeft),
        HtmlEscape(f.comment),
        HtmlEscape(f.osName),
        HtmlEscape(f.osVersion),
        HtmlEscape(f.browserVersion),
        HtmlEscape(f.processorName),
        std::to_string(f.processorLoad),
        std::to_string(f.processorMHz),
        Megabytes(Used(m.totalPhysical, m.freePhysical)),
        PercentUsed(Used(m.totalPhysical, m.freePhysical), m.totalPhysical),
        Megabytes(m.totalPhysical),
        Megabytes(m.freePhysical),
        Megabytes(Used(totalVirtual, freeVirtual)),
        PercentUsed(Used(totalVirtual, freeVirtual), totalVirtual),
        Megabytes(totalVirtual),
        Megabytes(freeVirtual),
        Megabytes(Used(m.totalSwap, m.freeSwap)),
        PercentUsed(Used(m.totalSwap, m.freeSwap), m.totalSwap),
        Megabytes(m.totalSwap),
        Megabytes(m.freeSwap),
        Megabytes(m.totalSwap),
        std::to_string(WholePercent(Used(m.totalSwap, m.freeSwap), m.totalSwap)),
        std::to_string(WholePercent(Used(m.totalPhysical, m.freePhysical), m.totalPhysical)),
        MessageCountText(f.messageCount),
    };
}

std::string SubstituteHtmlTags(std::string_view page, const HtmlTagValues& values) {
    // Each value with the later tags it holds replaced, the last first.
    HtmlTagValues substituted;
    // Going from the last tag down, each value can only use values already finished, so it expands
    // later tags inside it but can never loop.
    for (std::size_t i = values.size(); i-- > 0;) {
        substituted[i] = Substitute(values[i], substituted, i + 1);
    }
    // The page then gets every tag, using values whose later tags are already expanded.
    return Substitute(page, substituted, 0);
}

}  // namespace ostrel
