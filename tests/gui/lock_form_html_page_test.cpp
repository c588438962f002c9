// The lock form with an HTML layout on the offscreen platform, with a recording browser in place
// of the web engine: the substituted copy shown, its re-substitution when the browser goes to the
// layout again, the page's command links, the styling and focus once loaded, a saved layout shown
// anew by the status tick, and a note that updates the page's count.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "core/common/passwords.h"
#include "gui/workstation/agent_environment.h"
#include "gui/workstation/tray/tray_controller.h"
#include "platform/fake/fake_agent_platform.h"
#include "platform/fake/fake_instance_channel.h"
#include "tests/support/widget_support.h"

namespace ostrel {
namespace {

// The upper bound in milliseconds for every qWaitFor poll in this file.
constexpr int kWaitMs = 5000;

// Stands in for the web engine: records what the lock form asks of it.
class RecordingBrowser : public LayoutBrowser {
public:
    // The widget is created under parent so that Qt deletes it along with the form; hooks is
    // public so that tests can call the form's loaded, beforeNavigate and navigating hooks
    // directly.
    RecordingBrowser(QWidget* parent, LayoutBrowserHooks hooks)
        : hooks(std::move(hooks)), widget_(new QWidget(parent)) {}

    QWidget* Widget() override { return widget_; }
    // Every request is recorded first, so refused addresses also show up in navigations. An
    // address that BrowserMayShow refuses returns false and leaves shown unchanged. When
    // beforeNavigate declines, as for command links, shown is also unchanged but the call still
    // returns true.
    bool Navigate(const QUrl& url) override {
        navigations.push_back(url);
        if (!BrowserMayShow(url.toString(QUrl::FullyEncoded).toStdString(), hooks.places())) {
            return false;
        }
        if (hooks.beforeNavigate(url)) {
            hooks.navigating(url);
            shown = url;
        }
        return true;
    }
    QUrl Url() const override { return shown; }
    // Each style is flattened to the order noScrollBars, noBorder, noSelect, scrollVertically, so
    // that it can be compared with a vector literal.
    void Style(const LayoutBrowserStyle& style, bool scrollVertically) override {
        styles.push_back({style.noScrollBars, style.noBorder, style.noSelect, scrollVertically});
    }
    void FocusCredentials(bool userName) override {
        focused.push_back(userName ? "s_username" : "s_password");
    }
    // Reports an empty page text at once.
    void PageHtml(std::function<void(const QString&)> done) override { done(QString()); }
    // The substituted copy uses this value in place of %IEversion%.
    QString EngineVersion() const override { return "99.0"; }

    LayoutBrowserHooks hooks;
    QUrl shown;
    std::vector<QUrl> navigations;
    std::vector<std::vector<bool>> styles;
    std::vector<std::string> focused;

private:
    QWidget* widget_;
};

class LockFormHtmlPageTest : public testing::Test {
protected:
    // The settings give an HTML layout (LayoutMode=1) and turn on the scan for layout changes.
    // noBrowserScrollBars=1, noBrowserBorder=0 and noBrowserSelect=1 should come back as the style
    // flags true, false, true.
    void SetUp() override {
        const std::string program = platform_.system.programFolder;
        platform_.files.AddDirectories(program + "layouts/slf");
        platform_.files.AddDirectories(program + "layouts/html");
        platform_.files.SetFile(layout_, "<p>%COMPUTERNAME% %MESSAGECOUNT% %IEversion%</p>");
        platform_.files.SetFile(
            program + "settings.ini",
            "[Security]\r\npasswordHash=" + HashPassword("secret") +
                "\r\n[General]\r\nLayoutMode=1\r\nLayoutFile=layouts/html/page.html\r\n"
                "[Advanced]\r\nScanForLayoutChanges=1\r\nnoBrowserScrollBars=1\r\n"
                "noBrowserBorder=0\r\nnoBrowserSelect=1\r\n");
        platform_.folders.folders = {{program + "layouts/slf/", {}},
                                     {program + "layouts/html/", {"page.html"}}};
        // The layout is given a last-write time of 1000, so that changing it to 1004 later looks
        // like a fresh save.
        platform_.folders.lastWrites[layout_] = 1000;
        environment_ = std::make_unique<AgentEnvironment>(platform_);
        environment_->CreateFolders();
        // The form owns the browser through the returned unique_ptr; browser_ only observes it and
        // is valid only while the form lives.
        environment_->SetLayoutBrowsers([this](QWidget* parent, LayoutBrowserHooks hooks) {
            auto browser = std::make_unique<RecordingBrowser>(parent, std::move(hooks));
            browser_ = browser.get();
            return browser;
        });
        controller_ = std::make_unique<TrayController>(*environment_, channel_, "-tray");
        controller_->Start();
        controller_->Launcher().Launch();
        form_ = controller_->Launcher().Form();
        ASSERT_NE(form_, nullptr);
        ASSERT_NE(browser_, nullptr);
        // The first navigation happens some time after Launch, so SetUp waits for it before any
        // test runs.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !browser_->navigations.empty(); }, kWaitMs));
    }

    // The controller was built with a reference to the environment, so the controller is released
    // first.
    void TearDown() override {
        controller_.reset();
        environment_.reset();
        ClearQuitRequest();
    }

    // Reads the substituted copy ~page.html, or gives "" if it has not been written.
    std::string Copy() const { return platform_.files.ReadFile(copy_).value_or(""); }

    FakeInstanceChannel channel_;
    FakeAgentPlatform platform_;
    // These members come after platform_, so platform_ is already built when they read
    // programFolder.
    const std::string layout_ = platform_.system.programFolder + "layouts/html/page.html";
    const std::string copy_ = platform_.system.programFolder + "layouts/html/~page.html";
    std::unique_ptr<AgentEnvironment> environment_;
    std::unique_ptr<TrayController> controller_;
    LockForm* form_ = nullptr;
    RecordingBrowser* browser_ = nullptr;
};

TEST_F(LockFormHtmlPageTest, ShowsTheSubstitutedCopyAndStylesAndFocusesItOnceLoaded) {
    // The browser shows the substituted copy, never the layout file itself.
    EXPECT_EQ(browser_->shown, QUrl::fromLocalFile(QString::fromStdString(copy_)));
    // Here %COMPUTERNAME% became testhost, %MESSAGECOUNT% became "0 Messages" and %IEversion%
    // became the engine's "99.0".
    EXPECT_EQ(Copy(), "<p>testhost 0 Messages 99.0</p>");
    EXPECT_FALSE(browser_->Widget()->isHidden());

    // Calling the loaded hook stands in for the engine finishing the page load.
    browser_->hooks.loaded(browser_->shown);
    ASSERT_EQ(browser_->styles.size(), 1u);
    // The three settings give true, false, true, and the layout itself does not scroll vertically.
    EXPECT_EQ(browser_->styles[0], (std::vector<bool>{true, false, true, false}));
    // Only the password field gets focus, not the user name.
    EXPECT_EQ(browser_->focused, std::vector<std::string>{"s_password"});

    // The help pages scroll whatever the settings say.
    browser_->hooks.loaded(QUrl("file:///opt/ostrel/htmlhelp/index.html"));
    EXPECT_EQ(browser_->styles.back(), (std::vector<bool>{true, false, true, true}));
}

TEST_F(LockFormHtmlPageTest, GoingToTheLayoutAgainSubstitutesItAnew) {
    // The source is changed before the copy's address is passed through beforeNavigate and
    // navigating, so the copy is written again from the new text, with %OSTRELVERSION% becoming
    // 3.0.
    platform_.files.SetFile(layout_, "<p>changed %OSTRELVERSION%</p>");
    const QUrl copy = QUrl::fromLocalFile(QString::fromStdString(copy_));
    EXPECT_TRUE(browser_->hooks.beforeNavigate(copy));
    browser_->hooks.navigating(copy);
    EXPECT_EQ(Copy(), "<p>changed 3.0</p>");
}

TEST_F(LockFormHtmlPageTest, ThePageShowsWebPagesAndTheLayoutsFilesOnly) {
    const std::string program = platform_.system.programFolder;
    const BrowserPlaces places = browser_->hooks.places();
    for (const std::string& shown :
         {"file://" + copy_, "file://" + program + "layouts/html/logo.png",
          "file://" + program + "htmlhelp/index.html", std::string("https://example.com/")}) {
        EXPECT_TRUE(BrowserMayShow(shown, places)) << shown;
    }
    for (const std::string& refused :
         {"file://" + program + "settings.ini", "file://" + program + "userlist.dat",
          std::string("file:///etc/passwd"), std::string("data:text/html,x")}) {
        EXPECT_FALSE(BrowserMayShow(refused, places)) << refused;
    }
    // The address box's refused address leaves the page where it was.
    const QUrl before = browser_->shown;
    // A bare path typed into the form is turned into a file URL. BrowserMayShow refuses that URL,
    // so Navigate returns before shown changes.
    form_->Navigate("/etc/passwd");
    EXPECT_EQ(browser_->navigations.back(), QUrl("file:///etc/passwd"));
    EXPECT_EQ(browser_->shown, before);
}

TEST_F(LockFormHtmlPageTest, CommandLinksBecomeCommandWordsOnAnyHost) {
    const std::size_t navigations = browser_->navigations.size();
    // The /logs link is turned down as a navigation and runs the read-logs command instead; its
    // log line appears later, so the test polls for it.
    EXPECT_FALSE(browser_->hooks.beforeNavigate(QUrl("http://example.invalid/logs")));
    EXPECT_TRUE(QTest::qWaitFor(
        [this] {
            return environment_->Log().ControllerConsoleText().find(
                       "Request to read logs from HTML page") != std::string::npos;
        },
        kWaitMs));
    // Neither hook call goes through Navigate, so the count of navigations stays where it was.
    EXPECT_TRUE(browser_->hooks.beforeNavigate(QUrl("http://127.0.0.1:8777/unlock?s_password=x")));
    EXPECT_EQ(browser_->navigations.size(), navigations);
}

TEST_F(LockFormHtmlPageTest, ASavedLayoutAndANewNoteShowTheirPageAnew) {
    QTest::qWait(1500);  // the status tick has taken note of the layout's time
    platform_.files.SetFile(layout_, "<p>saved %MESSAGECOUNT%</p>");
    // 1004 is later than the 1000 the tick recorded, so the tick rebuilds the copy from the saved
    // text.
    platform_.folders.lastWrites[layout_] = 1004;
    ASSERT_TRUE(QTest::qWaitFor([this] { return Copy() == "<p>saved 0 Messages</p>"; }, kWaitMs));

    environment_->PendingMessage().Set({.From = "a", .Subject = "", .Body = "one", .Email = ""});
    form_->PostCommand("remotemessage");
    // With one note the count reads "1 Message", in the singular.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Copy() == "<p>saved 1 Message</p>"; }, kWaitMs));
}

}  // namespace
}  // namespace ostrel
