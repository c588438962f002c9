/*
 * Runs one lock session as a phase machine. Startup prepares the screen and applies settings. It
 * may stop to ask for an away message or a master password, then Lock applies the desktop
 * measures. Shutdown or the posted "shutdown" command leads to End, which undoes the measures, may
 * wait for messages to close, and finishes in EndAfterMessages. While locked, the measures taken
 * are kept in the tray's locked-session record, so an agent that takes over after this process
 * dies can restore them. Callbacks from the view are ignored unless the session is in the phase
 * that asked for them.
 */
#include "core/workstation/lock/lock_session.h"

#include "core/common/passwords.h"
#include "core/common/text_helpers.h"

namespace ostrel {

namespace {

// Lock writes these values; End writes back the values that were read before, not these.
constexpr int kAutoRunAllDrivesOff = 255;
constexpr int kAutoPlayOff = 1;
constexpr const char* kEndedWhileLocked = "Ended while locked; the lock resumes at the next start";

}  // namespace

// Every collaborator is held by reference and must outlive the session; only start is taken by
// value.
LockSession::LockSession(EventLog& log, OstrelSettingsStore& settings, const Clock& clock,
                         const Authenticator& authenticator, const SecurityEventReporter& reporter,
                         GuessBackoff& guesses, LockFormView& view, LockdownDesktop& desktop,
                         TrayLink& tray, SessionStart start)
    : log_(log),
      settings_(settings),
      clock_(clock),
      authenticator_(authenticator),
      reporter_(reporter),
      guesses_(guesses),
      view_(view),
      desktop_(desktop),
      tray_(tray),
      start_(std::move(start)) {}

// Shows the text on the view's console and also writes it to the debug log.
void LockSession::ConsoleAppend(const std::string& text) {
    view_.ConsoleAppend(text);
    log_.DebugLog(text);
}

void LockSession::Startup() {
    if (phase_ != Phase::kNew) return;  // a session starts once
    phase_ = Phase::kStarting;
    log_.DebugLog("unMain.Startup;");
    // EndAfterMessages sets this from killOnClose and ends the process when it is set.
    terminateAfterShutdown_ = false;

    // Steps read a fresh snapshot from settings_.Get(), so a later step sees settings changed in
    // the meantime, such as a password set during the master-password question.
    const auto settings = settings_.Get();
    view_.PrepareScreen(*settings);

    tray_.ActivateUdpClient();
    // CloseQuery refuses to close the form until EndAfterMessages or the no-password path sets
    // this again.
    allowClose_ = false;

    // Lock subtracts this tick from the current one to log how long startup took.
    startTick_ = clock_.TickMs();
    temporaryFiles_.clear();

    ConsoleLine("Command line parameters: " + start_.commandLineText);
    log_.WriteLog("Ostrel Started with command line parameters: " + start_.commandLineText);
    ConsoleLine("Current User: " + start_.userName);
    if (start_.isAdmin) ConsoleAppend(" (Administrator)");

    // A session taking over from an agent that died while locked finishes that session's work:
    // the network it suspended and the autorun values it found.
    lostSession_ = tray_.LostSession();
    networkSuspended_ = lostSession_ && lostSession_->networkSuspended;
    if (networkSuspended_) view_.ShowNetworkState(true);
    view_.CoverScreens();
    view_.FillMenus();

    // Settings are applied after the lost session's network state is known, so a network it
    // already suspended is not suspended a second time.
    OstrelSettingsApply();

    if (!start_.gotoUrl.empty()) view_.Navigate(start_.gotoUrl);
    if (settings->MinimizeWindowsBeforeLock) desktop_.MinimizeAll();

    // A Shutdown that arrived during the steps so far ends the session before the question is
    // shown. Otherwise the session waits in kAwayMessageAsked until AwayMessageCollected.
    if (settings->PromptForAwayMsg && !start_.noPrompt) {
        ConsoleLine("Prompting for Away Message..");
        if (EndIfAsked()) return;
        phase_ = Phase::kAwayMessageAsked;
        view_.CollectAwayMessage();
        return;
    }
    // Without a prompt the default message is used as it is.
    awayMessage_ = settings->DefaultAwayMessage;
    AskMasterPasswordOrLock();
}

// Called by the view once the away message is in. In any other phase it does nothing, so a late or
// repeated call is harmless.
void LockSession::AwayMessageCollected() {
    if (phase_ != Phase::kAwayMessageAsked) return;
    phase_ = Phase::kStarting;
    AskMasterPasswordOrLock();
}

// A stored password hash leads straight to Lock. Without one the user is asked to set up a master
// password, and the session waits in kMasterPasswordAsked.
void LockSession::AskMasterPasswordOrLock() {
    if (!settings_.Get()->passwordHash.empty()) {
        Lock();
        return;
    }
    ConsoleLine("No password defined.");
    if (EndIfAsked()) return;
    phase_ = Phase::kMasterPasswordAsked;
    view_.SetUpMasterPassword();
}

// Exit ends the session, and a hash that is now present locks. Otherwise the form closes without
// locking: the phase goes to kEnded directly and End is not run.
void LockSession::MasterPasswordSetUp(bool exitPressed) {
    if (phase_ != Phase::kMasterPasswordAsked) return;
    phase_ = Phase::kStarting;
    if (exitPressed) {
        End();
        return;
    }
    if (!settings_.Get()->passwordHash.empty()) {
        Lock();
        return;
    }
    allowClose_ = true;
    tray_.SetCanCloseOstrel(true);
    phase_ = Phase::kEnded;
    tray_.CloseMainForm();
    FinishStartup();
}

// Applies the measures in order: taskbar, AutoRun and AutoPlay, session policies and task
// managers, system-key hook. It then records the session and brings up the lock screen.
void LockSession::Lock() {
    const auto settings = settings_.Get();
    ConsoleLine("Hiding Taskbar...");
    if (TookEffect(kTaskbarHidden, desktop_.HideTaskBar())) ConsoleAppend("Done.");

    // The current values are read before they are overwritten, so that End has something to
    // restore.
    const int globalAutoRun = desktop_.GetGlobalAutoRunSetting();
    log_.DebugLog("GetGlobalAutoRunSetting: " + std::to_string(globalAutoRun));
    const int disableAutoPlay = desktop_.GetDisableAutoPlaySetting();
    log_.DebugLog("GetDisableAutoPlaySetting: " + std::to_string(disableAutoPlay));
    ConsoleLine("Setting new AutoRun parameters...");
    // A value is restored at the end only when a lock changed it; one the lost session changed
    // is restored to what that session found.
    const MeasureOutcome globalSet = desktop_.SetGlobalAutoRunSetting(kAutoRunAllDrivesOff);
    const MeasureOutcome autoPlaySet = desktop_.SetDisableAutoPlaySetting(kAutoPlayOff);
    // The lost session's saved values win over those read now, because what is read now may
    // already be this program's own locked values. Without a lost session, and when a set fails,
    // nothing is saved for that value, so End writes nothing back for it.
    if (lostSession_) {
        savedGlobalAutoRun_ = lostSession_->globalAutoRun;
        savedDisableAutoPlay_ = lostSession_->disableAutoPlay;
    }
    if (!savedGlobalAutoRun_ && globalSet.TookEffect()) savedGlobalAutoRun_ = globalAutoRun;
    if (!savedDisableAutoPlay_ && autoPlaySet.TookEffect()) {
        savedDisableAutoPlay_ = disableAutoPlay;
    }
    // Both sets are reported as one outcome: AutoRun's failure if it failed, else AutoPlay's
    // outcome. "Done." therefore appears only when both took effect.
    if (TookEffect(kAutoRunSet, globalSet.TookEffect() ? autoPlaySet : globalSet)) {
        ConsoleAppend("Done.");
    }

    DisableTaskManager();
    ConsoleLine("Windows NT Locked");
    desktop_.HookSystemKeys();

    // From here on, SetNetworkAccess keeps the record current, until End turns sessionRecorded_
    // off.
    locked_ = true;
    sessionRecorded_ = true;
    RecordSession();
    if (settings->LogOstrelStart) {
        log_.WriteLog("Ostrel 3.0 started by " + start_.userName + " (" + start_.startReason + ")");
    }
    ConsoleLine("Creating theme manager...");
    ConsoleAppend("Done.");

    ConsoleLine("Applying window positions...");
    view_.PlaceWindows(*settings);
    ConsoleLine("Setting foreground window...");
    view_.ShowLockScreen("Ostrel 3.0   ");

    ConsoleLine(start_.isAdmin ? "Ostrel running with Admin privleges."
                               : "Ostrel does not have Admin privleges.");
    view_.ReadyBar(settings->DefaultToConsole);

    ConsoleLine("Double-click this gray area to hide Ostrel taskbar");
    ConsoleLine("Hit F11 to edit the current layout source code");
    ConsoleLine("Hit F10 to modify Weather Maps");
    ConsoleLine("Hit the Windows key or F5 to bring up the Ostrel menu");
    log_.DebugLog("Ostrel Ready:  Startup was " + std::to_string(clock_.TickMs() - startTick_) +
                  " ms");

    tray_.HideControllerForm();
    view_.ShowReady(FileUrl(start_.programFolder + "minibrowser.html"));
    // A failure to lock the operating-system session is only logged and shown; the lock goes on.
    if (settings->UseWinLockStartup) TookEffect(kWorkstationLocked, desktop_.LockWorkStation());
    if (view_.HasPlugins()) {
        log_.DebugLog("more than 1 plugin!");
        view_.FocusForm();
    }
    // The phase becomes kRunning before the pending-shutdown check. NextCommand now lets every
    // command through, and End runs from a normal running state.
    phase_ = Phase::kRunning;
    if (EndIfAsked()) return;
    FinishStartup();
}

// Carries out a Shutdown that came during kStarting. It is called at each point where the startup
// steps stop or hand control to the view.
bool LockSession::EndIfAsked() {
    if (!shutdownWaiting_) return false;
    shutdownWaiting_ = false;
    End();
    return true;
}

// Guarded so the view is told only once, whether startup ended by locking, by the no-password path
// or through EndAfterMessages.
void LockSession::FinishStartup() {
    if (startupFinished_) return;
    startupFinished_ = true;
    view_.StartupFinished();
}

void LockSession::OstrelSettingsApply() {
    const auto settings = settings_.Get();
    ConsoleLine("Applying settings...");
    tray_.RegisterHotKey();
    // Checking networkSuspended_ prevents suspending a network that the lost session already
    // suspended.
    if (settings->suspendNetwork && !networkSuspended_) SetNetworkAccess(false);
    desktop_.SetTaskManagerCloser(settings->StopTaskMgr, settings->TaskMgrScanTime);
    desktop_.SetAutoMinimize(settings->autoHide);
    // An away message already set is kept; only an empty one takes the default.
    if (awayMessage_.empty()) awayMessage_ = settings->DefaultAwayMessage;
    ConsoleLine(settings->LayoutMode != kLayoutModeSlf
                    ? "Loading HTML layout: " + settings->LayoutFile
                    : "Loading SLF layout: " + settings->LayoutFile);
    view_.ShowLayout(*settings);
    log_.DebugLog("Key Timer.");
    ConsoleAppend("Done.");
}

// Ends the session from any phase not already ending. An open startup question is withdrawn first,
// and its callback is ignored anyway once the phase has moved on.
void LockSession::Shutdown() {
    switch (phase_) {
        case Phase::kStarting:
            shutdownWaiting_ = true;  // carried out where the steps stop
            return;
        case Phase::kEnding:
        case Phase::kMessagesShown:
        case Phase::kEnded:
            return;  // the session ends once
        case Phase::kAwayMessageAsked:
        case Phase::kMasterPasswordAsked:
            view_.WithdrawQuestion();
            break;
        case Phase::kNew:
        case Phase::kRunning:
            break;
    }
    End();
}

// Hands out a queued command only when the phase allows it. Nothing passes before a startup
// question is open. While one is open, only words RunsAtStartupQuestion accepts pass. Everything
// passes once running or ending.
std::optional<std::string> LockSession::NextCommand() {
    return commands_.TakePendingIf([this](const std::string& word) {
        switch (phase_) {
            case Phase::kNew:
            case Phase::kStarting:
                return false;
            case Phase::kAwayMessageAsked:
            case Phase::kMasterPasswordAsked:
                return RunsAtStartupQuestion(word);
            case Phase::kRunning:
            case Phase::kEnding:
            case Phase::kMessagesShown:
            case Phase::kEnded:
                return true;
        }
        return true;
    });
}

// Undoes the measures in this order: taskbar, session policies, key hook, AutoRun and AutoPlay,
// network. It then clears the record.
void LockSession::End() {
    phase_ = Phase::kEnding;
    // This stays true through any message display, until EndAfterMessages clears it.
    settings_.SetShutdownInProgress(true);
    log_.DebugLog("Shutdown! Params: " + start_.commandLineText);

    // Queued commands are dropped and the view stops sending new ones, so no command from the
    // locked time runs during the ending.
    commands_.Clear();
    view_.StopCommands();

    log_.DebugLog("SHUTDOWN: ShowTaskBar..");
    TookEffect(kTaskbarShown, desktop_.ShowTaskBar());
    log_.DebugLog("SHUTDOWN: EnableTaskManager..");
    EnableTaskManager();
    log_.DebugLog("SHUTDOWN: Unlock...");
    ConsoleLine("Unlocking...");
    desktop_.UnhookSystemKeys();
    ConsoleAppend("Done.");

    ConsoleLine("Restoring AutoRun setting...");
    // Starts as done, so that with nothing saved the restore counts as done. AutoPlay's outcome
    // replaces AutoRun's only when AutoRun's took effect, so the first failure is the one
    // reported.
    MeasureOutcome restored = MeasureOutcome::Done();
    if (savedGlobalAutoRun_) restored = desktop_.SetGlobalAutoRunSetting(*savedGlobalAutoRun_);
    if (savedDisableAutoPlay_) {
        const MeasureOutcome autoPlay = desktop_.SetDisableAutoPlaySetting(*savedDisableAutoPlay_);
        if (restored.TookEffect()) restored = autoPlay;
    }
    if (TookEffect(kAutoRunRestored, restored)) ConsoleLine("Done.");

    // The network is restored only when it is suspended, whether by this session or by the lost
    // one.
    if (networkSuspended_) {
        ConsoleLine("Restoring Network...");
        if (SetNetworkAccess(true)) ConsoleAppend("Done.");
    }
    // Every measure is undone: a restarted agent has nothing left to lock or restore.
    sessionRecorded_ = false;
    tray_.ClearLockedSession();

    const auto settings = settings_.Get();
    if (settings->LogOstrelExit) {
        log_.DebugLog("******* Ostrel Shutdown ***********");
        log_.WriteLog("Ostrel Shutdown");
        log_.WriteLog("");
        log_.DebugLog("&");
    }

    ConsoleLine("Unloading plugins...");
    view_.StopPlugins();
    ConsoleAppend("Done.");
    ConsoleLine("Closing Processes...");
    ConsoleAppend("Done.");
    ConsoleLine("Freeing Theme Manager...");
    ConsoleAppend("Done.");

    tray_.SetLockScreenUp(false);
    // With messages waiting, ending pauses in kMessagesShown until MessagesClosed calls
    // EndAfterMessages.
    if (view_.HasMessages()) {
        log_.DebugLog("SHUTDOWN: Show Messages");
        phase_ = Phase::kMessagesShown;
        view_.ShowMessages();
        return;
    }
    EndAfterMessages();
}

// Ignored unless messages are showing, so a repeated close does not run the second half twice.
void LockSession::MessagesClosed() {
    if (phase_ != Phase::kMessagesShown) return;
    phase_ = Phase::kEnding;
    EndAfterMessages();
}

// Second half of ending. It deletes temporary files, writes startup data unless INI settings are
// in use, allows close, frees the view's parts and closes the form. It then ends or restarts the
// process as the start options ask.
void LockSession::EndAfterMessages() {
    log_.DebugLog("SHUTDOWN: Deleting temporary files...");
    for (const std::string& path : temporaryFiles_) desktop_.DeleteFile(path);

    if (settings_.UsingIniSettings()) {
        log_.DebugLog("Not writing INI settings to registry.");
    } else {
        ConsoleLine("Writing Startup Data...");
        ConsoleAppend("Done.");
        if (!tray_.WriteStartupData()) ConsoleAppend("Exception while writing Startup Data!");
    }

    log_.DebugLog("Calling form unload code");
    allowClose_ = true;
    tray_.SetCanCloseOstrel(true);

    log_.DebugLog("Freeing MsgList");
    log_.DebugLog("free filestodelete");
    temporaryFiles_.clear();
    log_.DebugLog("free di");
    view_.FreeIdleDetector();
    log_.DebugLog("SHUTDOWN: Freeing Blackout Pages");
    view_.ReleaseScreens();
    log_.DebugLog("SHUTDOWN: Freeing Created Controls");
    view_.FreeLayout();

    log_.DebugLog("SHUTDOWN: frmMain.CloseMainForm;");
    // The phase is kEnded before the main form closes, so any Shutdown the close brings on returns
    // at once.
    settings_.SetShutdownInProgress(false);
    phase_ = Phase::kEnded;
    view_.Repaint();
    tray_.CloseMainForm();
    view_.Repaint();

    settings_.SaveLive();
    FinishStartup();

    // runOnce starts the restart program and ends the process without looking at killOnClose.
    if (start_.runOnce) {
        log_.DebugLog("run restartOstrelt3.exe and terminate");
        tray_.StartRestartProgram();
        tray_.TerminateProcess();
        return;
    }
    if (start_.killOnClose) terminateAfterShutdown_ = true;
    if (terminateAfterShutdown_) tray_.TerminateProcess();
}

bool LockSession::EndProcessKeepingLock() {
    // Only a running, locked session can end this way; otherwise nothing is done and false is
    // returned.
    if (!locked_ || phase_ != Phase::kRunning) return false;
    // Nothing is undone: the record keeps what the next session restores at its end. Only the
    // keys are let go now, as at a session's end: the windows go while the process ends, and the
    // keyboard is not to be held with nothing on the screen meanwhile.
    RecordSession();
    // kEnded makes later Shutdown calls return at once, so End never undoes the recorded measures
    // in this process.
    phase_ = Phase::kEnded;
    commands_.Clear();
    view_.StopCommands();
    desktop_.UnhookSystemKeys();
    log_.WriteLog(kEndedWhileLocked);
    return true;
}

void LockSession::MarkLocked() {
    view_.ShowLockState(true);
    locked_ = true;
    log_.WriteLog("Ostrel Locked");
}

// Same as MarkLocked, but writes no log line.
void LockSession::LockAgain() {
    view_.ShowLockState(true);
    locked_ = true;
}

void LockSession::MarkUnlocked() {
    view_.ShowLockState(false);
    locked_ = false;
    log_.WriteLog("Ostrel Unlocked");
}

// While the backoff waits, nothing is checked, so even a right password is refused. A right one
// resets the backoff and posts "shutdown"; ending goes through the command queue rather than
// calling End here. A wrong one counts toward the backoff, and when Failed() says so, guessing is
// reported.
ExitCheck LockSession::CheckExitCredentials(const std::string& user, const std::string& password) {
    log_.DebugLog("tbExitOK clicked, unlock requested");
    if (guesses_.WaitMs() > 0) {
        log_.DebugLog("unlock try not checked: waiting after wrong passwords");
        return ExitCheck::kWaiting;
    }
    const auto settings = settings_.Get();
    if (CredentialsRight(*settings, user, password)) {
        guesses_.Succeeded();
        commands_.Post("shutdown");
        return ExitCheck::kEnded;
    }
    if (guesses_.Failed()) reporter_.Report(std::string(kLockGuessingText));
    return ExitCheck::kRefused;
}

// In multi-user mode any account the authenticator scores above zero is accepted. Otherwise only
// the password is checked, against the stored master hash, and the user name is ignored.
bool LockSession::CredentialsRight(const TOstrelSettings& settings, const std::string& user,
                                   const std::string& password) {
    if (settings.multiUser) {
        if (authenticator_.Authenticate(user, password) > 0) {
            if (settings.LogUserWhoUnlocked) {
                log_.WriteLog("User " + user + " unlocked Ostrel to exit.");
            }
            return true;
        }
        ConsoleLine("Bad password entered while unlocking (multiuser)");
        reporter_.Report("Incorrect password entered");
        if (settings.LogBadPasswords) {
            log_.WriteLog("Bad Username/Password entered to exit Ostrel: " + user);
        }
        return false;
    }
    if (CheckMasterPassword(password, settings.passwordHash)) return true;
    reporter_.Report("Incorrect password entered");
    // The typed text may be a real password with one typing error: it never goes to the log.
    if (settings.LogBadPasswords) log_.WriteLog("Bad Password entered to exit Ostrel: ");
    return false;
}

// False for the whole locked time; true only after EndAfterMessages or the no-password path.
bool LockSession::CloseQuery() {
    log_.DebugLog(std::string("Close Query...AllowClose=") + (allowClose_ ? "True" : "False"));
    log_.DebugLog(allowClose_ ? "TRUE" : "FALSE");
    return allowClose_;
}

// networkSuspended_ changes only when the measure took effect, so after a failure the view and the
// record still show the real state.
bool LockSession::SetNetworkAccess(bool resume) {
    ConsoleLine(resume ? "Restoring Network Access..." : "Disabling Network Access...");
    const std::string_view measure = resume ? kNetworkResumed : kNetworkSuspended;
    const bool done = TookEffect(measure, desktop_.SetNetworkAccess(resume));
    if (done) {
        log_.WriteLog(std::string(measure));
        networkSuspended_ = !resume;
    }
    view_.ShowNetworkState(networkSuspended_);
    if (sessionRecorded_) RecordSession();
    return done;
}

// A failure is written to the log and to the console in the same words, so callers print "Done."
// only on success.
bool LockSession::TookEffect(std::string_view measure, const MeasureOutcome& outcome) {
    if (outcome.TookEffect()) return true;
    const std::string text = MeasureNotDoneText(measure, outcome.Reason());
    log_.WriteLog(text);
    ConsoleLine(text);
    return false;
}

// Replaces the tray's record. Saved values that are unset stay unset, so a taking-over agent
// restores only what a lock changed.
void LockSession::RecordSession() {
    LockedSessionRecord record;
    record.globalAutoRun = savedGlobalAutoRun_;
    record.disableAutoPlay = savedDisableAutoPlay_;
    record.networkSuspended = networkSuspended_;
    tray_.RecordLockedSession(record);
}

void LockSession::DisableTaskManager() {
    log_.DebugLog("DisableTaskManager");
    // A failure of the session policies is reported under kShutdownBlocked; task managers are
    // closed either way.
    TookEffect(kShutdownBlocked, desktop_.SetSessionPolicies(false));
    desktop_.CloseTaskManagers();
}

void LockSession::EnableTaskManager() {
    log_.DebugLog("EnableTaskManager");
    // The outcome of lifting the policies is neither checked nor reported.
    desktop_.SetSessionPolicies(true);
}

}  // namespace ostrel
