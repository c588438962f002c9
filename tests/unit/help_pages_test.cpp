// The help pages shipped with the program: the layout guide explains every tag a page may use
// and every command link, and the manual's links lead to pages that ship.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/workstation/lock/html_tags.h"

namespace ostrel {
namespace {

std::string Shipped(const std::string& path) {
    std::ifstream in(std::string(OSTREL_DATA_FOLDER) + path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(HelpPagesTest, LayoutGuideExplainsEveryTagAndCommandLink) {
    const std::string guide = Shipped("doc/Ostrel Layout Formats.htm");
    ASSERT_FALSE(guide.empty());
    for (const std::string_view tag : kHtmlTags) {
        EXPECT_NE(guide.find("<code>" + std::string(tag) + "</code>"), std::string::npos) << tag;
    }
    for (const char* link : {"/leavemessage", "/readmessages", "/changeawaymessage", "/options",
                             "/logs", "OSTRELPLUGIN", "s_username", "s_password"}) {
        EXPECT_NE(guide.find(link), std::string::npos) << link;
    }
}

TEST(HelpPagesTest, ManualAndGuideLeadToEachOther) {
    EXPECT_NE(Shipped("htmlhelp/index.html").find("href=\"../doc/Ostrel Layout Formats.htm\""),
              std::string::npos);
    EXPECT_NE(Shipped("doc/Ostrel Layout Formats.htm").find("href=\"../htmlhelp/index.html\""),
              std::string::npos);
}

}  // namespace
}  // namespace ostrel
