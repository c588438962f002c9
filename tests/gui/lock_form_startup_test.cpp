// The lock's start-up questions on the offscreen platform: the start-up returns while a question
// is open and goes on from its answer; a remote unlock at a question ends the session.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <memory>

#include "core/common/passwords.h"
#include "gui/common/first_run_form.h"
#include "gui/workstation/agent_environment.h"
#include "gui/workstation/messages/away_message_picker.h"
#include "gui/workstation/tray/tray_controller.h"
#include "platform/fake/fake_agent_platform.h"
#include "platform/fake/fake_instance_channel.h"
#include "tests/support/widget_support.h"

namespace ostrel {
namespace {

// Upper bound for the waits here; a wait returns as soon as its condition holds.
constexpr int kWaitMs = 5000;

class LockFormStartupTest : public testing::Test {
protected:
    // Settings that ask the away message (with a countdown far longer than a test) and, without
    // a master password, the first-run question.
    void Launch(bool withPassword) {
        // With a password, the settings hold the hash of "secret" and ask for the away message;
        // without one, they hold no hash and do not ask, so the first-run question comes instead.
        // The 600-second countdown keeps the default message from firing during a test.
        const std::string program = platform_.system.programFolder;
        platform_.files.AddDirectories(program + "layouts/html");
        platform_.files.AddDirectories(program + "layouts/slf");
        platform_.files.SetFile(
            program + "settings.ini",
            (withPassword ? "[Security]\r\npasswordHash=" + HashPassword("secret") + "\r\n"
                          : std::string()) +
                "[Messages]\r\nPromptForAwayMsg=" + (withPassword ? "1" : "0") +
                "\r\nsecsBeforeDefaultMsg=600\r\nDefaultAwayMessage=Back soon\r\n");
        // Both layout folders are listed empty.
        platform_.folders.folders = {{program + "layouts/slf/", {}},
                                     {program + "layouts/html/", {}}};
        environment_ = std::make_unique<AgentEnvironment>(platform_);
        environment_->CreateFolders();
        controller_ = std::make_unique<TrayController>(*environment_, channel_, "-tray");
        controller_->Start();
        // The callback counts each completed start-up, and started_ is read only after that point.
        controller_->Launcher().Launch([this] { ++started_; });
        // A QPointer, so it turns null if the form is destroyed, which the shutdown wait below
        // allows.
        form_ = controller_->Launcher().Form();
    }

    void TearDown() override { Close(); }
    // The controller is reset before the environment it was built on; the quit request and the
    // start count are cleared so the case loop can launch again.
    void Close() {
        controller_.reset();
        environment_.reset();
        ClearQuitRequest();
        started_ = 0;
    }

    // The lock counts as applied once the fake desktop has recorded a HookSystemKeys call.
    bool LockApplied() const {
        const std::vector<std::string>& calls = platform_.lockDesktop->calls;
        return std::find(calls.begin(), calls.end(), "HookSystemKeys") != calls.end();
    }

    FakeInstanceChannel channel_;
    FakeAgentPlatform platform_;
    std::unique_ptr<AgentEnvironment> environment_;
    std::unique_ptr<TrayController> controller_;
    QPointer<LockForm> form_;
    int started_ = 0;
};

// Launch returns while the picker is still open: the phase is kAwayMessageAsked, no lock is
// applied and the callback has not run; clicking OK resumes the start-up from the typed message.
TEST_F(LockFormStartupTest, StartupReturnsAtThePickerAndGoesOnFromItsAnswer) {
    Launch(true);
    ASSERT_NE(form_, nullptr);
    auto* picker = qobject_cast<AwayMessagePicker*>(QApplication::activeModalWidget());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(form_->Session().CurrentPhase(), LockSession::Phase::kAwayMessageAsked);
    EXPECT_FALSE(LockApplied());
    EXPECT_EQ(started_, 0);

    picker->MessageEdit()->setPlainText("At lunch");
    picker->OkButton()->click();
    EXPECT_TRUE(form_->Session().Locked());
    EXPECT_TRUE(LockApplied());
    EXPECT_EQ(form_->Session().AwayMessage(), "At lunch");
    EXPECT_EQ(started_, 1);
}

struct QuestionCase {
    const char* name;
    bool withPassword;
};

TEST_F(LockFormStartupTest, RemoteUnlockAtAQuestionEndsTheSessionAndClosesTheQuestion) {
    // The away message is asked only with a password and the first-run question only without one,
    // so each case opens a different question.
    for (const QuestionCase& c : {QuestionCase{"away_message", true}, {"first_run", false}}) {
        Launch(c.withPassword);
        ASSERT_NE(form_, nullptr) << c.name;
        const QPointer<QWidget> question = QApplication::activeModalWidget();
        ASSERT_NE(question, nullptr) << c.name;
        EXPECT_EQ(qobject_cast<FirstRunForm*>(question) != nullptr, !c.withPassword) << c.name;

        form_->PostCommand("focus");  // waits for the end of start-up, then is replaced
        form_->PostCommand("shutdown");
        // A form that is destroyed also counts as ended.
        ASSERT_TRUE(QTest::qWaitFor([this] { return form_ == nullptr || form_->Session().Ended(); },
                                    kWaitMs))
            << c.name;
        EXPECT_TRUE(question == nullptr || !question->isVisible()) << c.name;
        EXPECT_FALSE(LockApplied()) << c.name;
        // Nothing recorded for a restarted agent to lock again.
        EXPECT_FALSE(controller_->Launcher().LostSession()) << c.name;
        // The start-up callback still runs once, even though the session ends at the question.
        EXPECT_EQ(started_, 1) << c.name;
        Close();
    }
}

}  // namespace
}  // namespace ostrel
