/*
 * Tests which files the layout list shows for each layout mode, and which row it selects for the
 * current layout path.
 */
#include "core/workstation/admin/layout_list.h"

#include <gtest/gtest.h>

#include "core/common/ostrel_settings.h"

namespace ostrel {
namespace {

TEST(LayoutListTest, TakesEachModesFilesOnly) {
    struct Case {
        const char* name;
        int mode;
        bool listed;
    };
    // Slf mode takes .slf and .ini files, and html mode takes .html and .htm, in any case. The
    // extension must end the name exactly, names with a tilde are left out, and a file of one mode
    // never lists in the other.
    for (const Case& c : {Case{"plain.slf", kLayoutModeSlf, true},
                          {"OLD.INI", kLayoutModeSlf, true},
                          {"plain.slf.bak", kLayoutModeSlf, false},
                          {"page.html", kLayoutModeHtml, true},
                          {"page.HTM", kLayoutModeHtml, true},
                          {"page~1.html", kLayoutModeHtml, false},
                          {"page.php", kLayoutModeHtml, false},
                          {"page.htmlx", kLayoutModeHtml, false},
                          {"page.html", kLayoutModeSlf, false}}) {
        EXPECT_EQ(IsListedLayout(c.name, c.mode), c.listed) << c.name;
    }
}

TEST(LayoutListTest, SelectsTheCurrentLayoutElseTheFirstRow) {
    const std::vector<LayoutListRow> rows{{"A", "a.slf"}, {"B", "b.slf"}};
    // The row's file, joined under the base and "layouts/slf/", is compared to the current path
    // ignoring case. A missing file or the other mode selects row 0, and an empty list gives -1.
    EXPECT_EQ(LayoutRowToSelect(rows, "/p/", kLayoutModeSlf, "/p/layouts/slf/B.SLF"), 1);
    EXPECT_EQ(LayoutRowToSelect(rows, "/p/", kLayoutModeSlf, "/p/layouts/slf/gone.slf"), 0);
    EXPECT_EQ(LayoutRowToSelect(rows, "/p/", kLayoutModeHtml, "/p/layouts/slf/b.slf"), 0);
    EXPECT_EQ(LayoutRowToSelect({}, "/p/", kLayoutModeSlf, "/p/layouts/slf/b.slf"), -1);
}

}  // namespace
}  // namespace ostrel
