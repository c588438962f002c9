/*
 * Builds every form that takes a user name or password over one AccountWorld of fakes, then types
 * and pastes past kMaxCredentialLength into each of their boxes. The forms are built only to reach
 * their boxes. The sender, reporter, authenticator and guess backoff are wired into UnlockChecks
 * because UnlockForm and UserUnlockForm need it to be built.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <vector>

#include "core/common/passwords.h"
#include "gui/common/change_password_form.h"
#include "gui/common/edit_user_form.h"
#include "gui/common/first_run_form.h"
#include "gui/common/unlock_form.h"
#include "gui/common/user_unlock_form.h"
#include "gui/workstation/lock/slf_renderer.h"
#include "platform/fake/recording_datagram_sender.h"
#include "tests/support/account_world.h"
#include "tests/support/fake_lock_form.h"

namespace ostrel {
namespace {

// Every box where a user name or password is typed stops taking keys at the cap, so a flood of
// keys neither grows the text nor the work each key costs.
TEST(CredentialBoxesTest, EveryCredentialBoxStopsAtTheCap) {
    AccountWorld world;
    RecordingDatagramSender sender;
    FakeLockForm lockForm;
    SecurityEventReporter reporter{world.settings, world.log, sender};
    Authenticator authenticator{world.settings, world.users, world.log, lockForm};
    GuessBackoff guesses{world.clock};
    // UnlockChecks takes the reporter and authenticator built just above, so they must be declared
    // first. They must also outlive it.
    UnlockChecks checks{world.settings, authenticator, reporter, world.log, world.dialogs, guesses};

    QWidget surface;
    SlfRenderer renderer(&surface);
    UnlockForm unlock(checks);
    UserUnlockForm userUnlock(checks);
    EditUserForm editUser(world.dialogs);
    FirstRunForm firstRun(world.settings, world.users, world.dialogs, nullptr);
    ChangePasswordForm changePassword(world.settings, world.dialogs);
    const std::vector<std::pair<const char*, QLineEdit*>> boxes = {
        {"lock screen user name", renderer.UserNameBox()},
        {"lock screen password", renderer.PasswordBox()},
        {"unlock password", unlock.PasswordBox()},
        {"account unlock user name", userUnlock.UserNameBox()},
        {"account unlock password", userUnlock.PasswordBox()},
        {"account editor user name", editUser.UserNameBox()},
        {"account editor password", editUser.PasswordBox()},
        {"account editor confirm", editUser.ConfirmBox()},
        {"first run password", firstRun.PasswordBox()},
        {"first run confirm", firstRun.ConfirmBox()},
        {"old password", changePassword.OldPasswordBox()},
        {"new password", changePassword.NewPasswordBox()},
        {"new password confirm", changePassword.ConfirmBox()},
    };

    // With a cap of N, typed holds N+40 x's. That is enough to overflow a box by both typing and
    // pasting.
    const QString typed(kMaxCredentialLength + 40, QLatin1Char('x'));
    for (const auto& [name, box] : boxes) {
        SCOPED_TRACE(name);
        // Types N-1 x's, then "y", which fills the box to N. The "z" and the 39 x's after it are
        // keys past the cap.
        QTest::keyClicks(
            box, typed.left(kMaxCredentialLength - 1) + QStringLiteral("yz") + typed.left(39));
        // The last kept key is the y, which shows that the box refused the keys past the cap
        // rather than dropping earlier ones.
        EXPECT_EQ(box->text(), typed.left(kMaxCredentialLength - 1) + QStringLiteral("y"));
        box->clear();
        // A single insert of N+40 characters stands in for a paste; the box is expected to
        // truncate it to exactly N.
        box->insert(typed);  // pasted
        EXPECT_EQ(box->text().size(), kMaxCredentialLength);
    }
}

}  // namespace
}  // namespace ostrel
