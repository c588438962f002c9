#include "gui/workstation/tray/tray_controller.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

#include "core/common/date_format.h"
#include "core/workstation/process/instance_messages.h"
#include "core/workstation/process/program_version.h"
#include "core/workstation/process/startup_entries.h"
#include "core/workstation/process/tray_hot_key.h"
#include "core/workstation/process/tray_idle_watch.h"
#include "core/workstation/process/tray_power_events.h"
#include "gui/workstation/remote/remote_endpoint.h"

namespace ostrel {

namespace {

constexpr int kConsoleWidth = 480;
constexpr int kConsoleHeight = 320;
constexpr int kConsoleGrowth = 400;
constexpr int kTerminateFallbackMs = 10000;
constexpr const char* kStartReasonHotkey = "Hotkey";

}  // namespace

TrayController::TrayController(AgentEnvironment& environment, InstanceChannel& channel,
                               std::string commandLineText)
    : environment_(environment), channel_(channel), commandLineText_(std::move(commandLineText)) {
    createdTick_ = environment_.Time().TickMs();
    setObjectName("frmOstrel");
    setWindowTitle("Ostrel Console");
    consoleMemo_ = new QPlainTextEdit(this);
    consoleMemo_->setObjectName("Memo1");
    consoleMemo_->setReadOnly(true);
    consoleMemo_->installEventFilter(this);
    consoleMemo_->viewport()->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(consoleMemo_);
    consoleMirror_ = std::make_unique<ConsoleMirror>(consoleMemo_);

    EventLog& log = environment_.Log();
    log.SetControllerConsole(consoleMirror_.get());
    log.SetDebugSwitches(false, false);
    log.ConsoleLog(std::string("Starting Ostrel 3.0(") + kProgramVersion + ")");

    resize(kConsoleWidth, kConsoleHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->geometry().center() - rect().center());
    }
    CreateIdleDetector();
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
    trayBalloonTimer_.setSingleShot(true);
    trayBalloonTimer_.setInterval(kTrayReadyHideMs);
    connect(&trayBalloonTimer_, &QTimer::timeout, this, &TrayController::ReturnedToTray);
    idleWatchTimer_.setObjectName("MainTimer");
    idleWatchTimer_.setInterval(kIdleWatchMs);
    connect(&idleWatchTimer_, &QTimer::timeout, this, &TrayController::CheckIdleAndLaunch);
    idleWatchTimer_.start();
    quitTimer_.setObjectName("quitTimer");
    connect(&quitTimer_, &QTimer::timeout, this, &TrayController::TerminateLockSession);

    ReadCommandLine();

    hide();
    log.ConsoleLog("Setting directories...");
    environment_.CreateFolders();
    log.ConsoleLog("Creating user list...");
    environment_.LoadSettings();
    launcher_ = std::make_unique<LockLauncher>(environment_, *this);

    log.ConsoleLog("Setting hot key...");
    hotKeys_ = environment_.Platform().CreateHotKeys(
        [&log](const std::string& text) { log.DebugLog(text); });
    hotKeys_->SetPressedHandler([this](int number) { HotKeyPressed(number); });
    RegisterHotKey();

    BuildMenu();
    tray_ = std::make_unique<TrayIcon>(
        log, environment_.Platform().CreateNotifications(TrayIcon::kHint), *trayMenu_);
    connect(tray_.get(), &TrayIcon::DoubleClicked, this, &TrayController::LaunchClick);
    tray_->Refresh();
    computerEvents_ =
        std::make_unique<ComputerInfoEvents>(environment_.Platform().CreatePowerEvents(
            [&log](const std::string& text) { log.DebugLog(text); }));
    connect(computerEvents_.get(), &ComputerInfoEvents::PowerEvent, this,
            &TrayController::PowerEvent);
    connect(computerEvents_.get(), &ComputerInfoEvents::DisplayChanged, this,
            &TrayController::DisplayChanged);
    connect(qApp, &QGuiApplication::commitDataRequest, this, &TrayController::SessionEnding);
    remote_ = std::make_unique<RemoteEndpoint>(environment_, *this, launcher_->Authentication());

    StartInTrayOrLocked();
}

TrayController::~TrayController() {
    remote_.reset();
    launcher_.reset();
    environment_.Log().SetControllerConsole(nullptr);
}

void TrayController::CreateIdleDetector() {
    EventLog& log = environment_.Log();
    idleDetector_ = std::make_unique<IdleDetectorHost>(environment_.Platform().CreateIdleSources(
        [&log](const std::string& text) { log.DebugLog(text); }));
    TmcDetectIdle& detector = idleDetector_->Detector();
    detector.SetOnChange([](TmcDetectIdle&, IdleChangeSet) {});
    detector.SetTimerEnabled(false);
    detector.SetMaxAppIdleTime(kIdleThresholdMs);
    detector.SetMaxSysIdleTime(kIdleThresholdMs);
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
    if (switches_.runFor && switches_.quitIntervalMs > 0) {
        quitTimer_.setInterval(switches_.quitIntervalMs);
        quitTimer_.start();
    }
    if (switches_.ro) {
        RemoveRunOnceEntry(environment_.Files(),
                           AutostartFolder(environment_.System().ConfigFolder()));
    }
    if (switches_.halt) Halt();
}

void TrayController::Halt() {
    environment_.Log().DebugLog("received halt message");
    channel_.Withdraw();
    channel_.SendToRunningInstance(kTerminateRequest);
    QCoreApplication::processEvents();
    Terminate();
}

void TrayController::StartInTrayOrLocked() {
    if (switches_.halt) return;
    EventLog& log = environment_.Log();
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
    launchTimer_.stop();
    if (LockFormExists()) {
        environment_.Log().DebugLog("frmOstrel.timer1.onTimer: lock screen up already");
        return;
    }
    Launch();
}

void TrayController::Launch() {
    EventLog& log = environment_.Log();
    launchTimer_.stop();
    idleWatchTimer_.stop();
    trayBalloonTimer_.stop();
    log.DebugLog("frmOstrel.timer1.onTimer");
    canCloseOstrel_ = false;
    log.ConsoleLog("Launching lock screen...");
    lockStartTick_ = environment_.Time().TickMs();
    // Up before the session starts, so that a session ending within its start-up clears it.
    lockScreenUp_ = true;
    launcher_->Launch();
    TraceTopWindow("TopWin FStimer1: ");
    TraceTopWindow("TopWin FStimer2: ");
    FocusLockForm();
}

void TrayController::FocusLockForm() {
    LockForm* form = launcher_->Form();
    if (form == nullptr || form->Session().Ended()) return;
    EventLog& log = environment_.Log();
    log.DebugLog("No focus. Trying to set focus.");
    form->FocusBox();
    QWidget* active = form->focusWidget();
    const QString name = active != nullptr ? active->objectName() : QString();
    log.DebugLog("Done. Active Control: " + name.toStdString());
    if (name == "browser") {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(active, &press);
        QApplication::sendEvent(active, &release);
    }
    TraceTopWindow("TopWin FStimer3: ");
    form->FocusBox();
}

void TrayController::TraceTopWindow(const std::string& prefix) {
    EventLog& log = environment_.Log();
    if (!log.DebugEnabled()) return;
    const QWidget* top = QApplication::activeWindow();
    log.DebugLog(prefix + (top != nullptr ? top->windowTitle().toStdString() : std::string()));
}

void TrayController::CloseLockForm() {
    EventLog& log = environment_.Log();
    log.DebugLog("begin CloseMainForm");
    environment_.Settings().SaveLive();
    launcher_->CloseLockForm();
    log.DebugLog("end CloseMainForm");
    returnTimer_.start();
}

void TrayController::SettleInTray() {
    returnTimer_.stop();
    if (switches_.runTray) hide();
    if (environment_.Settings().Get()->CheckForUpdates) {
        environment_.Log().ConsoleLog("Checking For Updates...");
        environment_.Log().DebugLog("***********creating frmUpdate");
        if (dialogs_.updateCheck) dialogs_.updateCheck();
    }
    tray_->Refresh();
    balloonShown_ = true;
    tray_->ShowBalloon(kTrayReadyTitle, TrayReadyText(HotKeyText()), true, kTrayReadyShowMs);
    trayBalloonTimer_.start();
}

void TrayController::ReturnedToTray() {
    tray_->HideBalloon();
    balloonShown_ = false;
    idleWatchTimer_.start();
}

void TrayController::CheckIdleAndLaunch() {
    const auto settings = environment_.Settings().Get();
    if (!settings->idleLock) return;
    EventLog& log = environment_.Log();
    const IdleWatchStep step =
        IdleWatchTick({settings->idleLock, settings->lockTime,
                       idleDetector_->Detector().SystemIdleTime(), balloonShown_, lockScreenUp_});
    if (step.showWarning) {
        log.DebugLog("showing balloon hint...");
        balloonShown_ = true;
        tray_->ShowBalloon(kIdleWarningTitle, kIdleWarningText, false, kIdleWarningShowMs);
    }
    if (step.lock) log.DebugLog("hiding balloon hint. lockdown.");
    if (step.hideBalloon) {
        tray_->HideBalloon();
        balloonShown_ = false;
    }
    if (!step.lock) return;
    Launch();
    LockForm* form = launcher_->Form();
    if (form != nullptr && !form->Session().Ended()) form->PostCommand("focus");
}

void TrayController::TerminateLockSession() {
    LockForm* form = launcher_->Form();
    if (lockScreenUp_ && form != nullptr) form->PostCommand("terminate");
}

void TrayController::PostToLockForm(const std::string& word) {
    LockForm* form = launcher_->Form();
    if (form != nullptr && !form->Session().Ended()) form->PostCommand(word);
}

bool TrayController::TrayShown() const {
    return tray_ != nullptr && tray_->Shown();
}

void TrayController::ShowBalloonHint(const std::string& title, const std::string& text,
                                     int timeoutMs) {
    tray_->ShowBalloon(title, text, true, timeoutMs);
}

void TrayController::RegisterHotKey() {
    hotKeys_->Clear();
    const auto settings = environment_.Settings().Get();
    for (const NumberedHotKey& hotKey : HotKeysToRegister(*settings, switches_.showDebug)) {
        hotKeys_->Add(hotKey);
    }
    hotKeys_->Activate();
}

std::string TrayController::HotKeyText() const {
    return ostrel::HotKeyText(*environment_.Settings().Get());
}

void TrayController::HotKeyPressed(int number) {
    if (number != kLockHotKey || LockFormExists()) return;
    BringToFront();
    startReason_ = kStartReasonHotkey;
    launchTimer_.start();
}

void TrayController::PowerEvent(int event) {
    HandlePowerEvent(event, *environment_.Settings().Get(), environment_.Log(),
                     environment_.Platform().Datagrams());
}

void TrayController::DisplayChanged() {
    environment_.Log().DebugLog("Display Changed.");
    LockForm* form = launcher_->Form();
    if (!lockScreenUp_ || form == nullptr) return;
    form->CoverScreensAgain();
}

void TrayController::SessionEnding() {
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
    switches_.noPrompt = ReadSwitches(text).noPrompt;
}

void TrayController::BringToFront() {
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
        QTimer::singleShot(kTerminateFallbackMs, QCoreApplication::instance(),
                           &QCoreApplication::quit);
        return;
    }
    // Queued, so it also ends a message loop that has not started yet.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                              Qt::QueuedConnection);
}

void TrayController::HandleMessage(InstanceMessage message) {
    HandleInstanceMessage(message, *this, environment_.Log());
}

void TrayController::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (event->spontaneous()) {
        // Closing the console window from the desktop only puts it away.
        hide();
        return;
    }
    EventLog& log = environment_.Log();
    log.DebugLog(std::string("frmOstrel.CloseQuery .. canCloseOstrel = ") +
                 (canCloseOstrel_ ? "true" : "false"));
    if (!canCloseOstrel_) return;
    event->accept();
    log.DebugLog("FrmOstrel closing..");
    Terminate();
}

void TrayController::keyPressEvent(QKeyEvent* event) {
    if (!HandleConsoleKey(event->key())) QWidget::keyPressEvent(event);
}

bool TrayController::HandleConsoleKey(int key) {
    if (key == Qt::Key_Z) {
        resize(width(), height() + kConsoleGrowth);
        return true;
    }
    if (key == Qt::Key_C) {
        QGuiApplication::clipboard()->setText(consoleMemo_->toPlainText());
        return true;
    }
    return false;
}

void TrayController::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized() && tray_ != nullptr &&
        tray_->Shown()) {
        QMetaObject::invokeMethod(this, &QWidget::hide, Qt::QueuedConnection);
    }
}

bool TrayController::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched == consoleMemo_) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::ShiftModifier) {
            return HandleConsoleKey(key->key());
        }
    }
    if (event->type() == QEvent::MouseButtonPress && watched == consoleMemo_->viewport()) {
        hide();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

TrayFolders TrayController::Folders() const {
    const SystemInfo& system = environment_.System();
    return {system.ProgramFolder(), system.DataFolder(), QDir::homePath().toStdString() + "/"};
}

}  // namespace ostrel
