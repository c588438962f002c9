/*
 * Authenticator checks a name and password against the user list's stored hash and gives the
 * account's level. UnlockChecks runs the OK of the two unlock dialogs, putting every try through
 * the shared GuessBackoff and reporting failures. Authorizer is the gate in front of an action: it
 * grants at once or opens an UnlockPrompt, whose dialogs call UnlockChecks. Each method holds the
 * settings snapshot it read for its whole run.
 */
#include "core/common/authorization.h"

#include "core/common/modal_result.h"
#include "core/common/passwords.h"
#include "core/common/permissions.h"

namespace ostrel {

Authenticator::Authenticator(const OstrelSettingsStore& settings, const UserList& users,
                             EventLog& log, LockFormState& lockForm)
    : settings_(settings), users_(users), log_(log), lockForm_(lockForm) {}

int Authenticator::Authenticate(std::string_view user, std::string_view password) const {
    log_.DebugLog("unMain.Authenticate");
    // Both fields empty is refused before any lookup, so the administrator default below never
    // applies to it.
    if (user.empty() && password.empty()) {
        log_.DebugLog("auth_badpass");
        return kBadPassword;
    }
    // An empty user name given with a password means the administrator account.
    const std::string name(user.empty() ? kAdministratorName : user);
    const std::shared_ptr<const TOstrelSettings> settings = settings_.Get();
    const std::optional<AccountEntry> account = users_.ReadAccount(name);
    if (!account) {
        log_.DebugLog("auth_usernotfound");
        lockForm_.ConsoleAppend("-2");
        if (settings->LogBadPasswords) log_.WriteLog("Username " + name + " not found!");
        return kUserNotFound;
    }
    // Compares the stored hash with the hash of the given password. The password itself is not
    // written to any log here.
    if (HashPassword(password) != account->hash) {
        log_.DebugLog("auth_badpass (wrong password)");
        if (settings->LogBadPasswords) {
            log_.WriteLog("Authentication failed: User " + name + " had a bad password");
        }
        return kBadPassword;
    }
    log_.DebugLog("authenticating...authenticated");
    if (settings->LogUserWhoUnlocked) {
        log_.WriteLog("User " + name + " authenticated with " + PermissionName(account->level, "") +
                      " access");
    }
    // May be the None level for an account that exists; callers decide which levels may go ahead.
    return account->level;
}

UnlockChecks::UnlockChecks(const OstrelSettingsStore& settings, const Authenticator& authenticator,
                           const SecurityEventReporter& reporter, EventLog& log, Dialogs& dialogs,
                           GuessBackoff& guesses)
    : settings_(settings),
      authenticator_(authenticator),
      reporter_(reporter),
      log_(log),
      dialogs_(dialogs),
      guesses_(guesses) {}

bool UnlockChecks::TriesWait() const {
    // A positive wait means the backoff is in force; the try is then neither checked nor counted.
    const std::int64_t waitMs = guesses_.WaitMs();
    if (waitMs <= 0) return false;
    log_.DebugLog("unlock try not checked: waiting after wrong passwords");
    dialogs_.ShowMessageBox({.text = RetryCountdownText(waitMs),
                             .caption = "Error",
                             .icon = MessageIcon::kError,
                             .topmost = true});
    return true;
}

void UnlockChecks::CountFailure() const {
    // Failed records the try in the series. Only when it returns true is the guessing report sent,
    // on top of the report for the single try.
    if (guesses_.Failed()) reporter_.Report(std::string(kLockGuessingText));
}

bool UnlockChecks::TryMasterPassword(const std::string& action, std::string_view password) const {
    log_.DebugLog("frmUnlock.OK.click");
    // Checked before the password, so tries made while waiting never reach the hash comparison.
    if (TriesWait()) return false;
    if (CheckMasterPassword(password, settings_.Get()->passwordHash)) {
        guesses_.Succeeded();
        return true;
    }
    reporter_.Report("Incorrect password to " + action);
    CountFailure();
    dialogs_.ShowMessageBox({.text = "Incorrect password..",
                             .caption = "Error",
                             .icon = MessageIcon::kError,
                             .topmost = true});
    return false;
}

AccountAnswer UnlockChecks::TryAccount(const std::string& action, std::string_view user,
                                       std::string_view password) const {
    if (TriesWait()) return {kModalNone, kPermissionNone};
    const int level = authenticator_.Authenticate(user, password);
    // Only Unlock and Admin pass. An existing account of a lower level is handled like a wrong
    // password or an unknown user.
    if (level == kPermissionUnlock || level == kPermissionAdmin) {
        guesses_.Succeeded();
        return {kModalOk, level};
    }
    reporter_.Report("Incorrect password to " + action);
    CountFailure();
    return {kModalBadCredentials, kBadPassword};
}

std::string UnlockPromptText(std::string_view action) {
    return "Enter password to " + std::string(action);
}

Authorizer::Authorizer(const OstrelSettingsStore& settings, EventLog& log,
                       const SecurityEventReporter& reporter, const Clock& clock,
                       LockFormState& lockForm, UnlockPrompt& prompt)
    : settings_(settings),
      log_(log),
      reporter_(reporter),
      clock_(clock),
      lockForm_(lockForm),
      prompt_(prompt) {}

bool Authorizer::Authorize(AuthAction action) {
    const std::shared_ptr<const TOstrelSettings> settings = settings_.Get();
    // A freeing switch grants the action before the lock form's status is even read.
    if (NeedsNoCheck(action, *settings)) return true;
    return Authorize(std::string(ActionText(action)), RequiredLevel(action, *settings));
}

bool Authorizer::AuthorizeOrReport(AuthAction action, std::string_view refusal) {
    // The inner check may already have reported bad credentials or too low a level, so one refusal
    // can give two events. A cancel gives only this one.
    if (Authorize(action)) return true;
    reporter_.Report(std::string(refusal));
    return false;
}

bool Authorizer::Authorize(const std::string& action, int requiredLevel) {
    const LockFormStatus status = lockForm_.Status();
    // A present lock form gets its menu button released whether or not the check then grants.
    if (status != LockFormStatus::kAbsent) lockForm_.ReleaseMenuButton();
    if (status == LockFormStatus::kUnlocked) {
        log_.ConsoleLog("Authorize: Ostrel already unlocked");
        return true;
    }
    // Checked first, so the tick and text are built only when debug logging is on.
    if (log_.DebugEnabled()) {
        log_.DebugLog(std::to_string(clock_.TickMs()) + "Authorize: " + action);
    }
    const std::shared_ptr<const TOstrelSettings> settings = settings_.Get();
    // Single-user mode asks only for the master password and ignores requiredLevel.
    return settings->multiUser ? AuthorizeAccount(action, requiredLevel, settings->LogBadPasswords)
                               : AuthorizeMasterPassword(action, settings->LogBadPasswords);
}

bool Authorizer::AuthorizeAccount(const std::string& action, int requiredLevel,
                                  bool logBadPasswords) {
    const AccountAnswer answer = prompt_.AskAccount(action);
    if (answer.modalResult == kModalOk) {
        log_.ConsoleLog(PermissionName(answer.level, ""));
        // Levels compare as numbers. An account below the required level is refused here, with a
        // report, even after a correct password.
        if (answer.level < requiredLevel) {
            reporter_.Report("You don't have the proper credentials to " + action);
            return false;
        }
        return true;
    }
    if (answer.modalResult == kModalCancel) {
        log_.ConsoleLog("Modal Result: Cancel");
        return false;
    }
    // Any result other than OK or Cancel counts as bad credentials. It is written to the log only
    // when the settings ask for it, and it is always reported.
    if (logBadPasswords) log_.WriteLog(action + ": BAD USER/PASSWORD");
    reporter_.Report("Bad User/Password in Authorize routine (" + action + ")");
    return false;
}

bool Authorizer::AuthorizeMasterPassword(const std::string& action, bool logBadPasswords) {
    log_.DebugLog("frmUnlock.Create");
    const int result = prompt_.AskMasterPassword(action);
    if (result == kModalOk) return true;
    if (result == kModalCancel) {
        log_.DebugLog("Modal Result: cancel");
        return false;
    }
    // As in AuthorizeAccount, any result but OK or Cancel is treated as a bad password.
    if (logBadPasswords) log_.WriteLog(action + ": BAD PASSWORD");
    reporter_.Report("Bad Password in Authorize routine (" + action + ")");
    return false;
}

}  // namespace ostrel
