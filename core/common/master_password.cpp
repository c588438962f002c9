/*
 * Carries out the first-run and change-password dialogs: it checks the typed passwords, puts the
 * new hash into the settings, saves, and reports problems in message boxes. StoreMasterPassword is
 * the shared step: it sets the new hash, runs the caller's save, and puts the old hash back when
 * the save fails.
 */
#include "core/common/master_password.h"

#include <functional>
#include <string>

#include "core/common/authorization.h"
#include "core/common/passwords.h"
#include "core/common/permissions.h"

namespace ostrel {
namespace {

void ShowError(Dialogs& dialogs, std::string text) {
    dialogs.ShowMessageBox(
        {.text = std::move(text), .caption = "Error", .icon = MessageIcon::kError});
}

void SetPasswordHash(OstrelSettingsStore& settings, const std::string& hash) {
    settings.Modify([&](TOstrelSettings& s) { s.passwordHash = hash; });
}

// Puts the new hash in force and saves it; on failure the old hash stays in force and the person
// is told.
bool StoreMasterPassword(OstrelSettingsStore& settings, Dialogs& dialogs, const std::string& hash,
                         const std::function<bool()>& save) {
    // The old hash is copied before the change so that the rollback can restore it.
    const std::string oldHash = settings.Get()->passwordHash;
    SetPasswordHash(settings, hash);
    // The save runs after the new hash is set, so SaveLive writes the new hash.
    if (save()) return true;
    SetPasswordHash(settings, oldHash);
    ShowError(dialogs, "The password could not be saved.");
    return false;
}

}  // namespace

bool FirstTimeOkEnabled(std::string_view password, std::string_view confirm) {
    // With kMinPasswordLength 3, "ab" keeps OK disabled and "abc" entered twice enables it.
    return password.size() >= kMinPasswordLength && password == confirm;
}

bool FirstTimeEnterLeavesPassword(std::string_view password) {
    return password.size() >= kMinPasswordLength;
}

PasswordOutcome SetFirstMasterPassword(OstrelSettingsStore& settings, UserList& users,
                                       Dialogs& dialogs, std::string_view password,
                                       std::string_view confirm) {
    // Only both boxes empty counts as empty; one empty and one filled is a mismatch.
    if (password.empty() && confirm.empty()) return PasswordOutcome::kEmpty;
    if (password != confirm) {
        ShowError(dialogs,
                  "Your passwords do not match. Please reenter the password you wish to use.");
        return PasswordOutcome::kMismatch;
    }
    const bool saved = StoreMasterPassword(settings, dialogs, HashPassword(password), [&] {
        // && skips SaveLive when AddAccount fails; either failure rolls back the hash alone.
        return users.AddAccount(kAdministratorName, password, kPermissionAdmin) &&
               settings.SaveLive();
    });
    return saved ? PasswordOutcome::kSaved : PasswordOutcome::kNotSaved;
}

PasswordOutcome ChangeMasterPassword(OstrelSettingsStore& settings, Dialogs& dialogs,
                                     std::string_view oldPassword, std::string_view newPassword,
                                     std::string_view confirm) {
    // The old password is checked against the hash in force before anything changes.
    if (!CheckMasterPassword(oldPassword, settings.Get()->passwordHash)) {
        ShowError(dialogs, "Your old password is incorrect.");
        return PasswordOutcome::kWrongOld;
    }
    if (newPassword != confirm) {
        ShowError(dialogs,
                  "New and Confirm fields do not match. Please reenter your new password.");
        return PasswordOutcome::kMismatch;
    }
    if (!StoreMasterPassword(settings, dialogs, HashPassword(newPassword),
                             [&] { return settings.SaveLive(); })) {
        return PasswordOutcome::kNotSaved;
    }
    dialogs.ShowMessageBox({.text = "Password successfully changed.",
                            .caption = "Password Changed",
                            .icon = MessageIcon::kInformation});
    return PasswordOutcome::kSaved;
}

}  // namespace ostrel
