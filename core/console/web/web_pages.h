#pragma once

#include <string>
#include <string_view>

#include "core/console/computer_list.h"

namespace ostrel {

// The page templates in the console's program folder.
inline constexpr std::string_view kIndexHeaderTemplate = "managerindexheader.html";
inline constexpr std::string_view kIndexFooterTemplate = "managerindexfooter.html";
inline constexpr std::string_view kComputerViewTemplate = "managercomputerview.html";
// The filled view is also kept beside its template under this prefix.
inline constexpr std::string_view kFilledViewPrefix = "~";

// For every record in list order: <a href="/view/computer?NAME">NAME</a>, its status in
// <span class="status">, and <br>; the name percent-encoded in the link, texts escaped.
std::string ComputerLinks(const TComputerList& computers);

// The view template with %COMPUTERNAME%, %SYSUPTIME%, %IDLETIME%, %CURUSER%, %STATUS%,
// %COMMENTS% and %MASTERIP% (any letter case) replaced by the record's values, escaped, in one
// pass: a value that holds a placeholder's text stays as it is.
std::string FillComputerView(std::string_view viewTemplate, const TComputer& computer);

}  // namespace ostrel
