/*
 * Builds the HTML pieces that the web handler serves from the computer list: the index links and
 * the filled computer view. The view is filled from a table that pairs each placeholder text with
 * a function reading one field of the record.
 */
#include "core/console/web/web_pages.h"

#include <array>

#include "core/common/number_helpers.h"
#include "core/common/text_helpers.h"

namespace ostrel {

namespace {

struct Placeholder {
    std::string_view text;
    std::string (*value)(const TComputer&);
};

constexpr std::array<Placeholder, 7> kPlaceholders = {{
    {"%COMPUTERNAME%", [](const TComputer& c) { return c.computerName; }},
    {"%SYSUPTIME%", [](const TComputer& c) { return FormatDuration(c.upTime); }},
    {"%IDLETIME%", [](const TComputer& c) { return FormatDuration(c.idleTime); }},
    {"%CURUSER%", [](const TComputer& c) { return c.currentUser; }},
    {"%STATUS%", [](const TComputer& c) { return c.status; }},
    {"%COMMENTS%", [](const TComputer& c) { return c.comments; }},
    {"%MASTERIP%", [](const TComputer& c) { return c.masterIp; }},
}};

}  // namespace

std::string ComputerLinks(const TComputerList& computers) {
    std::string links;
    for (const TComputer& computer : computers.Items()) {
        const std::string name = HtmlEscape(computer.computerName);
        // The name is percent-encoded in the link so that the handler's decoding of the query
        // returns it unchanged, and it is escaped where it is shown.
        links += "<a href=\"/view/computer?" + PercentEncode(computer.computerName) + "\">" + name +
                 "</a> <span class=\"status\">" + HtmlEscape(computer.status) + "</span><br>";
    }
    return links;
}

std::string FillComputerView(std::string_view viewTemplate, const TComputer& computer) {
    std::string page;
    page.reserve(viewTemplate.size());
    std::size_t i = 0;
    while (i < viewTemplate.size()) {
        const Placeholder* found = nullptr;
        // Placeholders are tried only where a "%" stands; the first table entry that matches wins.
        if (viewTemplate[i] == '%') {
            for (const Placeholder& placeholder : kPlaceholders) {
                if (StartsWithText(viewTemplate.substr(i), placeholder.text)) {
                    found = &placeholder;
                    break;
                }
            }
        }
        if (found == nullptr) {
            // Unmatched text, an unknown "%WORD%" included, is copied one character at a time.
            page += viewTemplate[i++];
            continue;
        }
        page += HtmlEscape(found->value(computer));
        // The cursor skips past the placeholder, not past the value, so a value is never scanned
        // again: "Up %SYSUPTIME%" becomes "Up " plus the formatted uptime, escaped.
        i += found->text.size();
    }
    return page;
}

}  // namespace ostrel
