/*
 * Tests the rules for the lock screen's browser. LockPagePlaces turns the layout file, its user
 * copy and the install folder into the BrowserPlaces that BrowserMayShow checks an address
 * against. PageMayFetch decides what a shown page may load, and RefusedAddressLine makes the log
 * line for a refused address. The cases accept http, https, about:blank, blobs of web pages and
 * local files within those places, and refuse the other schemes tried.
 */
#include "core/workstation/lock/browser_address_rule.h"

#include <gtest/gtest.h>

#include <string>

namespace ostrel {
namespace {

// An installed agent: the layout in the shipped folder, its copy in the user's own files.
const BrowserPlaces kPlaces =
    LockPagePlaces("/usr/share/ostrel3/layouts/html/bluegeneric.html",
                   "/home/ann/.local/share/Ostrel 3.0/~bluegeneric.html", "/usr/share/ostrel3/");

struct AddressCase {
    const char* address;
    bool shown;
};

TEST(BrowserMayShow, WebPagesTheLayoutsFolderAndShippedPagesOnly) {
    // Schemes and "localhost" are read without case. A ".." step that stays inside the layout
    // folder passes, but one that leaves it fails, whether plain or escaped. Encoded slashes,
    // backslashes, zero bytes and broken escapes also fail. The folder must end at a "/", so
    // layouts/htmlx and layouts/html itself fail. Other hosts, "file:" without slashes, any about:
    // but blank, blobs of non-web origin and a leading blank or digit are refused.
    const AddressCase cases[] = {
        {"http://example.com/", true},
        {"https://127.0.0.1:8443/page?x=1#top", true},
        {"HTTPS://example.com/", true},
        {"about:blank", true},
        {"blob:https://example.com/4f1c", true},
        {"file:///usr/share/ostrel3/layouts/html/bluegeneric.html", true},
        {"file:///usr/share/ostrel3/layouts/html/images/logo%20big.png", true},
        {"FILE://localhost/usr/share/ostrel3/layouts/html/teamdesk.html", true},
        {"file:///usr/share/ostrel3/layouts/html/sub/../teamdesk.html?x#y", true},
        {"file:///home/ann/.local/share/Ostrel%203.0/~bluegeneric.html", true},
        {"file:///usr/share/ostrel3/minibrowser.html", true},
        {"file:///usr/share/ostrel3/htmlhelp/index.html", true},
        {"file:///usr/share/ostrel3/doc/Ostrel%20Layout%20Formats.htm", true},
        {"file:///usr/share/ostrel3/readme.txt", true},
        // Files elsewhere, and tricks to reach them.
        {"file:///", false},
        {"file:///etc/ostrel3/settings.ini", false},
        {"file:///home/ann/", false},
        {"file:///home/ann/.local/share/Ostrel%203.0/Logs/", false},
        {"file:///usr/share/ostrel3/settings.ini", false},
        {"file:///usr/share/ostrel3/layouts/html/../../../../../etc/passwd", false},
        {"file:///usr/share/ostrel3/layouts/html/%2e%2e/%2E%2E/settings.ini", false},
        {"file:///usr/share/ostrel3/layouts/html/..%2f..%2fsettings.ini", false},
        {"file:///usr/share/ostrel3/layouts/html/..%5c..%5csettings.ini", false},
        {"file:///usr/share/ostrel3/layouts/html/x%00.html", false},
        {"file:///usr/share/ostrel3/layouts/html/%zz", false},
        {"file:///usr/share/ostrel3/layouts/htmlx/page.html", false},
        {"file:///usr/share/ostrel3/layouts/html", false},
        {"file://otherhost/usr/share/ostrel3/layouts/html/bluegeneric.html", false},
        {"file:usr/share/ostrel3/layouts/html/bluegeneric.html", false},
        // Other schemes, whatever their case.
        {"data:text/html,<input type=file>", false},
        {"javascript:alert(1)", false},
        {"JavaScript:alert(1)", false},
        {"view-source:http://example.com/", false},
        {"chrome://inducebrowsercrashforrealz", false},
        {"chrome://crash", false},
        {"CHROME://kill", false},
        {"chrome://gpucrash", false},
        {"devtools://devtools/bundled/inspector.html", false},
        {"qrc:///page.html", false},
        {"about:config", false},
        {"about:blank2", false},
        {"blob:file:///4f1c", false},
        {"blob:null/4f1c", false},
        {"ftp://example.com/", false},
        {"ws://example.com/", false},
        {"mailto:a@example.com", false},
        {"", false},
        {"example.com", false},
        {" http://example.com/", false},
        {"1http://example.com/", false},
    };
    // Each failure prints the address it came from.
    for (const AddressCase& c : cases) {
        EXPECT_EQ(BrowserMayShow(c.address, kPlaces), c.shown) << c.address;
    }
}

// A layout at the root, an empty one or one without a folder leaves the folder list empty. The
// check then refuses /etc/passwd.
TEST(LockPagePlaces, NoFolderForALayoutAtTheRootOrAnEmptyOne) {
    for (const char* layout : {"/index.html", "", "index.html"}) {
        const BrowserPlaces places = LockPagePlaces(layout, "", "");
        EXPECT_TRUE(places.folders.empty()) << layout;
        EXPECT_FALSE(BrowserMayShow("file:///etc/passwd", places)) << layout;
    }
}

// The install folder given here does not open its other files: userlist.dat is refused.
TEST(LockPagePlaces, TheCopyBesideTheLayoutIsInItsFolder) {
    const BrowserPlaces places =
        LockPagePlaces("/opt/o/layouts/html/a.html", "/opt/o/layouts/html/~a.html", "/opt/o/");
    EXPECT_TRUE(BrowserMayShow("file:///opt/o/layouts/html/~a.html", places));
    EXPECT_FALSE(BrowserMayShow("file:///opt/o/userlist.dat", places));
}

// A page loaded from a file may load files within the places and web images, but no other web
// resource. A web page may load web resources but neither files nor data images.
TEST(PageMayFetch, APageFromAFileReachesNoWebHostButForImages) {
    const std::string layout = "file:///usr/share/ostrel3/layouts/html/bluegeneric.html";
    const std::string logo = "file:///usr/share/ostrel3/layouts/html/logo.png";
    struct FetchCase {
        std::string page;
        const char* address;
        PageFetch kind;
        bool fetched;
    };
    const FetchCase cases[] = {
        {layout, logo.c_str(), PageFetch::kOther, true},
        {layout, "http://radar.example.com/map.gif", PageFetch::kImage, true},
        {layout, "http://127.0.0.1:9/steal?x", PageFetch::kOther, false},
        {layout, "https://cdn.example.com/x.js", PageFetch::kOther, false},
        {layout, "file:///etc/passwd", PageFetch::kImage, false},
        {"https://example.com/", "https://cdn.example.com/x.js", PageFetch::kOther, true},
        {"https://example.com/", "file:///etc/passwd", PageFetch::kImage, false},
        {"https://example.com/", "data:image/png;base64,AA", PageFetch::kImage, false},
    };
    for (const FetchCase& c : cases) {
        EXPECT_EQ(PageMayFetch(c.page, c.address, c.kind, kPlaces), c.fetched) << c.address;
    }
}

// The line gets the prefix "Address refused: " and each CR and LF becomes "?". An address of 5000
// characters is cut to under 400, with "..." at the end.
TEST(RefusedAddressLine, OneSafeLineCutWhenLong) {
    EXPECT_EQ(RefusedAddressLine("data:text/html,<b>\r\nx"),
              "Address refused: data:text/html,<b>??x");
    const std::string line = RefusedAddressLine("data:" + std::string(5000, 'a'));
    EXPECT_LT(line.size(), 400U);
    EXPECT_TRUE(line.ends_with("...")) << line;
}

}  // namespace
}  // namespace ostrel
