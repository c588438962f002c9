#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/authorization.h"
#include "core/common/event_log.h"
#include "core/common/guess_backoff.h"
#include "core/common/security_event_reporter.h"
#include "core/common/settings_store.h"
#include "core/platform/clock.h"
#include "core/workstation/lock/command_slot.h"
#include "core/workstation/lock/lock_session_parts.h"

namespace ostrel {

// What a try with the lock screen's credentials came to.
enum class ExitCheck {
    kEnded,    // right: the "shutdown" word is posted
    kRefused,  // wrong: reported and logged
    kWaiting,  // not checked: too many wrong tries in a row, the next must wait
};

// One lock session from `Startup` to `Shutdown`: the order of its steps, their texts and the
// measures they apply and undo. Runs on the GUI thread; the command slot is the only way in from
// other threads. Where a step needs an answer from the user, the session asks its form and
// returns; the form's answer carries the sequence on, so nothing runs inside a dialog's loop.
class LockSession {
public:
    enum class Phase {
        kNew,
        kStarting,
        // Start-up waits for the away-message picker.
        kAwayMessageAsked,
        // Start-up waits for the first-run dialog.
        kMasterPasswordAsked,
        // Start-up is over and the session not ending.
        kRunning,
        kEnding,
        // The end waits for the message reader to close.
        kMessagesShown,
        kEnded,
    };

    // `guesses` counts the wrong passwords typed at this workstation, here and in the unlock
    // dialogs alike.
    LockSession(EventLog& log, OstrelSettingsStore& settings, const Clock& clock,
                const Authenticator& authenticator, const SecurityEventReporter& reporter,
                GuessBackoff& guesses, LockFormView& view, LockdownDesktop& desktop, TrayLink& tray,
                SessionStart start);

    // Runs the start-up steps up to the first question, or to the ready lock. A session starts
    // once: a later call does nothing.
    void Startup();
    // The answers to the start-up questions; each goes on with the steps after its question. An
    // answer the session no longer waits for (the question was withdrawn) does nothing.
    void AwayMessageCollected();
    void MasterPasswordSetUp(bool exitPressed);
    // The reader shown at the end has closed: the end goes on.
    void MessagesClosed();
    void OstrelSettingsApply();
    // Ends the session once. At a start-up question the question is withdrawn first; asked while
    // start-up steps run, it waits until they stop.
    void Shutdown();
    // The process is asked to end without credentials (the terminate message, -halt, SIGTERM):
    // a locked session is not ended but left as it stands, recorded, for the next start to lock
    // again. True when the session was locked and so kept; the process may end at once.
    bool EndProcessKeepingLock();
    void MarkLocked();
    // The menu's "Lock Ostrel": locked again without a log line, a re-lock countdown left running.
    void LockAgain();
    void MarkUnlocked();

    // The credentials typed on the lock screen (the user name counts in multi-user mode only).
    // A wrong try is reported and logged, without the typed password; after five in a row the
    // further tries wait (GuessBackoff), and one made during the wait is not checked.
    ExitCheck CheckExitCredentials(const std::string& user, const std::string& password);
    // How long the next try on the lock screen must still wait; 0 when it may be made now.
    std::int64_t RetryWaitMs() const { return guesses_.WaitMs(); }
    // The close request (Alt+F4): true when the form may close.
    bool CloseQuery();

    bool Locked() const { return locked_; }
    bool AllowClose() const { return allowClose_; }
    bool NetworkSuspended() const { return networkSuspended_; }
    Phase CurrentPhase() const { return phase_; }
    bool Ended() const { return phase_ == Phase::kEnded; }
    // Seconds since this session's start-up began.
    std::int64_t SessionSeconds() const { return (clock_.TickMs() - startTick_) / 1000; }
    const std::string& AwayMessage() const { return awayMessage_; }
    void SetAwayMessage(std::string message) { awayMessage_ = std::move(message); }
    void SetTerminateAfterShutdown() { terminateAfterShutdown_ = true; }
    void AddTemporaryFile(std::string path) { temporaryFiles_.push_back(std::move(path)); }
    CommandSlot& Commands() { return commands_; }
    // The posted command word, once it may run: while start-up steps run no word does; while a
    // start-up question waits, only those of `RunsAtStartupQuestion`. A word that waits stays
    // posted until start-up is over.
    std::optional<std::string> NextCommand();
    // Suspends network access, or resumes it, with its console and log lines; true when that
    // took effect. The network counts as suspended only while the lock has switched it off.
    bool SetNetworkAccess(bool resume);

private:
    void ConsoleLine(const std::string& text) { log_.ConsoleLog(text); }
    void ConsoleAppend(const std::string& text);
    // The steps after the away message: the first-run question, or the lock.
    void AskMasterPasswordOrLock();
    void Lock();
    // Where start-up steps stop: an end asked for while they ran is carried out; true when it was.
    bool EndIfAsked();
    // The steps of `Shutdown` once it may run, up to the message reader; then those after it.
    void End();
    void EndAfterMessages();
    // Start-up is over, ready or ended: the form runs what waited for it. Once per session.
    void FinishStartup();
    // Reports a measure that did not take effect in the log and on the console; true when it did.
    bool TookEffect(std::string_view measure, const MeasureOutcome& outcome);
    void DisableTaskManager();
    void EnableTaskManager();
    void RecordSession();
    bool CredentialsRight(const TOstrelSettings& settings, const std::string& user,
                          const std::string& password);

    EventLog& log_;
    OstrelSettingsStore& settings_;
    const Clock& clock_;
    const Authenticator& authenticator_;
    const SecurityEventReporter& reporter_;
    GuessBackoff& guesses_;
    LockFormView& view_;
    LockdownDesktop& desktop_;
    TrayLink& tray_;
    const SessionStart start_;
    CommandSlot commands_;

    bool locked_ = false;
    bool allowClose_ = true;
    bool terminateAfterShutdown_ = false;
    bool networkSuspended_ = false;
    Phase phase_ = Phase::kNew;
    // An end asked for while start-up steps ran.
    bool shutdownWaiting_ = false;
    bool startupFinished_ = false;
    std::int64_t startTick_ = 0;
    std::string awayMessage_;
    std::vector<std::string> temporaryFiles_;
    // The autorun values found at start-up, each once the lock changed it.
    std::optional<int> savedGlobalAutoRun_;
    std::optional<int> savedDisableAutoPlay_;
    // The locked session this one takes over from an agent that died.
    std::optional<LockedSessionRecord> lostSession_;
    // The session is recorded as locked for a restarted agent.
    bool sessionRecorded_ = false;
};

}  // namespace ostrel
