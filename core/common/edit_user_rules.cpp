/*
 * Decides, from the account editor's current text, whether OK may be pressed, where Enter moves
 * the focus and whether OK may close the dialog. Throughout, the edit-mode placeholder
 * kUnchangedPassword stands for keeping the old password.
 */
#include "core/common/edit_user_rules.h"

#include "core/common/master_password.h"
#include "core/common/user_list.h"

namespace ostrel {
namespace {

bool LongEnough(std::string_view password) {
    return password.size() >= kMinPasswordLength;
}

// A new password, not the placeholder, of the minimum length.
bool NewPasswordTyped(const EditUserFields& fields) {
    return !IsUnchangedPassword(fields.password) && LongEnough(fields.password);
}

}  // namespace

bool IsUnchangedPassword(std::string_view password) {
    return password == kUnchangedPassword;
}

bool EditUserOkEnabled(const EditUserFields& fields) {
    if (!IsValidUserName(fields.userName)) return false;
    // Add mode checks only lengths here; whether the two passwords match is left to EditUserOk,
    // which shows the message.
    if (fields.addMode) return LongEnough(fields.password) && LongEnough(fields.confirm);
    return IsUnchangedPassword(fields.password) ||
           (LongEnough(fields.password) && fields.password == fields.confirm);
}

EditUserControl EditUserEnterFocus(EditUserControl focus, const EditUserFields& fields,
                                   bool passwordEnabled, bool confirmEnabled) {
    // Order matters: access level is tested before confirm moves there, so from confirm one Enter
    // reaches access level but not OK.
    if (focus == EditUserControl::kAccessLevel && NewPasswordTyped(fields)) {
        focus = EditUserControl::kOk;
    }
    if (focus == EditUserControl::kConfirm && NewPasswordTyped(fields)) {
        focus = EditUserControl::kAccessLevel;
    }
    if (focus == EditUserControl::kUserName && !fields.userName.empty() && passwordEnabled) {
        focus = EditUserControl::kPassword;
    }
    if (focus == EditUserControl::kPassword && NewPasswordTyped(fields) && confirmEnabled) {
        focus = EditUserControl::kConfirm;
    }
    return focus;
}

bool EditUserOk(const EditUserFields& fields, Dialogs& dialogs) {
    if (fields.password == fields.confirm) return true;
    // In edit mode the untouched placeholder passes whatever the confirm box holds.
    if (!fields.addMode && IsUnchangedPassword(fields.password)) return true;
    dialogs.ShowMessageBox({.text = "Password and Confirm Password must match.",
                            .caption = "Passwords do not match",
                            .icon = MessageIcon::kError});
    return false;
}

}  // namespace ostrel
