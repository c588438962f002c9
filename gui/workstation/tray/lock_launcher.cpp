/*
 * Owns the lock's security objects for the agent's lifetime: reporter, authenticator, guess
 * backoff, unlock checks and prompt, authorizer and the state file. It creates one LockForm per
 * session, with services gathered from the environment and the controller. As TrayLink and
 * LockFormState, it is what the form calls back into: most calls pass straight to the tray
 * controller, while the lock record goes to the state file and the platform keeper. Closed forms
 * are parked and deleted by a polling timer only when the main loop runs at its top level.
 */
#include "gui/workstation/tray/lock_launcher.h"

#include <QCoreApplication>
#include <QThread>

#include "core/workstation/process/startup_entries.h"
#include "core/workstation/remote/status_report.h"
#include "gui/workstation/logs/log_viewer.h"
#include "gui/workstation/options/options_dialog.h"
#include "gui/workstation/savers/saver_catalog_file.h"
#include "gui/workstation/tray/shell_open.h"
#include "gui/workstation/tray/tray_controller.h"

namespace ostrel {

namespace {

constexpr const char* kOptionsHelpPage = "htmlhelp/ostreloptions.html";

}  // namespace

// Members are built in declaration order. checks_, prompt_ and authorizer_ each take members
// declared before them, so reordering the header's fields would hand them objects not yet built.
// authenticator_ and authorizer_ also receive this object as their link back.
LockLauncher::LockLauncher(AgentEnvironment& environment, TrayController& controller)
    : environment_(environment),
      controller_(controller),
      power_(environment.Platform().CreatePower(
          [&log = environment.Log()](const std::string& text) { log.DebugLog(text); })),
      reporter_(environment.Settings(), environment.Log(), environment.Platform().Datagrams()),
      authenticator_(environment.Settings(), environment.Users(), environment.Log(), *this),
      guesses_(environment.Time()),
      checks_(environment.Settings(), authenticator_, reporter_, environment.Log(),
              environment.UserDialogs(), guesses_),
      prompt_(checks_),
      authorizer_(environment.Settings(), environment.Log(), reporter_, environment.Time(), *this,
                  prompt_),
      stateFile_(environment.Files(), environment.System().DataFolder()) {
    // The timer repeats. It starts when a form is closed and stops once the parked forms have been
    // deleted.
    closedTimer_.setInterval(kClosedCheckMs);
    connect(&closedTimer_, &QTimer::timeout, this, &LockLauncher::DeleteClosedForms);
}

LockLauncher::~LockLauncher() {
    // QPointer turns into null for a form already deleted elsewhere, and deleting null does
    // nothing.
    delete form_;
    for (const QPointer<LockForm>& form : closed_) delete form;
}

void LockLauncher::Launch(std::function<void()> started) {
    // There is only one form at a time. When one exists, the callback runs at once and no second
    // form is made.
    if (form_ != nullptr) {
        if (started) started();
        return;
    }
    // The session start is a snapshot, taken at launch, of the controller's command line, goto
    // URL, start reason and switches.
    const CommandLineSwitches& switches = controller_.Switches();
    SessionStart start;
    start.commandLineText = controller_.CommandLineText();
    start.gotoUrl = controller_.GotoUrl();
    start.startReason = controller_.StartReason();
    start.userName = environment_.System().UserName();
    start.programFolder = environment_.System().ProgramFolder();
    start.ownFilesFolder = environment_.System().OwnFilesFolder();
    start.isAdmin = environment_.System().IsAdmin();
    start.noPrompt = switches.noPrompt;
    start.runOnce = switches.ro;
    start.killOnClose = switches.killOnClose;
    // Brace-initialised in LockFormServices' field order. The lambdas capture this launcher, so
    // the form may call them only while the launcher lives.
    LockFormServices services{environment_.Log(),
                              environment_.Settings(),
                              environment_.Users(),
                              environment_.Time(),
                              environment_.Files(),
                              environment_.Platform().Folders(),
                              environment_.UserDialogs(),
                              authenticator_,
                              authorizer_,
                              reporter_,
                              guesses_,
                              environment_.Platform().Launcher(),
                              environment_.Platform().Editor(),
                              environment_.Platform(),
                              *power_,
                              *this,
                              environment_.Presets(),
                              environment_.PendingMessage(),
                              environment_.RemoteUser(),
                              [this](QWidget* parent) { return RunOptions(parent); },
                              [this](QWidget* parent) { OpenLogViewer(LogViewing(), parent); },
                              [this] {
                                  // A deployment folder made from the lock form writes each
                                  // progress line to the console.
                                  environment_.MakeDeployFolder(
                                      DeploymentCaller::kLockForm, false,
                                      [this](const std::string& line) {
                                          environment_.Log().ConsoleLog(line);
                                      });
                              }};
    services.page = {environment_.LayoutBrowsers(), &environment_.Platform().Figures(),
                     &environment_.System(),
                     [this] {
                         // The status word is built afresh on each call from the shutdown flag,
                         // the controller's lock-screen-up flag and the platform cover state.
                         return StatusWord(environment_.Settings().ShutdownInProgress(),
                                           controller_.LockScreenUp(),
                                           environment_.Platform().LockCoverStands());
                     },
                     [this] { return std::int64_t{controller_.SystemIdleMs()}; },
                     [this] { return std::int64_t{controller_.ApplicationIdleMs()}; },
                     [this] { return controller_.LockStartTick(); },
                     &environment_.Platform().Processes(),
                     localUnlock_};
    // The form counts program time from the controller's creation tick, not from this launch.
    services.programStartTick = controller_.CreatedTick();
    services.idleSources = [this] {
        // Each call builds new idle sources, tracing to the debug log.
        return environment_.Platform().CreateIdleSources(
            [&log = environment_.Log()](const std::string& text) { log.DebugLog(text); });
    };
    // Created without a parent. The launcher deletes it, either from the closed list or in its
    // destructor.
    form_ = new LockForm(services, std::move(start));
    form_->Startup(std::move(started));
}

bool LockLauncher::RunOptions(QWidget* parent) {
    const SystemInfo& system = environment_.System();
    OptionsServices services{environment_.Log(),
                             environment_.Settings(),
                             environment_.Users(),
                             environment_.Presets(),
                             environment_.UserDialogs(),
                             environment_.Files(),
                             environment_.Platform().Folders(),
                             system.ProgramFolder(),
                             system.ComputerAddress(),
                             system.HostName(),
                             {},
                             {}};
    // The catalog object lives on this stack frame. services.links.savers points at it, so that
    // pointer is good only while the modal dialog runs inside this call.
    SaverCatalogFile savers(
        {environment_.Log(), environment_.Files(), environment_.Platform().Folders(),
         environment_.UserDialogs(), environment_.Platform().Launcher()},
        system.OwnFilesFolder(), parent);
    services.links.savers = &savers;
    services.links.writeStartupEntries = [this] { return WriteStartupData(); };
    services.links.openExport = [this](QWidget* dialog) { controller_.UsbKey().OpenExport(dialog); };
    services.links.makeDeployFolder = [this](bool currentLayoutOnly,
                                             const DeploymentFolder::Progress& progress) {
        environment_.MakeDeployFolder(DeploymentCaller::kOptionsDialog, currentLayoutOnly,
                                      progress);
    };
    services.links.editLayoutFile = [](const std::string& path) { ShellOpen(path); };
    // The help path is joined once, when the lambda is made: program folder plus
    // "htmlhelp/ostreloptions.html".
    services.links.openHelp = [help = system.ProgramFolder() + kOptionsHelpPage] {
        ShellOpen(help);
    };
    services.links.previewLayout = [this](const std::string& path, int layoutMode) {
        // A preview needs a lock form to show in; without one, the call does nothing.
        if (form_ == nullptr) return;
        // Works on a copy of the current settings with the layout file, mode and away messages
        // replaced, so the stored settings stay as they were.
        TOstrelSettings shown = *environment_.Settings().Get();
        shown.LayoutFile = path;
        shown.LayoutMode = layoutMode;
        shown.awayMessages = environment_.Presets().StoredForm();  // keeps the dialog's edits
        environment_.Log().ConsoleLog(layoutMode == kLayoutModeSlf
                                          ? "Preview Normal Layout: Loading " + path
                                          : "HTML Layout: Loading " + path);
        form_->ShowLayout(shown);
    };
    return RunOptionsDialog(services, parent);
}

LogViewerServices LockLauncher::LogViewing() {
    AgentPlatform& platform = environment_.Platform();
    return {environment_.Files(), environment_.Time(),    environment_.Log().LogFolder(),
            platform.Editor(),    platform.FileBrowser(), environment_.UserDialogs(),
            AskLogSavePath};
}

void LockLauncher::CloseLockForm() {
    if (form_ == nullptr) return;
    // The form is hidden at once and parked, and the timer then polls every 100 ms. The signal
    // goes out after form_ is cleared, so any receiver already sees Status() as kAbsent.
    form_->hide();
    closed_.push_back(form_);
    form_ = nullptr;
    closedTimer_.start();
    emit lockFormClosed();
}

void LockLauncher::DeleteClosedForms() {
    // A closed form goes from the main loop only: below a modal dialog that its code runs (a
    // permission prompt, a message box) that code is still on the stack.
    if (QThread::currentThread()->loopLevel() > 1) return;
    closedTimer_.stop();
    for (const QPointer<LockForm>& form : closed_) delete form;
    closed_.clear();
}

void LockLauncher::SetLockScreenUp(bool up) {
    controller_.SetLockScreenUp(up);
}

void LockLauncher::SetCanCloseOstrel(bool canClose) {
    controller_.SetCanCloseOstrel(canClose);
}

void LockLauncher::CloseMainForm() {
    // The controller saves the live settings, calls back CloseLockForm, and starts its
    // return-to-tray timer.
    controller_.CloseLockForm();
}

void LockLauncher::RegisterHotKey() {
    controller_.RegisterHotKey();
}

void LockLauncher::HideControllerForm() {
    controller_.hide();
}

bool LockLauncher::WriteStartupData() {
    // The autostart folder is created before the entries are written into it. The context carries
    // this executable's path, that folder and the ro switch.
    const std::string autostart = AutostartFolder(environment_.System().ConfigFolder());
    environment_.Files().CreateDirectory(autostart);
    const StartupDataContext context{QCoreApplication::applicationFilePath().toStdString(),
                                     autostart, controller_.Switches().ro};
    return ostrel::WriteStartupData(context, environment_.Settings(), environment_.Files(),
                                    environment_.Log());
}

void LockLauncher::StartRestartProgram() {
    environment_.Platform().Launcher().Start(
        environment_.System().ProgramFolder() + "restartOstrel3.exe", {});
}

void LockLauncher::TerminateProcess() {
    controller_.Terminate();
}

void LockLauncher::RecordLockedSession(const LockedSessionRecord& record) {
    // A failed write is only logged; the keeper is still told that the session is locked.
    if (!stateFile_.Write(record)) {
        environment_.Log().WriteLog(
            "The lock could not record its state; a restarted agent will not lock again");
    }
    environment_.Platform().Keeper().SessionLocked(
        form_ != nullptr ? static_cast<std::uint32_t>(form_->winId()) : 0);
}

void LockLauncher::ClearLockedSession() {
    // The state file is cleared first, so a later LostSession finds no record.
    stateFile_.Clear();
    environment_.Platform().Keeper().SessionEnded();
}

LockFormStatus LockLauncher::Status() const {
    if (form_ == nullptr) return LockFormStatus::kAbsent;
    // There are three states: no form, a form whose session is locked, and a form that is
    // unlocked.
    return form_->Session().Locked() ? LockFormStatus::kLocked : LockFormStatus::kUnlocked;
}

void LockLauncher::ReleaseMenuButton() {}

void LockLauncher::ConsoleAppend(const std::string& text) {
    // Any thread: the form is looked at on the GUI thread only.
    QMetaObject::invokeMethod(
        this,
        [this, text] {
            if (form_ != nullptr) form_->ConsoleAppend(text);
        },
        Qt::QueuedConnection);
}

}  // namespace ostrel
