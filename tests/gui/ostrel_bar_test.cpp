/*
 * Exercises the lock screen's bottom bar inside a shown 1280-pixel window. The text mini browser
 * must stay on the page it opened: it refuses other files and data URLs, logs each refusal, and
 * passes a link ending in "#" on through pageLinkClicked. Double clicks move the bar between its
 * tall, normal and collapsed heights. The console empties itself once its text passes a limit, and
 * the status panel is laid out at the right end. The fixture builds a fresh AccountWorld, window
 * and bar for each test, and each test writes its HTML pages into a temporary folder before the
 * browser opens them.
 */
#include "gui/workstation/lock/ostrel_bar.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <algorithm>
#include <fstream>

#include "gui/workstation/lock/text_layout_browser.h"
#include "tests/support/account_world.h"

namespace ostrel {
namespace {

class OstrelBarTest : public testing::Test {
protected:
    OstrelBarTest() {
        window_.resize(1280, 200);
        // The bar takes the full window width and sits against the bottom edge, so its top is
        // kHeight above the window's bottom; the layout widths checked below come from this 1280.
        bar_.setGeometry(0, 200 - OstrelBar::kHeight, 1280, OstrelBar::kHeight);
        window_.show();
    }
    void WritePage(const QString& name, const std::string& html) {
        // The temporary ofstream is flushed and closed at the end of this full expression, so the
        // page is complete on disk before the browser reads it.
        std::ofstream(folder_.filePath(name).toStdString()) << html;
    }
    AccountWorld world_;
    QWidget window_;
    // Members are destroyed in reverse order, so bar_ is destroyed before its parent window_ and
    // is never deleted twice; world_ is built first, so its log exists when the bar takes it.
    OstrelBar bar_{&window_, TextLayoutBrowsers(world_.log)};
    QTemporaryDir folder_;
};

TEST_F(OstrelBarTest, MiniBrowserLinkEndingInHashGoesToTheLockScreensPage) {
    WritePage("mini.html", "<a href=\"next.html\">next</a>");
    WritePage("next.html", "<p>second page</p>");
    bar_.OpenMiniBrowser(QUrl::fromLocalFile(folder_.filePath("mini.html")).toString());
    // The spy is made after OpenMiniBrowser, so it counts only the click below.
    QSignalSpy pageLinks(&bar_, &OstrelBar::pageLinkClicked);
    auto* view = bar_.findChild<QTextBrowser*>("browser2");
    ASSERT_NE(view, nullptr);

    // The link is expected to be forwarded once, unchanged, as pageLinkClicked, while the mini
    // browser itself stays on mini.html.
    emit view->anchorClicked(QUrl("file:///layouts/html/other.html#"));
    ASSERT_EQ(pageLinks.count(), 1);
    EXPECT_EQ(pageLinks.at(0).at(0).toString(), "file:///layouts/html/other.html#");
    EXPECT_TRUE(bar_.MiniBrowser().Url().toString().endsWith("mini.html"));
}

// Without the web engine too (an SLF layout), the address box and links show no other file.
TEST_F(OstrelBarTest, TheTextMiniBrowserShowsOnlyItsOwnPage) {
    WritePage("mini.html", "<a href=\"next.html\">next</a>");
    WritePage("next.html", "<p>second page</p>");
    bar_.OpenMiniBrowser(QUrl::fromLocalFile(folder_.filePath("mini.html")).toString());
    auto* view = bar_.findChild<QTextBrowser*>("browser2");
    ASSERT_NE(view, nullptr);

    // A relative link to a sibling page written in the same folder is refused too, which makes
    // three refusals with the two Navigate calls.
    emit view->anchorClicked(QUrl("next.html"));
    EXPECT_FALSE(bar_.MiniBrowser().Navigate(QUrl("file:///etc/ostrel3/settings.ini")));
    EXPECT_FALSE(bar_.MiniBrowser().Navigate(QUrl("data:text/html,<p>x</p>")));
    EXPECT_TRUE(bar_.MiniBrowser().Url().toString().endsWith("mini.html"));
    const std::vector<std::string> lines = world_.LogLines();
    // rfind(prefix, 0) == 0 is a starts-with test, so only lines that begin with "Address refused:
    // " are counted.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.rfind("Address refused: ", 0) == 0; }),
              3);
}

TEST_F(OstrelBarTest, DoubleClicksFoldTheBarAndStretchTheConsole) {
    bar_.ShowConsolePage(true);
    // The click goes to the viewport because that is the widget that receives the console's mouse
    // events; the first double click stretches the bar to kTallHeight, and the second restores
    // kHeight.
    QTest::mouseDClick(bar_.Console()->viewport(), Qt::LeftButton);
    EXPECT_EQ(bar_.height(), OstrelBar::kTallHeight);
    QTest::mouseDClick(bar_.Console()->viewport(), Qt::LeftButton);
    EXPECT_EQ(bar_.height(), OstrelBar::kHeight);
    // Double clicks on the bar itself, rather than on the console, fold it to kCollapsedHeight and
    // then unfold it.
    QTest::mouseDClick(&bar_, Qt::LeftButton, Qt::NoModifier, QPoint(150, 80));
    EXPECT_EQ(bar_.height(), OstrelBar::kCollapsedHeight);
    QTest::mouseDClick(&bar_, Qt::LeftButton, Qt::NoModifier, QPoint(150, 3));
    EXPECT_EQ(bar_.height(), OstrelBar::kHeight);
}

TEST_F(OstrelBarTest, ConsoleStartsAgainPastItsLimit) {
    const QString line(1000, 'x');
    // 99 lines of 1000 characters plus 98 newlines make 99098 characters, which stay; the
    // hundredth line passes the limit, and the whole console is cleared, not trimmed.
    for (int i = 0; i < 99; ++i) bar_.Console()->appendPlainText(line);
    EXPECT_GT(bar_.Console()->toPlainText().size(), 99000);
    bar_.Console()->appendPlainText(line);
    EXPECT_TRUE(bar_.Console()->toPlainText().isEmpty());
}

TEST_F(OstrelBarTest, StatusPanelSitsAtTheRightEnd) {
    bar_.ShowSysInfoPanel(true);
    auto* panel = bar_.findChild<QWidget*>("panSysInfo");
    ASSERT_NE(panel, nullptr);
    // right() is left + width - 1, so adding 1 gives the panel's outer edge, which must sit 5
    // pixels short of the bar's edge (1275 here).
    EXPECT_EQ(panel->geometry().right() + 1, bar_.width() - 5);
    auto* notebook = bar_.findChild<QWidget*>("nb2");
    // The notebook is expected to take what the panel leaves: 1280 - 271 = 1009 pixels.
    EXPECT_EQ(notebook->width(), bar_.width() - 271);
}

}  // namespace
}  // namespace ostrel
