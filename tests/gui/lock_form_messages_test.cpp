// The lock form's messages on the offscreen platform: remote messages through the command slot,
// the away message changed from the command word, the reader at the end of the session, the
// box for refused remote unlocks, and the wait shown after wrong passwords.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "gui/workstation/agent_environment.h"
#include "gui/workstation/lock/slf_label.h"
#include "gui/workstation/messages/away_message_picker.h"
#include "gui/workstation/messages/message_reader.h"
#include "gui/workstation/tray/tray_controller.h"
#include "platform/fake/fake_agent_platform.h"
#include "platform/fake/fake_instance_channel.h"
#include "tests/gui/launched_lock_test.h"
#include "tests/support/widget_support.h"

namespace ostrel {
namespace {

// The upper bound in milliseconds for the qWaitFor polls.
constexpr int kWaitMs = 5000;

// The password box lies at top=80 with height=30; the retry-wait test expects the wait label 4
// pixels below the box's bottom edge.
constexpr const char* kLayout =
    "[Layout]\r\nTitle=Test\r\n"
    "[MESSAGECOUNTLABEL]\r\nleft=10\r\ntop=10\r\n"
    "[AWAYMESSAGELABEL]\r\nleft=10\r\ntop=40\r\n"
    "[EXITPASSWORDBOX]\r\nleft=10\r\ntop=80\r\nwidth=200\r\nheight=30\r\n";

// Calls the handler with the modal dialog of that type once one is up.
template <typename Dialog>
void AnswerModal(std::function<void(Dialog*)> handler) {
    // The timer is parented to qApp so that it outlives the caller's scope. It checks every 20 ms
    // and is stopped and queued for deletion before the handler runs, so each handler runs at most
    // once, even if it runs a nested event loop.
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [poll, handler] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        poll->stop();
        poll->deleteLater();
        handler(dialog);
    });
    poll->start(20);
}

class LockFormMessagesTest : public LaunchedLockTest {
protected:
    void SetUp() override {
        InstallTestLayout(kLayout);
        LaunchLock("-tray");
    }

    QString CountLabel() const { return form_->findChild<SlfLabel*>("lblMessageCount")->text(); }
};

TEST_F(LockFormMessagesTest, RemoteMessagesArriveThroughTheCommandSlot) {
    EXPECT_EQ(CountLabel(), "0 Messages");
    PendingRemoteMessage& pending = environment_->PendingMessage();
    // The second Set replaces the first, so only the "desk 4" message is stored.
    pending.Set({.From = "first", .Subject = "lost", .Body = "replaced", .Email = "a@b.org"});
    pending.Set({.From = "desk 4", .Subject = "Lunch", .Body = "At noon?", .Email = "d4@x.org"});
    form_->PostCommand("remotemessage");
    ASSERT_TRUE(QTest::qWaitFor([this] { return form_->Messages().Count() == 1; }, kWaitMs));
    const TMessageObject& stored = form_->Messages().At(0);
    EXPECT_EQ(stored.From, "desk 4");
    EXPECT_EQ(stored.Subject, "Lunch");
    // The stored body is the text followed by "\r\n\r\nFrom email: " and the address.
    EXPECT_EQ(stored.Body, "At noon?\r\n\r\nFrom email: d4@x.org");
    EXPECT_EQ(CountLabel(), "1 Message");
    EXPECT_NE(environment_->Log().ControllerConsoleText().find(
                  "You received a message from remote address."),
              std::string::npos);

    // The email suffix is added even when the address is empty.
    pending.Set({.From = "", .Subject = "", .Body = "no address", .Email = ""});
    form_->PostCommand("remotemessage");
    ASSERT_TRUE(QTest::qWaitFor([this] { return form_->Messages().Count() == 2; }, kWaitMs));
    EXPECT_EQ(form_->Messages().At(1).Body, "no address\r\n\r\nFrom email: ");
    EXPECT_EQ(CountLabel(), "2 Messages");

    // The word again without a new message stores nothing.
    form_->PostCommand("remotemessage");
    // Gives the repeated word time to be handled before the count is checked.
    QTest::qWait(300);
    EXPECT_EQ(form_->Messages().Count(), 2);
}

TEST_F(LockFormMessagesTest, ChangeAwayMessageWordOpensThePickerWithoutCountdown) {
    form_->Session().MarkUnlocked();  // no password asked while unlocked
    bool answered = false;
    AnswerModal<AwayMessagePicker>([&answered](AwayMessagePicker* picker) {
        EXPECT_FALSE(picker->CountdownRunning());
        const int meeting = picker->PresetBox()->findText("Meeting");
        picker->PresetBox()->setCurrentIndex(meeting);
        // setCurrentIndex does not emit activated, so the signal is sent by hand, just as a user's
        // choice would send it.
        emit picker->PresetBox()->activated(meeting);
        picker->OkButton()->click();
        answered = true;
    });
    form_->PostCommand("changeawaymessage");
    ASSERT_TRUE(QTest::qWaitFor([&answered] { return answered; }, kWaitMs));
    QCoreApplication::processEvents();
    // The "Meeting" preset gives the text "In a meeting", and the label shows it too.
    EXPECT_EQ(form_->Session().AwayMessage(), "In a meeting");
    EXPECT_EQ(form_->findChild<SlfLabel*>("lblAwayMessage")->text(), "In a meeting");
}

TEST_F(LockFormMessagesTest, EndOfSessionShowsTheReaderBeforeTheLockGoes) {
    environment_->PendingMessage().Set({.From = "a", .Subject = "", .Body = "one", .Email = ""});
    form_->PostCommand("remotemessage");
    ASSERT_TRUE(QTest::qWaitFor([this] { return form_->Messages().Count() == 1; }, kWaitMs));
    environment_->PendingMessage().Set({.From = "b", .Subject = "", .Body = "two", .Email = ""});
    form_->PostCommand("remotemessage");
    ASSERT_TRUE(QTest::qWaitFor([this] { return form_->Messages().Count() == 2; }, kWaitMs));

    bool shown = false;
    // The reader opens on the first message while the session is still live and the form is still
    // visible.
    AnswerModal<MessageReader>([this, &shown](MessageReader* reader) {
        EXPECT_EQ(reader->Selected(), 0);
        EXPECT_FALSE(form_->Session().Ended());
        EXPECT_TRUE(form_->isVisible());
        shown = true;
        reader->reject();
    });
    form_->PostCommand("shutdown");
    // The ended form is deleted soon after.
    const QPointer<LockForm> form = form_;
    ASSERT_TRUE(
        QTest::qWaitFor([form] { return form == nullptr || form->Session().Ended(); }, kWaitMs));
    EXPECT_TRUE(shown);
}

TEST_F(LockFormMessagesTest, RefusedRemoteUnlocksShowOneBoxAtATime) {
    // Collects the message boxes that are visible among the top-level windows.
    const auto boxes = [] {
        QList<QMessageBox*> shown;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(window);
            if (box != nullptr && box->isVisible()) shown.push_back(box);
        }
        return shown;
    };
    qsizetype most = 0;
    bool answered = false;
    // Two more refusals arrive while the first box waits for its answer; then every box shown is
    // answered, the last first.
    AnswerModal<QMessageBox>([&](QMessageBox*) {
        form_->PostCommand("badpass");
        QTimer::singleShot(400, [&] {
            form_->PostCommand("badpass");
            QTimer::singleShot(400, [&] {
                const QList<QMessageBox*> shown = boxes();
                most = shown.size();
                // Each box still open is closed, starting from the last one shown.
                for (auto box = shown.rbegin(); box != shown.rend(); ++box) (*box)->done(0);
                answered = true;
            });
        });
    });
    form_->PostCommand("badpass");
    ASSERT_TRUE(QTest::qWaitFor([&answered] { return answered; }, kWaitMs));
    // At most one box was visible at once, even after three refusals.
    EXPECT_EQ(most, 1);
    const std::string log =
        platform_.files
            .ReadFile(environment_->Log().LogFolder() + DailyLogFileName(platform_.clock.Now()))
            .value_or("");
    std::size_t reports = 0;
    const std::string report = "Incorrect username/password entered for user";
    // Searching again from at + 1 counts every occurrence of the report, one at a time.
    for (std::size_t at = log.find(report); at != std::string::npos;
         at = log.find(report, at + 1)) {
        ++reports;
    }
    EXPECT_EQ(reports, 3u);  // every refusal is reported all the same
}

TEST_F(LockFormMessagesTest, WrongPasswordsInARowShowTheWaitUnderTheBox) {
    auto* box = form_->findChild<QLineEdit*>("edtExitPassword");
    auto* wait = form_->findChild<QLabel*>("lblRetryWait");
    const auto enter = [box](const char* password) {
        QTest::keyClicks(box, password);
        QTest::keyClick(box, Qt::Key_Return);
    };
    // Five wrong passwords in a row start the wait.
    for (int i = 0; i < 5; ++i) enter("guess");
    EXPECT_FALSE(wait->isHidden());
    EXPECT_EQ(wait->text(), "Too many wrong passwords: try again in 1 s");
    EXPECT_EQ(wait->y(), box->y() + box->height() + 4);

    // The correct password is also turned away while the wait runs, and the box is cleared.
    enter("secret");  // not checked during the wait
    QTest::qWait(300);
    EXPECT_FALSE(form_->Session().Ended());
    EXPECT_EQ(box->text(), "");

    // Moving the fake clock on by 1000 ms matches the wait of 1 s shown, after which the label
    // hides.
    platform_.clock.Advance(1000);
    ASSERT_TRUE(QTest::qWaitFor([wait] { return wait->isHidden(); }, kWaitMs));
    // Entering the correct password ends the session and the form may be deleted, so the QPointer
    // lets the wait accept either outcome.
    const QPointer<LockForm> form = form_;
    enter("secret");
    ASSERT_TRUE(
        QTest::qWaitFor([form] { return form == nullptr || form->Session().Ended(); }, kWaitMs));
}

}  // namespace
}  // namespace ostrel
