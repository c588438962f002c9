/*
 * The hidden console window at the centre of the agent. The constructor reads the command line,
 * creates the folders and settings, the idle watch and the lock launcher. Start then wires up the
 * hot key, menu, balloons, power and display events and the USB key, and decides whether to lock
 * at once or settle in the tray. Launching goes through launchTimer_ to LaunchUnlessUp, and
 * returning goes through returnTimer_ to SettleInTray. The ready balloon then hides and restarts
 * idle watching, which can launch again. Ending goes through Terminate or EndKeepingLock.
 */
#include "gui/workstation/tray/tray_controller.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include "core/common/date_format.h"
#include "core/workstation/process/instance_messages.h"
#include "core/common/program_version.h"
#include "core/workstation/process/startup_entries.h"
#include "core/workstation/process/tray_power_events.h"
#include "gui/workstation/lock/process_cpu_load.h"

namespace ostrel {

namespace {

constexpr int kConsoleWidth = 480;
constexpr int kConsoleHeight = 320;
constexpr int kTerminateFallbackMs = 10000;
constexpr const char* kStartReasonHotkey = "Hotkey";
constexpr const char* kStartReasonSystemTray = "System Tray";

}  // namespace

TrayController::TrayController(AgentEnvironment& environment, InstanceChannel& channel,
                               std::string commandLineText)
    : environment_(environment), channel_(channel), commandLineText_(std::move(commandLineText)) {
    // Taken first, so it marks the controller's creation. The menu and each lock form receive it
    // as the program start.
    createdTick_ = environment_.Time().TickMs();
    setObjectName("frmOstrel");
    setWindowTitle("Ostrel Console");
    // The console exists before the log is pointed at its mirror, so the first console lines land
    // in it.
    console_ = std::make_unique<TrayConsole>(*this, [this] { return TrayShown(); });

    EventLog& log = environment_.Log();
    const auto trace = [&log](const std::string& text) { log.DebugLog(text); };
    log.SetControllerConsole(&console_->Mirror());
    // Debug output stays off until ReadCommandLine sets it from the switches.
    log.SetDebugSwitches(false, false);
    log.ConsoleLog(std::string("Starting Ostrel 3.0(") + kProgramVersion + ")");

    resize(kConsoleWidth, kConsoleHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Moves by the gap between the screen's centre and the window's own centre. On a 1920x1080
        // screen the centre is (960,540) and the 480x320 rect's centre is (239,159), so the top
        // left lands at (721,381).
        move(screen->geometry().center() - rect().center());
    }
    std::unique_ptr<DesktopIdleSources> idleSources =
        environment_.Platform().CreateIdleSources(trace);
    const LocalDateTime now = environment_.Time().Now();
    log.DebugLog("");
    log.DebugLog("******* BEGIN FrmOstrel Created at " + FormatShortDate(now) + " " +
                 FormatLongTime(now) + "*******");

    launchTimer_.setObjectName("Timer1");
    launchTimer_.setSingleShot(true);
    launchTimer_.setInterval(kLaunchDelayMs);
    connect(&launchTimer_, &QTimer::timeout, this, &TrayController::LaunchUnlessUp);
    returnTimer_.setObjectName("Timer2");
    returnTimer_.setSingleShot(true);
    returnTimer_.setInterval(kReturnDelayMs);
    connect(&returnTimer_, &QTimer::timeout, this, &TrayController::SettleInTray);
    quitTimer_.setObjectName("quitTimer");
    connect(&quitTimer_, &QTimer::timeout, this, &TrayController::TerminateLockSession);

    // Runs before the folders, settings and launcher exist. A halt switch therefore reaches
    // Terminate with launcher_ still null, and Terminate only queues the quit.
    ReadCommandLine();

    hide();
    log.ConsoleLog("Setting directories...");
    environment_.CreateFolders();
    log.ConsoleLog("Creating user list...");
    environment_.LoadSettings();
    // Must exist before the idle watch, which is handed it by reference.
    windowOrder_ = environment_.Platform().CreateWindowOrder();
    idleWatch_ = std::make_unique<TrayIdleWatch>(
        log, environment_.Settings(), std::move(idleSources), *windowOrder_,
        [this] { return BalloonShown(); }, [this] { return LockScreenUp(); });
    // Made last; it reads the controller's switches, command line and flags on demand.
    launcher_ = std::make_unique<LockLauncher>(environment_, *this);
}

void TrayController::Start(TrayServerStarts servers) {
    EventLog& log = environment_.Log();
    const auto trace = [&log](const std::string& text) { log.DebugLog(text); };
    // A halting start ends the running instance and opens no ports of its own.
    if (servers.http && !switches_.halt) servers.http();
    log.ConsoleLog("Setting hot key...");
    hotKey_ = std::make_unique<TrayHotKey>(environment_.Platform().CreateHotKeys(trace),
                                           environment_.Settings());
    connect(hotKey_.get(), &TrayHotKey::lockPressed, this, &TrayController::HotKeyPressed);
    // The hot key is registered with the showDebug switch passed along.
    RegisterHotKey();

    menu_ = std::make_unique<TrayMenu>(
        *this,
        TrayMenuServices{log, environment_.Settings(), environment_.Time(),
                         launcher_->Authorization(), dialogs_, Folders(), createdTick_},
        MenuItems());
    balloons_ = std::make_unique<TrayBalloons>(
        log, environment_.Platform().CreateNotifications(TrayIcon::kHint), menu_->Menu());
    connect(&balloons_->Icon(), &TrayIcon::DoubleClicked, this, &TrayController::LaunchClick);
    // Idle watching starts only when the ready balloon times out, and Launch cancels that balloon.
    connect(balloons_.get(), &TrayBalloons::readyHidden, idleWatch_.get(), &TrayIdleWatch::Start);
    connect(idleWatch_.get(), &TrayIdleWatch::warningDue, balloons_.get(),
            &TrayBalloons::ShowIdleWarning);
    connect(idleWatch_.get(), &TrayIdleWatch::balloonOver, balloons_.get(), &TrayBalloons::Hide);
    connect(idleWatch_.get(), &TrayIdleWatch::lockDue, this, &TrayController::LaunchWhenIdle);
    balloons_->Icon().Refresh();
    computerEvents_ =
        std::make_unique<ComputerInfoEvents>(environment_.Platform().CreatePowerEvents(trace));
    connect(computerEvents_.get(), &ComputerInfoEvents::PowerEvent, this,
            &TrayController::PowerEvent);
    connect(computerEvents_.get(), &ComputerInfoEvents::DisplayChanged, this,
            &TrayController::DisplayChanged);
    connect(qApp, &QGuiApplication::commitDataRequest, this, &TrayController::SessionEnding);
    usbKey_ = std::make_unique<TrayUsbKey>(environment_,
                                           environment_.Platform().CreateRemovableDrives(trace),
                                           launcher_->Authorization(),
                                           [this] { return lockScreenUp_.load(); },
                                           [this]() -> QWidget* { return launcher_->Form(); });
    // A USB-key lock goes through the launch timer like the others, so an existing form makes it a
    // no-op.
    connect(usbKey_.get(), &TrayUsbKey::lockDue, this, [this] { launchTimer_.start(); });

    // Decided before the UDP server starts.
    StartInTrayOrLocked();
    if (servers.udp && !switches_.halt) servers.udp();
    ProcessCpuLoad(environment_.Platform().Figures());  // the first sample
}

TrayController::~TrayController() {
    // The USB key is reset before the launcher because its callback reads the launcher's form. The
    // log's console pointer is cleared because the console goes with this object.
    usbKey_.reset();
    launcher_.reset();
    environment_.Log().SetControllerConsole(nullptr);
}

TrayMenuItems TrayController::MenuItems() {
    return {
        .launch = [this] { LaunchClick(); },
        .optionsApplied = [this] { OptionsApplied(); },
        .exit =
            [this] {
                // Setting the flag lets the non-spontaneous close below be accepted.
                canCloseOstrel_ = true;
                close();
            },
        .showConsole =
            [this] {
                showNormal();
                raise();
                activateWindow();
            },
        .showDebug = [this] { return switches_.showDebug; },
        .setShowDebug =
            [this](bool on) {
                switches_.showDebug = on;
                environment_.Log().SetShowDebug(on);
            },
    };
}

void TrayController::ReadCommandLine() {
    EventLog& log = environment_.Log();
    switches_ = ReadSwitches(commandLineText_);
    log.SetDebugSwitches(switches_.saveDebug, switches_.showDebug);
    startReason_ = StartReasonFor(switches_);
    if (switches_.gotoGiven) {
        const auto url = GotoUrlFor(switches_.gotoText, environment_.Files());
        if (url) {
            gotoUrl_ = *url;
        } else {
            log.ConsoleLog(kGotoNotFound);
        }
    }
    // The quit timer repeats: it calls TerminateLockSession every interval, and that acts only
    // while the lock screen is up.
    if (switches_.runFor && switches_.quitIntervalMs > 0) {
        quitTimer_.setInterval(switches_.quitIntervalMs);
        quitTimer_.start();
    }
    if (switches_.ro) {
        RemoveRunOnceEntry(environment_.Files(),
                           AutostartFolder(environment_.System().ConfigFolder()));
    }
    // Comes last, after the other switches have been applied.
    if (switches_.halt) Halt();
}

void TrayController::Halt() {
    environment_.Log().DebugLog("received halt message");
    channel_.Withdraw();
    channel_.SendToRunningInstance(kTerminateRequest);
    QCoreApplication::processEvents();
    // With no lock form yet, this only queues the quit.
    Terminate();
}

void TrayController::StartInTrayOrLocked() {
    // A halting start neither locks nor settles in the tray.
    if (switches_.halt) return;
    EventLog& log = environment_.Log();
    // LostSession is a record in the state file, left there by a session that never cleared it.
    if (launcher_->LostSession()) {
        // The agent died while locked: the workstation is locked again before anything else.
        log.WriteLog("Lock restored after an unexpected exit");
        canCloseOstrel_ = false;
        launchTimer_.start();
        return;
    }
    if (switches_.runTray) {
        log.DebugLog("runtray=true, enabling timer2");
        canCloseOstrel_ = true;
        QCoreApplication::processEvents();
        returnTimer_.start();
    } else {
        log.DebugLog("runtray=false, enabling timer1");
        canCloseOstrel_ = false;
        launchTimer_.start();
    }
}

void TrayController::LaunchUnlessUp() {
    // The sources that start the timer (hot key, tray click, USB key, start-up) collapse into one
    // launch, and an existing form turns that launch into a no-op.
    launchTimer_.stop();
    if (LockFormExists()) {
        environment_.Log().DebugLog("frmOstrel.timer1.onTimer: lock screen up already");
        return;
    }
    Launch();
}

void TrayController::Launch(std::function<void()> afterStartup) {
    EventLog& log = environment_.Log();
    launchTimer_.stop();
    // The idle watch and any pending ready balloon are stopped so neither acts during the lock.
    // Idle watching restarts only through readyHidden after the next return.
    idleWatch_->Stop();
    balloons_->CancelReady();
    log.DebugLog("frmOstrel.timer1.onTimer");
    canCloseOstrel_ = false;
    log.ConsoleLog("Launching lock screen...");
    // The lock page reads this through LockStartTick.
    lockStartTick_ = environment_.Time().TickMs();
    // Up before the session starts, so that a session ending within its start-up clears it.
    lockScreenUp_ = true;
    // The callback runs after the form's start-up, or at once if a form already exists.
    launcher_->Launch([this, afterStartup = std::move(afterStartup)] {
        TraceTopWindow("TopWin FStimer1: ");
        TraceTopWindow("TopWin FStimer2: ");
        FocusLockForm();
        if (afterStartup) afterStartup();
    });
}

void TrayController::LaunchWhenIdle() {
    // An idle lock also posts "focus" to the form once start-up is over.
    Launch([this] { PostToLockForm("focus"); });
}

void TrayController::FocusLockForm() {
    LockForm* form = launcher_->Form();
    // Nothing to do when the form is gone or its session ended during start-up.
    if (form == nullptr || form->Session().Ended()) return;
    EventLog& log = environment_.Log();
    log.DebugLog("No focus. Trying to set focus.");
    form->SettleFocus();
    QWidget* active = form->focusWidget();
    const QString name = active != nullptr ? active->objectName() : QString();
    log.DebugLog("Done. Active Control: " + name.toStdString());
    // When focus lands on the browser, a Tab press and release are sent to it to move focus
    // onward, and focus is then settled again.
    if (name == "browser") {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(active, &press);
        QApplication::sendEvent(active, &release);
    }
    TraceTopWindow("TopWin FStimer3: ");
    form->SettleFocus();
}

void TrayController::TraceTopWindow(const std::string& prefix) {
    EventLog& log = environment_.Log();
    // The active window is looked up only when debug logging is on.
    if (!log.DebugEnabled()) return;
    const QWidget* top = QApplication::activeWindow();
    log.DebugLog(prefix + (top != nullptr ? top->windowTitle().toStdString() : std::string()));
}

void TrayController::CloseLockForm() {
    EventLog& log = environment_.Log();
    log.DebugLog("begin CloseMainForm");
    // The live settings are saved before the form goes. SettleInTray then follows after the return
    // delay.
    environment_.Settings().SaveLive();
    launcher_->CloseLockForm();
    log.DebugLog("end CloseMainForm");
    returnTimer_.start();
}

void TrayController::SettleInTray() {
    returnTimer_.stop();
    // The console is hidden only with runtray. The ready balloon always shows, and its timeout
    // restarts idle watching.
    if (switches_.runTray) hide();
    if (dialogs_.updateCheck) dialogs_.updateCheck();
    windowOrder_->ShowHiddenPanels();
    balloons_->ShowReady(HotKeyText());
}

void TrayController::TerminateLockSession() {
    LockForm* form = launcher_->Form();
    // A terminate is posted only while the lock screen is up and a form exists.
    if (lockScreenUp_ && form != nullptr) form->PostCommand("terminate");
}

void TrayController::PostToLockForm(const std::string& word) {
    LockForm* form = launcher_->Form();
    // A session that has ended receives no more commands.
    if (form != nullptr && !form->Session().Ended()) form->PostCommand(word);
}

bool TrayController::TrayShown() const {
    // False until Start creates the balloons; the console's minimise check may ask earlier.
    return balloons_ != nullptr && balloons_->Icon().Shown();
}

void TrayController::ShowBalloonHint(const std::string& title, const std::string& text,
                                     int timeoutMs) {
    balloons_->ShowHint(title, text, timeoutMs);
}

void TrayController::RegisterHotKey() {
    hotKey_->Register(switches_.showDebug);
}

std::string TrayController::HotKeyText() const {
    return hotKey_->Text();
}

void TrayController::HotKeyPressed() {
    // Ignored while a form exists. Otherwise a visible console is raised, the reason is recorded
    // for the next session start, and the launch goes through the timer.
    if (LockFormExists()) return;
    BringToFront();
    startReason_ = kStartReasonHotkey;
    launchTimer_.start();
}

void TrayController::LaunchClick() {
    startReason_ = kStartReasonSystemTray;
    launchTimer_.start();
}

void TrayController::OptionsApplied() {
    LockForm* form = launcher_->Form();
    // Only a visible form applies the new settings at once. The hot key is re-registered either
    // way.
    if (form != nullptr && form->isVisible()) form->Session().OstrelSettingsApply();
    RegisterHotKey();
}

void TrayController::PowerEvent(int event) {
    // Each event reads the settings as they are at that moment.
    HandlePowerEvent(event, *environment_.Settings().Get(), environment_.Log(),
                     environment_.Platform().Datagrams());
}

void TrayController::DisplayChanged() {
    environment_.Log().DebugLog("Display Changed.");
    LockForm* form = launcher_->Form();
    // Screens are covered again only while the lock is up and its form exists.
    if (!lockScreenUp_ || form == nullptr) return;
    form->CoverScreensAgain();
}

void TrayController::SessionEnding() {
    // The desktop session ends around a locked lock: the next log-in locks again.
    if (EndKeepingLock()) return;
    canCloseOstrel_ = true;
    close();
}

bool TrayController::LockFormExists() const {
    return launcher_ != nullptr && launcher_->Form() != nullptr;
}

void TrayController::StartLockScreen() {
    launchTimer_.start();
}

void TrayController::SetCommandLineText(const std::string& text) {
    commandLineText_ = text;
    // Only noPrompt is taken from the new text; every other switch stays as read at start.
    switches_.noPrompt = ReadSwitches(text).noPrompt;
}

void TrayController::BringToFront() {
    // A hidden console stays hidden.
    if (!isVisible()) return;
    raise();
    activateWindow();
}

void TrayController::Terminate() {
    // A running session ends in order first, so that what it changed is put back; it ends the
    // process itself, or the fallback does when it cannot.
    LockForm* form = launcher_ != nullptr ? launcher_->Form() : nullptr;
    if (form != nullptr && !form->Session().Ended()) {
        form->PostCommand("terminate");
        // The quit follows 10 seconds later whether or not the session has ended the process by
        // then.
        QTimer::singleShot(kTerminateFallbackMs, QCoreApplication::instance(),
                           &QCoreApplication::quit);
        return;
    }
    // Queued, so it also ends a message loop that has not started yet.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                              Qt::QueuedConnection);
}

void TrayController::TerminateRequested() {
    if (!EndKeepingLock()) Terminate();
}

bool TrayController::EndKeepingLock() {
    LockForm* form = launcher_ != nullptr ? launcher_->Form() : nullptr;
    // False leaves the caller to end or close in the normal way.
    if (form == nullptr || !form->Session().EndProcessKeepingLock()) return false;
    // exit, not quit: quit asks the windows to close first, and the lock form would ask for the
    // password.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    return true;
}

void TrayController::HandleMessage(const InstanceMessage& message) {
    HandleInstanceMessage(message, *this, environment_.Log());
}

void TrayController::closeEvent(QCloseEvent* event) {
    // Ignored unless accepted below, so a refused close leaves the window as it is.
    event->ignore();
    if (event->spontaneous()) {
        // Closing the console window from the desktop only puts it away.
        hide();
        return;
    }
    EventLog& log = environment_.Log();
    log.DebugLog(std::string("frmOstrel.CloseQuery .. canCloseOstrel = ") +
                 (canCloseOstrel_ ? "true" : "false"));
    // The exit menu and SessionEnding set the flag before calling close(); the flag is cleared
    // during a lock.
    if (!canCloseOstrel_) return;
    event->accept();
    log.DebugLog("FrmOstrel closing..");
    // Accepting the close does not end the program by itself; Terminate does, possibly after the
    // session ends.
    Terminate();
}

TrayFolders TrayController::Folders() const {
    const SystemInfo& system = environment_.System();
    // The values are listed in TrayFolders' field order.
    return {system.ProgramFolder(), system.OwnFilesFolder(), system.DataFolder(),
            system.HomeFolder()};
}

}  // namespace ostrel
