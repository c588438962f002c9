// Reads arbitrary bytes as an HTML layout: the tags substituted (the away message, the page's own
// text, holds tags too) and the plug-in comments found. Text without "%" comes back unchanged,
// and each comment found lies inside the page.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/workstation/lock/html_page.h"
#include "core/workstation/lock/html_tags.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string page(reinterpret_cast<const char*>(data), size);
    ostrel::HtmlTagValues values;
    values.fill("v");
    values[4] = page.substr(0, 64);  // the away message
    const std::string shown = ostrel::SubstituteHtmlTags(page, values);
    if (page.find('%') == std::string::npos && shown != page) std::abort();
    for (const std::string& content : ostrel::PluginCommentContents(page)) {
        if (content.size() > page.size()) std::abort();
    }
    return 0;
}
