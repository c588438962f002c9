/*
 * Drives the two password dialogs, the master-password UnlockForm and the user-name-and-password
 * UserUnlockForm, with keys and clicks, and checks their results, focus, OK button, width, prompt
 * text, the message boxes they raise and the security events sent as datagrams. The fixture builds
 * one chain over a shared account world: a reporter sending to a recording sender, an
 * authenticator, a guess back-off on the world's clock, and UnlockChecks combining them with the
 * world's log and recording dialogs. Every dialog here is built over that one UnlockChecks, so
 * wrong passwords in either dialog count in one series. The last test runs the dialogs modally
 * under an Authorizer.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "core/common/modal_result.h"
#include "core/common/passwords.h"
#include "gui/common/qt_unlock_prompt.h"
#include "gui/common/unlock_form.h"
#include "gui/common/user_unlock_form.h"
#include "platform/fake/recording_datagram_sender.h"
#include "tests/support/account_world.h"
#include "tests/support/fake_lock_form.h"
#include "tests/support/widget_support.h"

namespace ostrel {
namespace {

using Lines = std::vector<std::string>;

class UnlockFormsTest : public testing::Test {
protected:
    UnlockFormsTest() {
        // The master password is "master", and with security-event reporting on, reported events
        // reach sender_, where Events reads them.
        world_.Change([](TOstrelSettings& s) {
            s.passwordHash = HashPassword("master");
            s.reportSecurityEvents = true;
            s.MasterIP = "10.0.0.9";
        });
        world_.AddAccountOfEachLevel();
    }

    Lines Events() const {
        // Payloads come in sending order, so back() is the latest event.
        Lines events;
        for (const auto& datagram : sender_.Sent()) events.push_back(datagram.payload);
        return events;
    }

    AccountWorld world_;
    RecordingDatagramSender sender_;
    FakeLockForm lockForm_;
    // reporter_, authenticator_ and guesses_ are declared before checks_, which is given all
    // three, so they are built first.
    SecurityEventReporter reporter_{world_.settings, world_.log, sender_};
    Authenticator authenticator_{world_.settings, world_.users, world_.log, lockForm_};
    GuessBackoff guesses_{world_.clock};
    UnlockChecks checks_{world_.settings, authenticator_, reporter_,
                         world_.log,      world_.dialogs, guesses_};
};

TEST_F(UnlockFormsTest, MasterPasswordDialogKeepsAskingAfterAWrongPassword) {
    UnlockForm form(checks_);
    form.SetAction("change Options");
    ASSERT_TRUE(ShowActive(&form));
    // The form opens with the password box focused and OK disabled while it is empty.
    EXPECT_EQ(form.focusWidget(), form.PasswordBox());
    EXPECT_FALSE(form.OkButton()->isEnabled());
    // Enter with nothing typed does nothing.
    PressOnFocus(&form, Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());

    QTest::keyClicks(form.PasswordBox(), "x");
    EXPECT_TRUE(form.OkButton()->isEnabled());
    // Deleting the last character disables OK again.
    QTest::keyClick(form.PasswordBox(), Qt::Key_Backspace);
    EXPECT_FALSE(form.OkButton()->isEnabled());

    // "Master" differs from the password only in case and is refused.
    QTest::keyClicks(form.PasswordBox(), "Master");
    PressOnFocus(&form, Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());
    // After a refusal the box is emptied and refocused, OK is disabled, and the form stays open
    // for another try.
    EXPECT_EQ(form.PasswordBox()->text(), "");
    EXPECT_EQ(form.focusWidget(), form.PasswordBox());
    EXPECT_FALSE(form.OkButton()->isEnabled());
    const MessageBoxRequest incorrect{"Incorrect password..", "Error", MessageIcon::kError,
                                      MessageButtons::kOk, true};
    EXPECT_EQ(world_.dialogs.boxes, std::vector{incorrect});
    // The event text is "Incorrect password to " followed by the action set on the form.
    EXPECT_EQ(Events(), Lines{"/se:Incorrect password to change Options"});

    QTest::keyClicks(form.PasswordBox(), "master");
    PressOnFocus(&form, Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());
    // The right password closes the form with kModalOk and raises no further box.
    EXPECT_EQ(form.result(), kModalOk);
    EXPECT_EQ(world_.dialogs.boxes.size(), 1u);
}

// The dialogs count wrong passwords in the workstation's series: after five, a try during the
// wait is not checked, the right password included, and the box gives the time left; after the
// wait the right password is taken and ends the series.
TEST_F(UnlockFormsTest, TriesInTheDialogsWaitAfterFiveWrongPasswords) {
    UnlockForm form(checks_);
    form.SetAction("change Options");
    ASSERT_TRUE(ShowActive(&form));
    // kFreeFailures wrong tries in a row end with the guessing event being reported.
    for (int i = 0; i < GuessBackoff::kFreeFailures; ++i) {
        QTest::keyClicks(form.PasswordBox(), "wrong");
        PressOnFocus(&form, Qt::Key_Return);
    }
    EXPECT_EQ(Events().back(), "/se:" + std::string(kLockGuessingText));
    world_.dialogs.boxes.clear();
    QTest::keyClicks(form.PasswordBox(), "master");
    // During the wait even the right password is refused unchecked, and the box gives the time
    // left.
    PressOnFocus(&form, Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(world_.dialogs.boxes.size(), 1u);
    EXPECT_EQ(world_.dialogs.boxes[0].text, "Too many wrong passwords: try again in 1 s");

    // The account dialog shares the series and stays open while it waits.
    UserUnlockForm userUnlock(checks_);
    ASSERT_TRUE(ShowActive(&userUnlock));
    QTest::keyClicks(userUnlock.UserNameBox(), "alice");
    QTest::keyClicks(userUnlock.PasswordBox(), "alicepw");
    // The account dialog refuses alice's right credentials too, because the series is shared, and
    // leaves Level at kPermissionNone.
    PressOnFocus(&userUnlock, Qt::Key_Return);
    EXPECT_TRUE(userUnlock.isVisible());
    EXPECT_EQ(userUnlock.Level(), kPermissionNone);
    PressOnFocus(&userUnlock, Qt::Key_Escape);

    // Once the clock has moved past the first wait, the right password is taken and the failure
    // count goes back to zero.
    world_.clock.Advance(GuessBackoff::kFirstWaitMs);
    QTest::keyClicks(form.PasswordBox(), "master");
    PressOnFocus(&form, Qt::Key_Return);
    EXPECT_EQ(form.result(), kModalOk);
    EXPECT_EQ(guesses_.Failures(), 0);
}

TEST_F(UnlockFormsTest, EscapeCancelsEitherDialog) {
    UnlockForm unlock(checks_);
    ASSERT_TRUE(ShowActive(&unlock));
    QTest::keyClicks(unlock.PasswordBox(), "master");
    // Escape cancels even with the right password typed, and nothing is reported.
    PressOnFocus(&unlock, Qt::Key_Escape);
    EXPECT_FALSE(unlock.isVisible());
    EXPECT_EQ(unlock.result(), kModalCancel);

    UserUnlockForm userUnlock(checks_);
    ASSERT_TRUE(ShowActive(&userUnlock));
    QTest::keyClicks(userUnlock.UserNameBox(), "alice");
    PressOnFocus(&userUnlock, Qt::Key_Escape);
    EXPECT_EQ(userUnlock.result(), kModalCancel);
    EXPECT_EQ(userUnlock.Level(), kPermissionNone);
    EXPECT_TRUE(Events().empty());
}

TEST_F(UnlockFormsTest, AccountDialogNeedsBothBoxesAndMovesOnWithEnter) {
    UserUnlockForm form(checks_);
    form.SetAction("view Logs");
    ASSERT_TRUE(ShowActive(&form));
    EXPECT_EQ(form.focusWidget(), form.UserNameBox());
    QTest::keyClicks(form.UserNameBox(), "alice");
    EXPECT_FALSE(form.OkButton()->isEnabled());
    // With the password box empty, Return moves focus on instead of submitting.
    PressOnFocus(&form, Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.focusWidget(), form.PasswordBox());
    QTest::keyClicks(form.PasswordBox(), "alicepw");
    EXPECT_TRUE(form.OkButton()->isEnabled());
    // Enter in the user-name box moves on even when both boxes are filled.
    form.UserNameBox()->setFocus();
    PressOnFocus(&form, Qt::Key_Return);
    EXPECT_EQ(form.focusWidget(), form.PasswordBox());
    // Return in the password box submits; alice's account gives the unlock level.
    PressOnFocus(&form, Qt::Key_Return);
    EXPECT_EQ(form.result(), kModalOk);
    EXPECT_EQ(form.Level(), kPermissionUnlock);
}

// One login try: the credentials typed, the expected modal result and level, and whether a
// security event is sent.
struct AccountCase {
    const char* user;
    const char* password;
    int result;
    // Refused logins report kBadPassword as their level.
    int level;
    bool reported;
};

TEST_F(UnlockFormsTest, AccountDialogClosesWithLevelOrBadCredentials) {
    // ALICE being taken shows user names are matched without regard to case; each refused try
    // sends one event and each accepted one sends none.
    const AccountCase cases[] = {
        {"administrator", "secret", kModalOk, kPermissionAdmin, false},
        {"ALICE", "alicepw", kModalOk, kPermissionUnlock, false},
        {"carl", "carlpw", kModalBadCredentials, kBadPassword, true},
        {"alice", "wrong", kModalBadCredentials, kBadPassword, true},
        {"bob", "x", kModalBadCredentials, kBadPassword, true},
    };
    for (const AccountCase& c : cases) {
        SCOPED_TRACE(c.user);
        const std::size_t eventsBefore = Events().size();
        UserUnlockForm form(checks_);
        form.SetAction("unlock Ostrel");
        ASSERT_TRUE(ShowActive(&form));
        QTest::keyClicks(form.UserNameBox(), c.user);
        QTest::keyClicks(form.PasswordBox(), c.password);
        QTest::mouseClick(form.OkButton(), Qt::LeftButton);
        // Unlike the master dialog, the account dialog closes on bad credentials, with
        // kModalBadCredentials.
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.result(), c.result);
        EXPECT_EQ(form.Level(), c.level);
        EXPECT_EQ(Events().size(), eventsBefore + (c.reported ? 1 : 0));
    }
    // The latest event names the action set on the form.
    EXPECT_EQ(Events().back(), "/se:Incorrect password to unlock Ostrel");
}

TEST_F(UnlockFormsTest, DialogsWidenToFitTheirPrompt) {
    UnlockForm shortPrompt(checks_);
    shortPrompt.SetAction("view Logs");
    ASSERT_TRUE(ShowActive(&shortPrompt));
    // A short prompt leaves the dialog at its minimum width.
    EXPECT_EQ(shortPrompt.width(), UnlockDialog::kMinimumWidth);

    // 120 characters of 'w' make a prompt wider than the minimum width allows.
    const std::string longAction(120, 'w');
    UserUnlockForm longPrompt(checks_);
    longPrompt.SetAction(longAction);
    ASSERT_TRUE(ShowActive(&longPrompt));
    const QLabel* prompt = longPrompt.Prompt();
    EXPECT_GT(prompt->x() + prompt->width() + UnlockDialog::kPromptMargin,
              UnlockDialog::kMinimumWidth);
    // The dialog's width is the prompt's right edge plus kPromptMargin.
    EXPECT_EQ(longPrompt.width(), prompt->x() + prompt->width() + UnlockDialog::kPromptMargin);
    EXPECT_EQ(prompt->text().toStdString(), "Enter password to " + longAction);
}

TEST_F(UnlockFormsTest, PromptShowsTheActionAsWritten) {
    UnlockForm form(checks_);
    form.SetAction("unlock && exit Ostrel");
    // The label shows a single "&" while Action returns the text as it was set.
    EXPECT_EQ(form.Prompt()->text(), "Enter password to unlock & exit Ostrel");
    EXPECT_EQ(form.Action(), "unlock && exit Ostrel");
}

// The real dialogs under Authorize, typed into while they are shown modally.
TEST_F(UnlockFormsTest, AuthorizeThroughTheDialogs) {
    // QtUnlockPrompt shows the real dialogs over the fixture's checks.
    QtUnlockPrompt prompt(checks_);
    Authorizer authorizer(world_.settings, world_.log, reporter_, world_.clock, lockForm_, prompt);
    Lines typed = {"wrong", "master"};
    // Runs from the event loop once a dialog is modal: it types the next word, queues its own next
    // call before pressing Return, and on that call types again only if an UnlockForm is still the
    // active modal widget and words remain.
    std::function<void()> typeNext = [&] {
        auto* form = qobject_cast<UnlockForm*>(QApplication::activeModalWidget());
        if (form == nullptr || typed.empty()) return;
        QTest::keyClicks(form->PasswordBox(), QString::fromStdString(typed.front()));
        typed.erase(typed.begin());
        QTimer::singleShot(0, typeNext);
        QTest::keyClick(form->PasswordBox(), Qt::Key_Return);
    };
    // Authorize blocks inside the modal dialog, so typing is queued beforehand and runs within
    // that dialog's event loop.
    QTimer::singleShot(0, typeNext);
    // "wrong" is refused and reported once, then "master" is accepted.
    EXPECT_TRUE(authorizer.Authorize("change Options", kPermissionAdmin));
    EXPECT_EQ(Events(), Lines{"/se:Incorrect password to change Options"});

    // With multiUser on, Authorize shows the account dialog instead.
    world_.Change([](TOstrelSettings& s) { s.multiUser = true; });
    QTimer::singleShot(0, [] {
        auto* form = qobject_cast<UserUnlockForm*>(QApplication::activeModalWidget());
        if (form == nullptr) return;
        QTest::keyClicks(form->UserNameBox(), "alice");
        QTest::keyClicks(form->PasswordBox(), "alicepw");
        QTest::keyClick(form->PasswordBox(), Qt::Key_Return);
    });
    // alice's account, at the unlock level, isn't enough to change Options, so Authorize returns
    // false and reports missing credentials.
    EXPECT_FALSE(authorizer.Authorize(AuthAction::kChangeOptions));
    EXPECT_EQ(Events().back(), "/se:You don't have the proper credentials to change Options");
}

}  // namespace
}  // namespace ostrel
