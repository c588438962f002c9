// Editing the layout's code from the lock form (F6) after the administrator's password: an SLF
// layout opens in the built-in editor and is applied when it closes; an HTML layout goes to the
// desktop's editor, with its path in the log, unless the built-in editor is forced.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <memory>

#include "core/common/event_log.h"
#include "gui/common/unlock_form.h"
#include "gui/workstation/admin/layout_editor.h"
#include "gui/workstation/agent_environment.h"
#include "gui/workstation/tray/tray_controller.h"
#include "platform/fake/fake_agent_platform.h"
#include "platform/fake/fake_instance_channel.h"
#include "tests/gui/launched_lock_test.h"
#include "tests/support/widget_support.h"

namespace ostrel {
namespace {

constexpr int kWaitMs = 5000;

class LockFormLayoutCodeTest : public LaunchedLockTest {
protected:
    void SetUp() override {
        InstallTestLayout("[Layout]\r\nTitle=Test\r\n", {{"page.html", "<title>Page</title>"}});
        LaunchLock("-tray -savedebug");
    }

    // Presses F6, gives the password and hands the built-in editor, if one opens, to `editor`;
    // returns once the password was given and the command has run.
    void EditLayoutCode(std::function<void(LayoutEditor*)> editor) {
        bool asked = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&asked, editor] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* prompt = qobject_cast<UnlockForm*>(modal); prompt != nullptr && !asked) {
                asked = true;
                QTest::keyClicks(prompt->PasswordBox(), "secret");
                QTest::keyClick(prompt->PasswordBox(), Qt::Key_Return);
            } else if (auto* open = qobject_cast<LayoutEditor*>(modal)) {
                editor(open);
            }
        });
        poll.start(20);
        const std::string done = "Modify this layout (F11)";
        const auto runs = [this, &done] {
            return environment_->Log().ControllerConsoleText().find(done, consoleSeen_);
        };
        QTest::keyClick(form_, Qt::Key_F6);
        ASSERT_TRUE(QTest::qWaitFor([&] { return asked && runs() != std::string::npos; }, kWaitMs));
        consoleSeen_ = runs() + done.size();
        QTest::qWait(200);  // the editor's poll, if one is open
        QCoreApplication::processEvents();
    }

    std::string Log() const {
        return platform_.files
            .ReadFile(environment_->Log().LogFolder() + DailyLogFileName(platform_.clock.Now()))
            .value_or("");
    }

    std::size_t consoleSeen_ = 0;
};

TEST_F(LockFormLayoutCodeTest, SlfLayoutOpensInTheBuiltInEditor) {
    bool opened = false;
    EditLayoutCode([&](LayoutEditor* editor) {
        opened = true;
        EXPECT_EQ(editor->TextBox()->toPlainText(), "[Layout]\nTitle=Test\n");
        editor->reject();
    });
    EXPECT_TRUE(opened);
    EXPECT_TRUE(platform_.editor.edited.empty());
}

TEST_F(LockFormLayoutCodeTest, HtmlLayoutGoesToTheDesktopsEditorUnlessForced) {
    const std::string path = platform_.system.programFolder + "layouts/html/page.html";
    environment_->Settings().Modify([&path](TOstrelSettings& s) {
        s.LayoutMode = kLayoutModeHtml;
        s.LayoutFile = path;
    });
    bool opened = false;
    EditLayoutCode([&opened](LayoutEditor* editor) {
        opened = true;
        editor->reject();
    });
    EXPECT_FALSE(opened);
    EXPECT_EQ(platform_.editor.edited, std::vector<std::string>{path});
    EXPECT_NE(Log().find("Current layout modify: " + path), std::string::npos);

    environment_->Settings().Modify([](TOstrelSettings& s) { s.AlwaysUseCodeEditor = true; });
    EditLayoutCode([&opened](LayoutEditor* editor) {
        opened = true;
        editor->reject();
    });
    EXPECT_TRUE(opened);
    EXPECT_EQ(platform_.editor.edited.size(), 1u);
}

}  // namespace
}  // namespace ostrel
