// The tray controller on the offscreen platform, where there is no notification area: it returns
// to the tray with its balloon on the console, keeps the process alive until it may close, and
// answers the console keys.
#include "gui/workstation/tray/tray_controller.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <memory>

#include "gui/workstation/agent_environment.h"
#include "platform/fake/fake_agent_platform.h"
#include "platform/fake/fake_instance_channel.h"
#include "tests/support/widget_support.h"

namespace ostrel {
namespace {

constexpr int kWaitMs = 5000;

class TrayControllerTest : public testing::Test {
protected:
    void SetUp() override {
        environment_ = std::make_unique<AgentEnvironment>(platform_);
        environment_->CreateFolders();
        controller_ = std::make_unique<TrayController>(*environment_, channel_, "-tray");
    }

    void TearDown() override {
        controller_.reset();
        environment_.reset();
        ClearQuitRequest();
    }

    QString Console() {
        QCoreApplication::processEvents();
        return controller_->findChild<QPlainTextEdit*>("Memo1")->toPlainText();
    }

    QAction* MenuItem(const QString& caption) {
        for (QAction* action : controller_->findChild<QMenu*>("traypop")->actions()) {
            if (action->text() == caption) return action;
        }
        return nullptr;
    }

    FakeInstanceChannel channel_;
    FakeAgentPlatform platform_;
    std::unique_ptr<AgentEnvironment> environment_;
    std::unique_ptr<TrayController> controller_;
};

TEST_F(TrayControllerTest, ReturnsToTheTrayWithTheHotKeyBalloonOnTheConsole) {
    EXPECT_TRUE(Console().startsWith("-- Ostrel Console Window --\n"));
    EXPECT_FALSE(controller_->LockFormExists());
    EXPECT_TRUE(controller_->CanCloseOstrel());
    EXPECT_EQ(controller_->HotKeyText(), "Ctrl + Alt + S");
    EXPECT_TRUE(QTest::qWaitFor([this] { return controller_->BalloonShown(); }, kWaitMs));
    EXPECT_TRUE(
        Console().contains("] Ostrel 3.0: Double click or press Ctrl + Alt + S to lock system."));
    // The balloon goes after a second and a half; then the idle watch runs.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !controller_->BalloonShown(); }, kWaitMs));
    EXPECT_FALSE(controller_->LockFormExists());
}

TEST_F(TrayControllerTest, ClosesOnlyWhenItMay) {
    controller_->SetCanCloseOstrel(false);
    EXPECT_FALSE(controller_->close());
    controller_->SetCanCloseOstrel(true);
    EXPECT_TRUE(controller_->close());
}

TEST_F(TrayControllerTest, ExitWithoutPasswordClosesAtOnce) {
    controller_->SetCanCloseOstrel(false);
    QAction* exit = MenuItem("Exit Ostrel");
    ASSERT_NE(exit, nullptr);
    exit->trigger();
    EXPECT_TRUE(controller_->CanCloseOstrel());
}

TEST_F(TrayControllerTest, ConsoleKeysGrowTheFormAndCopyTheConsole) {
    auto* memo = controller_->findChild<QPlainTextEdit*>("Memo1");
    const int height = controller_->height();
    QTest::keyClick(memo, Qt::Key_Z);
    EXPECT_EQ(controller_->height(), height + 400);
    QTest::keyClick(memo, Qt::Key_C, Qt::ShiftModifier);
    // Compared before any event runs: a timer's console line would otherwise land in between.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), memo->toPlainText());
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains("Setting hot key..."));
}

}  // namespace
}  // namespace ostrel
