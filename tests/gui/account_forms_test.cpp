/*
 * Tests the first-run, change-password and edit-user forms by typing and clicking into them with
 * QTest. AccountWorld and RecordingDialogs record the message boxes, settings, accounts and file
 * writes. Each test checks when OK becomes enabled, where Enter moves the focus, which boxes a
 * failure clears, and what is saved or returned for each modal result.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/common/master_password.h"
#include "core/common/modal_result.h"
#include "core/common/passwords.h"
#include "gui/common/change_password_form.h"
#include "gui/common/edit_user_form.h"
#include "gui/common/first_run_form.h"
#include "tests/support/account_world.h"
#include "tests/support/widget_support.h"

namespace ostrel {
namespace {

using Boxes = std::vector<MessageBoxRequest>;

// Message boxes are compared as whole requests (text, caption and icon), so a change to any of the
// three fails the test.
const MessageBoxRequest kFirstMismatch{
    "Your passwords do not match. Please reenter the password you wish to use.", "Error",
    MessageIcon::kError};

class FirstTimeFormTest : public testing::Test {
protected:
    AccountWorld world_;
    // Declared after world_, so it is built from world_'s members once they exist.
    FirstRunForm form_{world_.settings, world_.users, world_.dialogs, nullptr};
};

// OK needs both boxes equal and at least three characters. "abc" and "abd" keep it off; Backspace
// then "c" makes the confirm box "abc" and turns it on.
TEST_F(FirstTimeFormTest, OkNeedsTwoEqualPasswordsOfThreeCharacters) {
    ASSERT_TRUE(ShowActive(&form_));
    EXPECT_EQ(form_.focusWidget(), form_.PasswordBox());
    EXPECT_FALSE(form_.OkButton()->isEnabled());
    QTest::keyClicks(form_.PasswordBox(), "abc");
    QTest::keyClicks(form_.ConfirmBox(), "abd");
    EXPECT_FALSE(form_.OkButton()->isEnabled());
    QTest::keyClick(form_.ConfirmBox(), Qt::Key_Backspace);
    QTest::keyClicks(form_.ConfirmBox(), "c");
    EXPECT_TRUE(form_.OkButton()->isEnabled());
}

// With two characters, Enter leaves the focus in the password box; the third character lets the
// same key move to the confirm box.
TEST_F(FirstTimeFormTest, EnterInThePasswordBoxMovesOnFromThreeCharacters) {
    ASSERT_TRUE(ShowActive(&form_));
    QTest::keyClicks(form_.PasswordBox(), "ab");
    PressOnFocus(&form_, Qt::Key_Return);
    EXPECT_EQ(form_.focusWidget(), form_.PasswordBox());
    QTest::keyClicks(form_.PasswordBox(), "c");
    PressOnFocus(&form_, Qt::Key_Return);
    EXPECT_EQ(form_.focusWidget(), form_.ConfirmBox());
}

// A mismatch shows one error box, clears both boxes, returns the focus to the password box and
// keeps the form open with no hash stored.
TEST_F(FirstTimeFormTest, EnterInConfirmWithDifferentPasswordsClearsBoth) {
    ASSERT_TRUE(ShowActive(&form_));
    QTest::keyClicks(form_.PasswordBox(), "abc");
    form_.ConfirmBox()->setFocus();
    QTest::keyClicks(form_.ConfirmBox(), "xyz");
    PressOnFocus(&form_, Qt::Key_Return);
    EXPECT_EQ(world_.dialogs.boxes, Boxes{kFirstMismatch});
    EXPECT_EQ(form_.PasswordBox()->text(), "");
    EXPECT_EQ(form_.ConfirmBox()->text(), "");
    EXPECT_EQ(form_.focusWidget(), form_.PasswordBox());
    EXPECT_TRUE(form_.isVisible());
    EXPECT_EQ(world_.settings.Get()->passwordHash, "");
}

// The three-character rule guards only the button. Enter in the confirm box saves "ab" while OK is
// still disabled, storing the same hash in the settings and in the administrator account.
TEST_F(FirstTimeFormTest, EnterInConfirmSavesEvenAShortPassword) {
    ASSERT_TRUE(ShowActive(&form_));
    QTest::keyClicks(form_.PasswordBox(), "ab");
    form_.ConfirmBox()->setFocus();
    QTest::keyClicks(form_.ConfirmBox(), "ab");
    EXPECT_FALSE(form_.OkButton()->isEnabled());
    PressOnFocus(&form_, Qt::Key_Return);
    EXPECT_FALSE(form_.isVisible());
    EXPECT_EQ(form_.result(), kModalOk);
    EXPECT_EQ(world_.settings.Get()->passwordHash, HashPassword("ab"));
    EXPECT_EQ(world_.users.ReadAccount("administrator")->hash, HashPassword("ab"));
    EXPECT_TRUE(world_.dialogs.boxes.empty());
}

// The file is written exactly once, so Enter on the confirm box must not also trigger the enabled
// default button's save.
TEST_F(FirstTimeFormTest, EnterWithTheButtonEnabledSavesOnce) {
    ASSERT_TRUE(ShowActive(&form_));
    QTest::keyClicks(form_.PasswordBox(), "abc");
    form_.ConfirmBox()->setFocus();
    QTest::keyClicks(form_.ConfirmBox(), "abc");
    PressOnFocus(&form_, Qt::Key_Return);
    EXPECT_EQ(form_.result(), kModalOk);
    EXPECT_EQ(world_.files.WriteCount("/prog/userlist.dat"), 1);
}

// Enter with both boxes empty saves nothing and shows no box either.
TEST_F(FirstTimeFormTest, EnterInEmptyBoxesSetsNoEmptyPassword) {
    ASSERT_TRUE(ShowActive(&form_));
    form_.ConfirmBox()->setFocus();
    PressOnFocus(&form_, Qt::Key_Return);
    EXPECT_TRUE(form_.isVisible());
    EXPECT_EQ(world_.settings.Get()->passwordHash, "");
    EXPECT_TRUE(world_.dialogs.boxes.empty());
}

// Exit ends with kModalAbort and stores nothing, even with text typed.
TEST_F(FirstTimeFormTest, ExitLeavesTheMasterPasswordUnset) {
    ASSERT_TRUE(ShowActive(&form_));
    QTest::keyClicks(form_.PasswordBox(), "abc");
    QTest::mouseClick(form_.ExitButton(), Qt::LeftButton);
    EXPECT_EQ(form_.result(), kModalAbort);
    EXPECT_EQ(world_.settings.Get()->passwordHash, "");
}

class ChangePasswordFormTest : public testing::Test {
protected:
    // Each test starts with the master password "old" in the settings.
    ChangePasswordFormTest() {
        world_.Change([](TOstrelSettings& s) { s.passwordHash = HashPassword("old"); });
    }

    // Fills the three boxes in order, then puts the focus in the confirm box so that the next
    // Enter acts there.
    void Type(const char* old, const char* fresh, const char* confirm) {
        QTest::keyClicks(form_.OldPasswordBox(), old);
        QTest::keyClicks(form_.NewPasswordBox(), fresh);
        QTest::keyClicks(form_.ConfirmBox(), confirm);
        form_.ConfirmBox()->setFocus();
    }

    AccountWorld world_;
    ChangePasswordForm form_{world_.settings, world_.dialogs};
};

// Enter on an empty box keeps the focus there; on a filled one it moves to the next box.
TEST_F(ChangePasswordFormTest, EnterMovesOnOnlyFromFilledBoxes) {
    ASSERT_TRUE(ShowActive(&form_));
    EXPECT_EQ(form_.focusWidget(), form_.OldPasswordBox());
    PressOnFocus(&form_, Qt::Key_Return);
    EXPECT_EQ(form_.focusWidget(), form_.OldPasswordBox());
    QTest::keyClicks(form_.OldPasswordBox(), "old");
    PressOnFocus(&form_, Qt::Key_Return);
    EXPECT_EQ(form_.focusWidget(), form_.NewPasswordBox());
    PressOnFocus(&form_, Qt::Key_Return);
    EXPECT_EQ(form_.focusWidget(), form_.NewPasswordBox());
    QTest::keyClicks(form_.NewPasswordBox(), "new");
    PressOnFocus(&form_, Qt::Key_Return);
    EXPECT_EQ(form_.focusWidget(), form_.ConfirmBox());
    // An empty confirm box does nothing.
    PressOnFocus(&form_, Qt::Key_Return);
    EXPECT_TRUE(form_.isVisible());
    EXPECT_TRUE(world_.dialogs.boxes.empty());
    EXPECT_FALSE(form_.OkButton()->isEnabled());
}

// The wrong old password "olt" clears all three boxes, not only the old one, and sends the focus
// back to the first.
TEST_F(ChangePasswordFormTest, WrongOldPasswordClearsAllThree) {
    ASSERT_TRUE(ShowActive(&form_));
    Type("olt", "new", "new");
    PressOnFocus(&form_, Qt::Key_Return);
    EXPECT_EQ(world_.dialogs.boxes,
              (Boxes{{"Your old password is incorrect.", "Error", MessageIcon::kError}}));
    for (const QLineEdit* box :
         {form_.OldPasswordBox(), form_.NewPasswordBox(), form_.ConfirmBox()}) {
        EXPECT_EQ(box->text(), "");
    }
    EXPECT_EQ(form_.focusWidget(), form_.OldPasswordBox());
}

// The old password was right, so it stays; only the two new boxes are cleared, and the focus goes
// to the new one.
TEST_F(ChangePasswordFormTest, MismatchClearsTheNewPasswords) {
    ASSERT_TRUE(ShowActive(&form_));
    Type("old", "new", "neu");
    PressOnFocus(&form_, Qt::Key_Return);
    EXPECT_EQ(world_.dialogs.boxes.at(0).text,
              "New and Confirm fields do not match. Please reenter your new password.");
    EXPECT_EQ(form_.OldPasswordBox()->text(), "old");
    EXPECT_EQ(form_.NewPasswordBox()->text(), "");
    EXPECT_EQ(form_.ConfirmBox()->text(), "");
    EXPECT_EQ(form_.focusWidget(), form_.NewPasswordBox());
}

// Success shows an information box, not an error, then closes with kModalOk and stores the hash of
// "new".
TEST_F(ChangePasswordFormTest, RightOldPasswordChangesAndCloses) {
    ASSERT_TRUE(ShowActive(&form_));
    Type("old", "new", "new");
    PressOnFocus(&form_, Qt::Key_Return);
    EXPECT_EQ(
        world_.dialogs.boxes,
        (Boxes{{"Password successfully changed.", "Password Changed", MessageIcon::kInformation}}));
    EXPECT_EQ(form_.result(), kModalOk);
    EXPECT_FALSE(form_.isVisible());
    EXPECT_EQ(world_.settings.Get()->passwordHash, HashPassword("new"));
}

// Escape cancels even with valid text typed, and the old hash stays.
TEST_F(ChangePasswordFormTest, EscapeCancels) {
    ASSERT_TRUE(ShowActive(&form_));
    Type("old", "new", "new");
    PressOnFocus(&form_, Qt::Key_Escape);
    EXPECT_EQ(form_.result(), kModalCancel);
    EXPECT_EQ(world_.settings.Get()->passwordHash, HashPassword("old"));
}

class EditUserFormTest : public testing::Test {
protected:
    RecordingDialogs dialogs_;
    // Built on dialogs alone; callers read its result through UserName, Password and Level.
    EditUserForm form_{dialogs_};
};

// "ab"/"ab" is too short. Appending gives "abc"/"abd": both have three characters, so OK enables.
// The click then reports the mismatch, clears both boxes and keeps the form open.
TEST_F(EditUserFormTest, AddModeOkNeedsThreeCharacterPasswords) {
    form_.OpenForAdd();
    ASSERT_TRUE(ShowActive(&form_));
    EXPECT_EQ(form_.windowTitle(), "Add User");
    QTest::keyClicks(form_.UserNameBox(), "bob");
    QTest::keyClicks(form_.PasswordBox(), "ab");
    QTest::keyClicks(form_.ConfirmBox(), "ab");
    EXPECT_FALSE(form_.OkButton()->isEnabled());
    QTest::keyClicks(form_.PasswordBox(), "c");
    QTest::keyClicks(form_.ConfirmBox(), "d");
    EXPECT_TRUE(form_.OkButton()->isEnabled());
    // Different passwords pass the button but not its action.
    QTest::mouseClick(form_.OkButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs_.boxes, (Boxes{{"Password and Confirm Password must match.",
                                      "Passwords do not match", MessageIcon::kError}}));
    EXPECT_TRUE(form_.isVisible());
    EXPECT_EQ(form_.PasswordBox()->text(), "");
    EXPECT_EQ(form_.ConfirmBox()->text(), "");
    EXPECT_EQ(form_.focusWidget(), form_.PasswordBox());
}

// Enter skips boxes that are already filled and stops on empty ones. One Key_Down in the
// access-level box selects the level read back as kPermissionUnlock, and Enter on the focused OK
// button accepts.
TEST_F(EditUserFormTest, EnterWalksThroughTheFormToOk) {
    form_.OpenForAdd();
    ASSERT_TRUE(ShowActive(&form_));
    QTest::keyClicks(form_.UserNameBox(), "bob");
    QTest::keyClicks(form_.PasswordBox(), "abc");
    // User name to password to confirm in one Enter, as the password is already there.
    PressOnFocus(&form_, Qt::Key_Return);
    EXPECT_EQ(form_.focusWidget(), form_.ConfirmBox());
    QTest::keyClicks(form_.ConfirmBox(), "abc");
    PressOnFocus(&form_, Qt::Key_Return);
    EXPECT_EQ(form_.focusWidget(), form_.AccessLevelBox());
    QTest::keyClick(form_.AccessLevelBox(), Qt::Key_Down);
    PressOnFocus(&form_, Qt::Key_Return);
    EXPECT_EQ(form_.focusWidget(), form_.OkButton());
    EXPECT_TRUE(form_.isVisible());
    PressOnFocus(&form_, Qt::Key_Return);
    EXPECT_EQ(form_.result(), kModalOk);
    EXPECT_EQ(form_.UserName(), "bob");
    EXPECT_EQ(form_.Password(), "abc");
    EXPECT_EQ(form_.Level(), kPermissionUnlock);
}

// Edit mode shows the placeholder in plain echo, disables the confirm box and its label, and lets
// OK through at once. Password then returns the placeholder text itself.
TEST_F(EditUserFormTest, EditModeKeepsThePasswordUntilItIsTouched) {
    form_.OpenForEdit("alice", "Admin");
    ASSERT_TRUE(ShowActive(&form_));
    EXPECT_EQ(form_.windowTitle(), "Edit User");
    EXPECT_EQ(form_.PasswordBox()->text(), "(click to change)");
    EXPECT_EQ(form_.PasswordBox()->echoMode(), QLineEdit::Normal);
    EXPECT_FALSE(form_.ConfirmBox()->isEnabled());
    EXPECT_FALSE(form_.ConfirmLabel()->isEnabled());
    EXPECT_EQ(form_.Level(), kPermissionAdmin);
    EXPECT_TRUE(form_.OkButton()->isEnabled());
    // Enter stops at the placeholder; Tab into the box leaves it.
    PressOnFocus(&form_, Qt::Key_Return);
    EXPECT_EQ(form_.focusWidget(), form_.PasswordBox());
    PressOnFocus(&form_, Qt::Key_Return);
    EXPECT_EQ(form_.focusWidget(), form_.PasswordBox());
    EXPECT_EQ(form_.PasswordBox()->text(), "(click to change)");
    QTest::mouseClick(form_.OkButton(), Qt::LeftButton);
    EXPECT_EQ(form_.result(), kModalOk);
    EXPECT_EQ(form_.Password(), "(click to change)");
    EXPECT_TRUE(dialogs_.boxes.empty());
}

// The same form is reopened for both cases and hidden at the end of each pass. A click empties the
// placeholder, while a typed key replaces it and keeps its character; either way both boxes switch
// to password echo.
TEST_F(EditUserFormTest, ClickOrKeyInThePlaceholderStartsANewPassword) {
    for (const bool byClick : {true, false}) {
        SCOPED_TRACE(byClick ? "click" : "key");
        form_.OpenForEdit("alice", "Unlock");
        ASSERT_TRUE(ShowActive(&form_));
        if (byClick) {
            QTest::mouseClick(form_.PasswordBox(), Qt::LeftButton);
        } else {
            form_.PasswordBox()->setFocus();
            QTest::keyClicks(form_.PasswordBox(), "n");
        }
        EXPECT_EQ(form_.PasswordBox()->text(), byClick ? "" : "n");
        EXPECT_EQ(form_.PasswordBox()->echoMode(), QLineEdit::Password);
        EXPECT_EQ(form_.ConfirmBox()->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(form_.ConfirmBox()->isEnabled());
        EXPECT_TRUE(form_.ConfirmLabel()->isEnabled());
        // A cleared placeholder is no password to keep.
        EXPECT_FALSE(form_.OkButton()->isEnabled());
        form_.hide();
    }
}

// Once the placeholder is gone, the edit form applies the add form's rule: OK needs equal
// passwords.
TEST_F(EditUserFormTest, EditModeNewPasswordMustMatch) {
    form_.OpenForEdit("alice", "Unlock");
    ASSERT_TRUE(ShowActive(&form_));
    QTest::mouseClick(form_.PasswordBox(), Qt::LeftButton);
    QTest::keyClicks(form_.PasswordBox(), "abc");
    QTest::keyClicks(form_.ConfirmBox(), "abd");
    EXPECT_FALSE(form_.OkButton()->isEnabled());
    QTest::keyClick(form_.ConfirmBox(), Qt::Key_Backspace);
    QTest::keyClicks(form_.ConfirmBox(), "c");
    EXPECT_TRUE(form_.OkButton()->isEnabled());
}

// Escape gives kModalCancel in add mode as well.
TEST_F(EditUserFormTest, EscapeCancels) {
    form_.OpenForAdd();
    ASSERT_TRUE(ShowActive(&form_));
    QTest::keyClicks(form_.UserNameBox(), "bob");
    PressOnFocus(&form_, Qt::Key_Escape);
    EXPECT_EQ(form_.result(), kModalCancel);
}

}  // namespace
}  // namespace ostrel
