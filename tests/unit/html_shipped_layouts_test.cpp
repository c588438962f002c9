// The HTML layouts that ship: each is a lock page by the page conventions.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/workstation/lock/html_page.h"

namespace ostrel {
namespace {

// A file that cannot be opened reads as empty text, which then fails every needed-text check.
std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ShippedHtmlLayouts, FollowThePageConventions) {
    const std::filesystem::path folder = std::string(OSTREL_DATA_FOLDER) + "layouts/html";
    int layouts = 0;
    bool someMap = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++layouts;
        const std::string name = entry.path().filename().string();
        const std::string page = Read(entry.path());
        for (const char* needed :
             {"<form name=\"f\" action=\"http://127.0.0.1:8777/unlock\"", "name=\"s_username\"",
              "name=\"s_password\"", "href=\"/leavemessage\"", "href=\"/readmessages\"",
              "%AWAYMESSAGE%", "%MESSAGECOUNT%"}) {
            EXPECT_NE(page.find(needed), std::string::npos) << name << " lacks " << needed;
        }
        // Substituting with empty values shows whether every tag a page uses is one the table
        // knows, since no known tag text may remain.
        const std::string shown = SubstituteHtmlTags(page, HtmlTagValues{});
        for (const std::string_view tag : kHtmlTags) {
            EXPECT_EQ(shown.find(tag), std::string::npos) << name << " keeps " << tag;
        }
        EXPECT_TRUE(PluginCommentContents(page).empty()) << name;
        someMap = someMap ||
                  page.find("<!--OSTREL_MAP_START--><!--OSTREL_MAP_END-->") != std::string::npos;
    }
    EXPECT_GE(layouts, 3);
    EXPECT_TRUE(someMap);
}

}  // namespace
}  // namespace ostrel
