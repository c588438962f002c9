/*
 * Tests the tag table behind HTML lock pages. SubstituteHtmlTags replaces the percent-sign tags in
 * a page, and HtmlTagValuesOf turns collected facts into the texts put in their place. Values are
 * indexed like kHtmlTags, so TagIndex finds a tag's slot. NamedValues fills each slot with a
 * marker naming its tag, so a result shows which tag produced which text. One test checks that the
 * single pass agrees with a replace-all per tag in table order on a page where no tags overlap.
 */
#include "core/workstation/lock/html_tags.h"

#include <gtest/gtest.h>

#include <string>

#include "core/common/text_helpers.h"

namespace ostrel {
namespace {

// A missing tag records a failure but still returns slot 0, so the test goes on.
std::size_t TagIndex(std::string_view tag) {
    for (std::size_t i = 0; i < kHtmlTags.size(); ++i) {
        if (kHtmlTags[i] == tag) return i;
    }
    ADD_FAILURE() << "no tag " << tag;
    return 0;
}

// Every value names its tag, so a result shows which tag was replaced by what.
HtmlTagValues NamedValues() {
    HtmlTagValues values;
    for (std::size_t i = 0; i < kHtmlTags.size(); ++i) {
        // Drops the two percent signs, so "%TIME%" becomes "[TIME]". The table's own letter case
        // is kept, as "[OsName]" shows.
        values[i] = "[" + std::string(kHtmlTags[i].substr(1, kHtmlTags[i].size() - 2)) + "]";
    }
    return values;
}

struct SubstitutionCase {
    const char* name;
    std::string page;
    std::string expected;
    std::string awayMessage = "[AWAYMESSAGE]";
};

TEST(SubstituteHtmlTags, ReplacesTagsAsTheTableSays) {
    // Tags match in any case and are found left to right. A '%' that closes no known tag can open
    // the next one, so "%x%TIME%" still finds %TIME%. A value is searched again only for tags
    // later in the table: the away message's %cpuload% is replaced, while its %TIME% and its own
    // tag stay. A replaced tag's closing sign is not reused, so in "%AWAYMESSAGE%TIME%" the
    // trailing "TIME%" stays as text.
    const SubstitutionCase cases[] = {
        {"every occurrence", "%TIME% and %TIME%", "[TIME] and [TIME]"},
        {"letter case ignored", "%osname% %OSNAME% %OsName% %cpuload%",
         "[OsName] [OsName] [OsName] [CPULOAD]"},
        {"percent signs around tags", "100% %%DATE%% 50%", "100% %[DATE]% 50%"},
        {"closing sign opens the next tag", "%x%TIME%", "%x[TIME]"},
        {"unknown and unclosed tags stay", "%NOTATAG% %TIME", "%NOTATAG% %TIME"},
        {"later tag in a value substituted", "<p>%AWAYMESSAGE%</p>", "<p>load [CPULOAD]?</p>",
         "load %cpuload%?"},
        {"earlier tag in a value stays", "%AWAYMESSAGE%", "at %TIME% sharp", "at %TIME% sharp"},
        {"own tag in a value stays", "%AWAYMESSAGE%", "%AWAYMESSAGE%", "%AWAYMESSAGE%"},
        {"value never joins page text", "%AWAYMESSAGE%TIME%", "%TIMETIME%", "%TIME"},
        {"empty page", "", ""},
    };
    for (const SubstitutionCase& c : cases) {
        HtmlTagValues values = NamedValues();
        values[TagIndex("%AWAYMESSAGE%")] = c.awayMessage;
        EXPECT_EQ(SubstituteHtmlTags(c.page, values), c.expected) << c.name;
    }
}

// One replace-all per tag in table order, the way the page was rendered before.
std::string ReplacedTagByTag(std::string page, const HtmlTagValues& values) {
    for (std::size_t i = 0; i < kHtmlTags.size(); ++i)
        page = ReplaceAll(page, kHtmlTags[i], values[i]);
    return page;
}

TEST(SubstituteHtmlTags, MatchesOneReplaceAllPerTagOnAPageWithEveryTag) {
    std::string page = "<html><body style=\"width:100%\">\n";
    for (const std::string_view tag : kHtmlTags) {
        // Each tag appears as written and in lower case beside stray percent signs. The two
        // results can only match if ReplaceAll also ignores letter case.
        page += "<p>" + std::string(tag) + " / " + LowerCaseAscii(tag) + "</p> 5% off\n";
    }
    HtmlTagValues values = NamedValues();
    // The away message holds later tags, so both ways must substitute inside it.
    values[TagIndex("%AWAYMESSAGE%")] = "see %MESSAGECOUNT% at %cpuload%";
    EXPECT_EQ(SubstituteHtmlTags(page, values), ReplacedTagByTag(page, values));
}

HtmlTagFacts SampleFacts() {
    HtmlTagFacts facts;
    facts.now = {2009, 12, 9, 15, 4, 5, 0};
    facts.sessionSeconds = 61;
    // The durations below come from 61 s, from 90061 s (one day, hour, minute and second) and from
    // 3661 s.
    facts.systemSeconds = 90061;
    facts.idleSeconds = 59;
    facts.lockedSeconds = 3661;
    facts.programFolder = "/opt/ostrel/";
    facts.layoutFile = "/opt/ostrel/layouts/html/blue generic.html";
    facts.pagePath = "C:\\layouts\\a.html";
    facts.battery = {.percent = 87, .secondsLeft = 5400};
    facts.processorLoad = 12;
    facts.processorMHz = 2400;
    // The expected values below read these as physical total and free, then page file total and
    // free, in bytes, shown in whole millions rounded down. For example, 8'123'456'789 gives 8123.
    facts.memory = {8'123'456'789, 2'000'999'999, 1'000'000'000, 250'000'000};
    facts.messageCount = 1;
    return facts;
}

TEST(HtmlTagValuesOf, FormatsTimesDurationsUrlsAndFigures) {
    const HtmlTagValues values = HtmlTagValuesOf(SampleFacts());
    const std::pair<std::string_view, std::string> expected[] = {
        {"%TIME%", "3:04:05 pm"},
        {"%DATE%", "12/09/09"},
        {"%LONGDATE%", "December 9, 2009"},
        {"%OSTRELSTART%", "3:04:05 pm   12/09/09"},
        {"%OSTRELUPTIME%", "1 min 1 sec"},
        {"%SYSTEMUPTIME%", "1 days 1 hrs 1 min 1 sec"},
        {"%IDLETIME%", "59 sec"},
        {"%TIMELOCKED%", "1 hrs 1 min 1 sec"},
        {"%OSTRELVERSION%", "3.0"},
        {"%OSTRELDIR%", "file:///opt/ostrel/"},
        {"%CURLAYOUT%", "file:///opt/ostrel/layouts/html/blue generic.html"},
        {"%CURPAGEURL%", "file:///C:/layouts/a.html"},
        {"%BATTERYLIFEPERCENT%", "87"},
        {"%BATTERYLIFETIME%", "5400"},
        {"%CPULOAD%", "12"},
        {"%CPUNORMFREQ%", "2400"},
        {"%TotalPhysicalMemory%", "8123"},
        {"%FreePhysicalMemory%", "2000"},
        {"%UsedPhysicalMemory%", "6122"},
        {"%pcntUsedPhysicalMemory%", "75%"},
        {"%TotalPageFileMemory%", "1000"},
        {"%FreePageFileMemory%", "250"},
        {"%UsedPageFileMemory%", "750"},
        {"%pcntUsedPageFileMemory%", "75%"},
        {"%TotalVirtualMemory%", "9123"},
        {"%FreeVirtualMemory%", "2250"},
        {"%UsedVirtualMemory%", "6872"},
        {"%pcntUsedVirtualMemory%", "75%"},
        {"%SwapFileSize%", "1000"},
        {"%SwapFileUsage%", "75"},
        {"%MemoryLoad%", "75"},
        {"%MESSAGECOUNT%", "1 Message"},
    };
    for (const auto& [tag, text] : expected) EXPECT_EQ(values[TagIndex(tag)], text) << tag;
}

TEST(HtmlTagValuesOf, TextsChosenByPeopleShowAsTextTheLayoutsMarkupStays) {
    const std::string markup = "<img src=x onerror=\"go('&')\">";
    const std::string escaped = "&lt;img src=x onerror=&quot;go(&#39;&amp;&#39;)&quot;&gt;";
    HtmlTagFacts facts = SampleFacts();
    // Every text a person or the system chooses is set to markup holding each character that needs
    // escaping.
    for (std::string* text : {&facts.computerName, &facts.awayMessage, &facts.internalIp,
                              &facts.status, &facts.userName, &facts.masterIp, &facts.workgroup,
                              &facts.domainName, &facts.hostIp, &facts.comment, &facts.osName,
                              &facts.osVersion, &facts.browserVersion, &facts.processorName}) {
        *text = markup;
    }
    facts.programFolder = "/opt/<b>/";
    facts.layoutFile = "/opt/a&b/\"x\".html";
    facts.pagePath = "/opt/<i>.html";
    const std::pair<std::string_view, std::string> cases[] = {
        {"%COMPUTERNAME%", escaped},
        {"%AWAYMESSAGE%", escaped},
        {"%INTERNALIP%", escaped},
        {"%WINUSERNAME%", escaped},
        {"%MASTERIP%", escaped},
        {"%WORKGROUP%", escaped},
        {"%DOMAINNAME%", escaped},
        {"%HOSTIP%", escaped},
        {"%COMMENT%", escaped},
        {"%OsName%", escaped},
        {"%OsVersionCSD%", escaped},
        {"%IEversion%", escaped},
        {"%CPUTYPE%", escaped},
        {"%OSTRELDIR%", "file:///opt/&lt;b&gt;/"},
        {"%CURLAYOUT%", "file:///opt/a&amp;b/&quot;x&quot;.html"},
        {"%CURPAGEURL%", "file:///opt/&lt;i&gt;.html"},
        // The tray's own status word is no one's text.
        {"%OSTRELSTATUS%", markup},
    };
    const HtmlTagValues values = HtmlTagValuesOf(facts);
    for (const auto& [tag, text] : cases) EXPECT_EQ(values[TagIndex(tag)], text) << tag;

    // The layout's own script and attributes pass through untouched; only the values put in are
    // escaped.
    const std::string page =
        "<script>var x = 1;</script><p title=\"%WINUSERNAME%\">%AWAYMESSAGE%</p>";
    EXPECT_EQ(SubstituteHtmlTags(page, values),
              "<script>var x = 1;</script><p title=\"" + escaped + "\">" + escaped + "</p>");
}

TEST(HtmlTagValuesOf, EdgeFiguresKeepTheirForms) {
    HtmlTagFacts facts = SampleFacts();
    // No used memory and an empty page file both give the percent sign with no number, while swap
    // usage still shows 0.
    facts.memory = {4'000'000'000, 4'000'000'000, 0, 0};  // nothing used, no swap at all
    facts.messageCount = 0;
    // Default battery facts show as 255 and -1, and zero messages take the plural.
    facts.battery = {};
    const HtmlTagValues values = HtmlTagValuesOf(facts);
    EXPECT_EQ(values[TagIndex("%pcntUsedPhysicalMemory%")], "%");
    EXPECT_EQ(values[TagIndex("%pcntUsedPageFileMemory%")], "%");
    EXPECT_EQ(values[TagIndex("%SwapFileUsage%")], "0");
    EXPECT_EQ(values[TagIndex("%MESSAGECOUNT%")], "0 Messages");
    EXPECT_EQ(values[TagIndex("%BATTERYLIFEPERCENT%")], "255");
    EXPECT_EQ(values[TagIndex("%BATTERYLIFETIME%")], "-1");
}

}  // namespace
}  // namespace ostrel
