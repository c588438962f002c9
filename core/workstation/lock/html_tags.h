#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/platform/clock.h"
#include "core/platform/machine_figures.h"

namespace ostrel {

// The tags of an HTML layout, in the order they are substituted.
inline constexpr std::array<std::string_view, 46> kHtmlTags = {
    "%TIME%",
    "%DATE%",
    "%LONGDATE%",
    "%COMPUTERNAME%",
    "%AWAYMESSAGE%",
    "%OSTRELSTART%",
    "%OSTRELUPTIME%",
    "%SYSTEMUPTIME%",
    "%INTERNALIP%",
    "%OSTRELSTATUS%",
    "%IDLETIME%",
    "%WINUSERNAME%",
    "%OSTRELVERSION%",
    "%MASTERIP%",
    "%TIMELOCKED%",
    "%OSTRELDIR%",
    "%CURLAYOUT%",
    "%CURPAGEURL%",
    "%WORKGROUP%",
    "%DOMAINNAME%",
    "%HOSTIP%",
    "%BATTERYLIFEPERCENT%",
    "%BATTERYLIFETIME%",
    "%COMMENT%",
    "%OsName%",
    "%OsVersionCSD%",
    "%IEversion%",
    "%CPUTYPE%",
    "%CPULOAD%",
    "%CPUNORMFREQ%",
    "%UsedPhysicalMemory%",
    "%pcntUsedPhysicalMemory%",
    "%TotalPhysicalMemory%",
    "%FreePhysicalMemory%",
    "%UsedVirtualMemory%",
    "%pcntUsedVirtualMemory%",
    "%TotalVirtualMemory%",
    "%FreeVirtualMemory%",
    "%UsedPageFileMemory%",
    "%pcntUsedPageFileMemory%",
    "%TotalPageFileMemory%",
    "%FreePageFileMemory%",
    "%SwapFileSize%",
    "%SwapFileUsage%",
    "%MemoryLoad%",
    "%MESSAGECOUNT%",
};

// One value per tag, in the table's order.
using HtmlTagValues = std::array<std::string, kHtmlTags.size()>;

// What the tag values are made from, gathered by the lock form at each substitution.
struct HtmlTagFacts {
    LocalDateTime now;
    std::string computerName;
    std::string awayMessage;
    std::int64_t sessionSeconds = 0;
    std::int64_t systemSeconds = 0;
    std::string internalIp;
    std::string status;
    std::int64_t idleSeconds = 0;
    std::string userName;
    std::string masterIp;
    std::int64_t lockedSeconds = 0;
    std::string programFolder;
    std::string layoutFile;
    std::string pagePath;
    std::string workgroup;
    std::string domainName;
    std::string hostIp;
    BatteryFigures battery;
    std::string comment;
    std::string osName;
    std::string osVersion;
    std::string browserVersion;
    std::string processorName;
    int processorLoad = 0;
    int processorMHz = 0;
    // Virtual memory is physical memory and swap together.
    MemoryFigures memory;
    int messageCount = 0;
};

// The text of every tag: times in the program's fixed formats, durations as FormatDuration,
// folders and files as file URLs, memory in millions of bytes (remainder dropped), shares of
// memory in use as a whole percent ("%" alone for 0, and for a total of 0). Every text that is
// not the program's own figure (names, addresses, the away message, the layout's paths, the
// system's descriptions) is HTML-escaped, so that it shows as text and never runs as markup.
HtmlTagValues HtmlTagValuesOf(const HtmlTagFacts& facts);

// The page with every tag replaced by its value, letter case ignored. A value that contains a tag
// later in the table has that tag replaced too (earlier ones and its own stay). A tag is a whole
// "%NAME%" found in the page or in a value; text next to a value never joins it to form one.
// One pass over the page, however many tags it holds.
std::string SubstituteHtmlTags(std::string_view page, const HtmlTagValues& values);

}  // namespace ostrel
