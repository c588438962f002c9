/*
 * Acts as the lock screen's main window: it builds the bar, the help strip, the SLF renderer, the
 * menu, the screen cover, the key handling, the session and the helpers for actions, messages,
 * savers, the HTML page, status ticks and the weather map, then wires their signals together. The
 * session is given the form and calls back into it (PrepareScreen, CoverScreens, ShowLayout,
 * ShowReady and the rest) as it starts and locks. Commands are words posted to the session's queue
 * and taken one per timeout of a single-shot timer. Many lambdas refer to members built later in
 * the constructor; they are only called once construction has finished.
 */
#include "gui/workstation/lock/lock_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "core/common/modal_result.h"
#include "core/common/text_helpers.h"
#include "core/workstation/lock/slf_layout_menu.h"
#include "core/workstation/process/idle_change_log.h"
#include "gui/common/first_run_form.h"
#include "gui/common/form_helpers.h"
#include "gui/workstation/lock/blackout_form.h"
#include "gui/workstation/lock/text_layout_browser.h"
#include "gui/workstation/savers/saver_catalog_file.h"

namespace ostrel {

namespace {

// Delay before the next queued command word runs.
constexpr int kCommandDelayMs = 100;
// Delay between the menu key and the menu opening.
constexpr int kMenuDelayMs = 50;
// How often the remaining retry wait is redrawn.
constexpr int kRetryWaitTickMs = 250;
// How often a start-up saver held back by an open dialog looks again.
constexpr int kStartupSaverRetryMs = 500;
// Both the application and the system idle limits use this value, in milliseconds.
constexpr std::uint32_t kIdleThresholdMs = 2000;

}  // namespace

LockForm::LockForm(LockFormServices services, SessionStart start)
    : QWidget(nullptr, LockWindowFlags()),
      services_(services),
      start_(std::move(start)),
      lockdown_(services.lockDesktops.CreateLockDesktop(services.log, services.files)),
      plugins_(services.launcher, services.log) {
    // The idle detector exists only when idle sources are provided. Its own timer is turned off,
    // and each change it reports is written to the log line by line.
    if (services_.idleSources) {
        idleDetector_ = std::make_unique<IdleDetectorHost>(services_.idleSources());
        TmcDetectIdle& detector = idleDetector_->Detector();
        detector.SetOnChange([&log = services_.log](TmcDetectIdle& sender, IdleChangeSet changes) {
            for (const std::string& line : IdleChangeLogLines(sender, changes)) log.WriteLog(line);
        });
        detector.SetTimerEnabled(false);
        detector.SetMaxAppIdleTime(kIdleThresholdMs);
        detector.SetMaxSysIdleTime(kIdleThresholdMs);
    }
    setObjectName("frmMain");
    setWindowTitle("Ostrel 3.0");
    setAutoFillBackground(true);
    // Black background with green text for the form and for the children that inherit its palette.
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    black.setColor(QPalette::WindowText, QColor(0, 255, 0));
    setPalette(black);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layoutPanel_ = new QWidget(this);
    layoutPanel_->setObjectName("panMain");
    layout->addWidget(layoutPanel_, 1);

    // The mini-browser uses the web engine only when the lock page starts it anyway.
    const bool htmlLayout = services_.settings.Get()->LayoutMode != kLayoutModeSlf;
    // The layout mode is read once, here: the bar uses the web engine's browsers only for an HTML
    // layout with a browser factory, and text browsers otherwise. A later layout change does not
    // swap them.
    bar_ = new OstrelBar(this, htmlLayout && services_.page.browsers
                                   ? services_.page.browsers
                                   : TextLayoutBrowsers(services_.log));
    layout->addWidget(bar_);
    helpStrip_ = new HelpStrip(this);
    // actions_ and session_ do not exist yet; these handlers run only on the strip's signals,
    // after construction.
    connect(helpStrip_, &HelpStrip::goBack, this, [this] { actions_->HelpBack(); });
    connect(helpStrip_, &HelpStrip::contents, this, [this] { actions_->ShowHelpContents(); });
    // Leaving help reapplies the settings, which redraws the layout over the help page, and then
    // hides the strip.
    connect(helpStrip_, &HelpStrip::exitHelp, this, [this] {
        session_->OstrelSettingsApply();
        helpStrip_->hide();
    });

    renderer_ = std::make_unique<SlfRenderer>(layoutPanel_);
    connect(renderer_.get(), &SlfRenderer::okClicked, this, &LockForm::ExitOKClick);
    menu_ = std::make_unique<LockMenu>(*bar_->MenuButton(), services_.log, MenuItems());
    connect(bar_, &OstrelBar::menuClicked, this, [this] { menu_->Open(); });
    connect(bar_, &OstrelBar::minimizeClicked, this, &LockForm::MinimizeBar);
    // Options goes through the command queue rather than being called directly, so it runs from
    // the command timer.
    connect(bar_, &OstrelBar::optionsClicked, this, [this] { PostCommand("options"); });
    connect(bar_, &OstrelBar::networkClicked, this, [this] { actions_->NetworkClick(); });
    connect(bar_, &OstrelBar::consoleToggleClicked, this,
            [this] { actions_->ConsoleToggleClick(); });
    connect(bar_, &OstrelBar::helpClicked, this, [this] { actions_->HelpClick(); });
    connect(bar_, &OstrelBar::pageLinkClicked, this,
            [this](const QString& url) { Navigate(url.toStdString()); });
    connect(bar_, &OstrelBar::miniBrowserContextMenu, this, &LockForm::BrowserContextMenu);
    connect(renderer_.get(), &SlfRenderer::leaveMessageClicked, this, [this] {
        services_.log.DebugLog("LeaveMessage Request by BTN");
        messages_->Leave();
    });
    connect(renderer_.get(), &SlfRenderer::messageCountClicked, this, [this] {
        services_.log.DebugLog("MessageCountLabel - Clicked");
        ReadMessages();
    });
    connect(renderer_.get(), &SlfRenderer::messageCountDoubleClicked, this,
            [this] { services_.log.DebugLog("MessageCountLabel - Double Clicked"); });

    // The log writes to this mirror until the destructor detaches it, which happens before the
    // mirror is destroyed.
    consoleMirror_ = std::make_unique<ConsoleMirror>(bar_->Console());
    services_.log.SetLockConsole(consoleMirror_.get());

    nextCommandTimer_.setSingleShot(true);
    nextCommandTimer_.setInterval(kCommandDelayMs);
    connect(&nextCommandTimer_, &QTimer::timeout, this, &LockForm::RunNextCommand);
    menuTimer_.setSingleShot(true);
    menuTimer_.setInterval(kMenuDelayMs);
    connect(&menuTimer_, &QTimer::timeout, this, [this] {
        services_.log.DebugLog("doOstrelMenu");
        bar_->show();
        menu_->Open();
    });
    retryWaitTimer_.setInterval(kRetryWaitTickMs);
    connect(&retryWaitTimer_, &QTimer::timeout, this, &LockForm::ShowRetryWait);
    startupSaverTimer_.setSingleShot(true);
    connect(&startupSaverTimer_, &QTimer::timeout, this, &LockForm::RunStartupSaver);
    clockTimer_.setInterval(1000);
    connect(&clockTimer_, &QTimer::timeout, this, &LockForm::UpdateClocks);
    // The password box is looked up on each call, not once here.
    grabWarning_ = new ForeignGrabWarning(*this, [this] { return renderer_->PasswordBox(); });
    // The cover reports whether the keyboard is the lock's, and the warning follows it.
    cover_ = std::make_unique<LockCover>(*this, *lockdown_, services_.log, [this](bool held) {
        grabWarning_->SetKeyboardHeld(held);
    });

    // The agent lives on in the tray: closing the lock's last dialog must not end the process.
    QApplication::setQuitOnLastWindowClosed(false);
    // The keys ask session_->Ended() through a lambda because the session is created just below.
    keys_ = std::make_unique<LockKeys>(*this, *layoutPanel_, services_.settings, services_.log,
                                       services_.clock, [this] { return session_->Ended(); });
    connect(keys_.get(), &LockKeys::menuRequested, this, [this] { menuTimer_.start(); });
    connect(keys_.get(), &LockKeys::hideBarRequested, bar_, &QWidget::hide);
    connect(keys_.get(), &LockKeys::menuButtonReleased, this,
            [this] { bar_->MenuButton()->setDown(false); });
    connect(keys_.get(), &LockKeys::closeRequested, this, &QWidget::close);
    connect(keys_.get(), &LockKeys::shortcutPressed, this, &LockForm::RunShortcut);
    // The session receives this form as its screen, and the lockdown, which the cover uses too.
    session_ = std::make_unique<LockSession>(
        services_.log, services_.settings, services_.clock, services_.authenticator,
        services_.reporter, services_.guesses, *this, *lockdown_, services_.tray, start_);
    actions_ = std::make_unique<LockActions>(
        *this, *bar_, *helpStrip_, *session_, *lockdown_, plugins_, services_, start_.programFolder,
        [this] { FocusBox(); },
        [this](const std::string& url) {
            // htmlPage_ is created a few lines below; this lambda runs only when actions navigate.
            // The text goes through QUrl::fromUserInput, so a bare host name is accepted as an
            // address.
            return htmlPage_->Navigate(QUrl::fromUserInput(QString::fromStdString(url)));
        });
    messages_ = std::make_unique<LockMessages>(*this, *renderer_, *session_, services_);
    saver_ = std::make_unique<LockSaver>(*this, services_.launcher, services_.log,
                                         [this] { FocusBox(); });
    LockHtmlPage::Links pageLinks;
    pageLinks.postCommand = [this](const std::string& word) { PostCommand(word); };
    pageLinks.contextMenu = [this] { BrowserContextMenu(); };
    pageLinks.messageCount = [this] { return messages_->List().Count(); };
    htmlPage_ = std::make_unique<LockHtmlPage>(*layoutPanel_, *session_, plugins_, *renderer_,
                                               services_, start_.programFolder,
                                               start_.ownFilesFolder, std::move(pageLinks));
    keys_->SetPageWidgets([this](const QObject* object) { return htmlPage_->Contains(object); });
    statusTick_ = std::make_unique<LockStatusTick>(
        *bar_, services_,
        LockStatusTick::Links{[this] { return htmlPage_->CpuLoad(); },
                              [this] { actions_->Refresh(); },
                              [this](const std::string& text) { ConsoleAppend(text); },
                              [this] { return saver_->Running(); },
                              [this](const std::string& path) { return saver_->Run(path); },
                              [this] { return currentSaver_; }, [this] { FocusBox(); }});
    weatherMap_ = std::make_unique<LockWeatherMap>(
        *layoutPanel_, *htmlPage_, services_,
        LockWeatherMap::Links{[this] { actions_->Refresh(); }, [this] { FocusBox(); }});
    // A new note re-shows a visible HTML page, so the page can pick up the new message count.
    messages_->SetAdded([this] {
        if (htmlPage_->Showing()) htmlPage_->Show();
    });
}

LockForm::~LockForm() {
    // Detached first, so nothing written to the log during teardown reaches the mirror's widget.
    services_.log.SetLockConsole(nullptr);
    services_.log.DebugLog("frmMain.destroy");
}

void LockForm::Startup(std::function<void()> started) {
    started_ = std::move(started);
    session_->Startup();
}

void LockForm::StartupFinished() {
    // The callback is cleared before it runs, so a repeated or nested StartupFinished calls it
    // only once.
    if (started_) std::exchange(started_, nullptr)();
    // A word that waited for the end of start-up runs now.
    RunWaitingCommand();
}

void LockForm::RunWaitingCommand() {
    // Once the session has ended, queued words are left to lie.
    if (!session_->Ended()) nextCommandTimer_.start();
}

void LockForm::PostCommand(const std::string& word) {
    // The timer is started from the event loop after the current handler returns. Each start
    // restarts the 100 ms delay, and each timeout runs one word.
    session_->Commands().Post(word);
    QMetaObject::invokeMethod(
        this, [this] { nextCommandTimer_.start(); }, Qt::QueuedConnection);
}

void LockForm::RunNextCommand() {
    // An empty queue (or one whose next word must still wait) returns nothing, and nothing runs.
    const std::optional<std::string> word = session_->NextCommand();
    if (!word) return;
    services_.log.DebugLog("NextCommand: " + *word);
    DispatchCommand(*word, *this);
}

void LockForm::PrepareScreen(const TOstrelSettings& settings) {
    // A new screen starts from a blank browser history, no half-entered key gesture, empty status
    // labels and the settings' console and system-info panels.
    actions_->Reset();
    keys_->ResetGesture();
    bar_->ClearStatusLabels();
    bar_->ShowConsolePage(settings.DefaultToConsole);
    bar_->ShowSysInfoPanel(settings.ShowSysInfoPanel);
}

void LockForm::ShowNetworkState(bool suspended) {
    bar_->SetNetworkIndicator(suspended);
}

void LockForm::CoverScreens() {
    bar_->LayOut();
    cover_->Cover();
    // Lets the toolkit map and paint the cover before the session goes on.
    QApplication::processEvents();
}

void LockForm::CoverScreensAgain() {
    // The bar is laid out after covering here, so it fits the new set of monitors.
    cover_->ReleaseBlackouts();
    cover_->Cover();
    bar_->LayOut();
}

void LockForm::FillMenus() {
    // The catalog is made if missing and then read; a file that still cannot be read gives an
    // empty saver menu.
    EnsureSaverCatalog(services_.files, services_.folders, start_.ownFilesFolder);
    services_.log.DebugLog("ScreenSaversIntoMenu");
    const auto catalog = services_.files.ReadFile(start_.ownFilesFolder + kSaverCatalogFile);
    menu_->Fill(SaverMenuItems(catalog.value_or("")),
                LayoutMenuEntries(start_.programFolder, services_.files, services_.folders,
                                  services_.dialogs, services_.log));
}

void LockForm::PlaceWindows(const TOstrelSettings& settings) {
    bar_->LayOut();
    cover_->Raise();
    // A bar set to hide is either hidden outright or, when it should not hide on minimize,
    // collapsed to its small height.
    if (!settings.HideOstrelBar) return;
    if (settings.HideOstrelBarOnMinimize) {
        bar_->hide();
    } else {
        bar_->SetHeight(OstrelBar::kCollapsedHeight);
    }
}

void LockForm::ShowLockScreen(const std::string& menuCaption) {
    BringToForeground();
    menu_->SetTitle(menuCaption);
    clockTimer_.start();
    statusTick_->Start();
    // Lets the raise, the menu title and the first status tick show before returning.
    QApplication::processEvents();
}

void LockForm::ReadyBar(bool consoleShowing) {
    bar_->SetConsoleToggle(consoleShowing);
    bar_->MenuButton()->setEnabled(true);
}

void LockForm::ShowReady(const std::string& miniBrowserUrl) {
    bar_->OpenMiniBrowser(QString::fromStdString(miniBrowserUrl));
    SettleFocus();
}

void LockForm::Repaint() {
    update();
}

void LockForm::ShowLayout(const TOstrelSettings& settings) {
    services_.awayPresets.Load(settings.awayMessages);
    if (!bar_->SetColour(settings.color)) services_.log.DebugLog("exception ostrelbar color");
    if (!bar_->SetConsoleFont(settings.statusFont)) {
        services_.log.DebugLog("exception ostrelbar font");
    }

    // Three cases: an SLF layout is drawn by the renderer, an HTML layout by the page when a web
    // engine exists, and otherwise a plain credentials fallback is drawn.
    if (settings.LayoutMode == kLayoutModeSlf) {
        htmlFallback_ = false;
        htmlPage_->Hide();
        const SlfContext context{start_.programFolder, session_->AwayMessage()};
        LoadSLFLayout(settings.LayoutFile, context, *renderer_,
                      {services_.files, services_.dialogs, plugins_});
        // A layout loaded again (refresh, another layout) keeps counting the session's notes.
        if (!messages_->List().Empty()) messages_->ShowCount();
    } else if (htmlPage_->Available()) {
        htmlFallback_ = false;
        renderer_->HideAll();
        htmlPage_->Show();
    } else {
        // Without a web engine a web layout is drawn as plain credentials.
        htmlFallback_ = true;
        plugins_.UnloadPlugins();
        renderer_->HideAll();
        // Before the layout has sized the panel its rect is empty, so the form's rect is used. On
        // a 1920×1040 area: left = 830 and top = 480, the user box sits at y 444 and OK at (1000,
        // 520).
        const QRect area = layoutPanel_->rect().isEmpty() ? rect() : layoutPanel_->rect();
        const int width = 260;
        const int left = (area.width() - width) / 2;
        const int top = area.height() / 2 - 40;
        QLineEdit* user = renderer_->UserNameBox();
        QLineEdit* password = renderer_->PasswordBox();
        if (settings.multiUser) {
            user->setGeometry(left, top - 36, width, 28);
            user->setPlaceholderText("User name");
            user->show();
        }
        password->setGeometry(left, top, width, 28);
        password->setPlaceholderText("Password");
        password->show();
        // The OK button is found by object name; when the renderer has none, the fallback has no
        // button.
        if (auto* ok = layoutPanel_->findChild<QPushButton*>("btnExitOK")) {
            ok->setText("OK");
            ok->setGeometry(left + width - 90, top + 40, 90, 30);
            ok->show();
        }
    }
    // The keys are told whether the fallback boxes stand in for the HTML page.
    keys_->SetHtmlFallback(htmlFallback_);
    UpdateClocks();
    menu_->TickLayout(settings.LayoutFile);
    if (settings.loadSaverOnStartup) {
        // The delay is in seconds and negatives count as 0: 30 starts the saver after 30000 ms,
        // and -5 starts it at once. Turning the option off cancels a pending start.
        startupSaverTimer_.start(std::max(settings.startupSaverDelay, 0) * 1000);
    } else {
        startupSaverTimer_.stop();
    }
    // The keyboard is the lock's from the moment the cover stands: keys typed while start-up
    // goes on wait for a box, not for the end of start-up.
    renderer_->FocusCredentials();
}

void LockForm::Navigate(const std::string& url) {
    actions_->Navigate(url);
}

void LockForm::CollectAwayMessage() {
    // question_ marks the open picker so it can be withdrawn. The callback clears it before
    // telling the session, so a withdraw after the answer finds nothing to close.
    question_ = messages_->OpenAwayPicker(true, [this] {
        question_ = nullptr;
        session_->AwayMessageCollected();
    });
    // A word that waited for the question (an end, say) may run while it is open.
    RunWaitingCommand();
}

void LockForm::SetUpMasterPassword() {
    BringToForeground();
    auto* dialog = new FirstRunForm(services_.settings, services_.users, services_.dialogs, this);
    // Only a result of kModalAbort reaches the session as an abort; every other close counts as
    // done.
    connect(dialog, &QDialog::finished, this, [this](int result) {
        question_ = nullptr;
        session_->MasterPasswordSetUp(result == kModalAbort);
    });
    question_ = dialog;
    OpenModal(dialog);
    RunWaitingCommand();
}

void LockForm::WithdrawQuestion() {
    // Cleared before anything else. The finished signal is cut, so a withdrawn dialog never
    // reports an answer to the session. It is hidden now and deleted from the event loop.
    QDialog* question = question_;
    question_ = nullptr;
    if (question == nullptr) return;
    disconnect(question, &QDialog::finished, nullptr, nullptr);
    question->hide();
    question->deleteLater();
}

void LockForm::BringToForeground() {
    raise();
    activateWindow();
}

void LockForm::BrowserContextMenu() {
    services_.log.DebugLog("browserShowContextMenu:OK");
    keys_->PageContextMenu();
}

void LockForm::MinimizeBar() {
    // With hide-on-minimize the bar disappears entirely; otherwise minimize toggles it between
    // full and collapsed height.
    if (services_.settings.Get()->HideOstrelBarOnMinimize) {
        bar_->hide();
        return;
    }
    bar_->ToggleCollapsed();
}

void LockForm::FocusForm() {
    activateWindow();
}

void LockForm::ShowLockState(bool locked) {
    bar_->SetLockedGlyph(locked);
    // Each unlock starts the countdown that locks again.
    if (!locked) actions_->StartRelockCountdown();
}

void LockForm::ConsoleAppend(const std::string& text) {
    consoleMirror_->AppendToLastLine(text);
}

bool LockForm::HasPlugins() {
    return !plugins_.Loaded().empty();
}

void LockForm::StopPlugins() {
    plugins_.UnloadPlugins();
}

void LockForm::ReleaseScreens() {
    saver_->Stop();
    cover_->ReleaseBlackouts();
}

void LockForm::FreeIdleDetector() {
    idleDetector_.reset();
}

void LockForm::FreeLayout() {
    renderer_->FreeCreatedControls();
}

void LockForm::FocusBox() {
    activateWindow();
    // The HTML page focuses its user-name box when the layout is multi-user, and its password box
    // otherwise.
    if (htmlPage_->Showing()) {
        htmlPage_->FocusCredentials(services_.settings.Get()->multiUser);
        return;
    }
    renderer_->FocusCredentials();
}

void LockForm::SettleFocus() {
    activateWindow();
    if (htmlPage_->Showing()) return;  // the page focuses its form once loaded
    renderer_->KeepCredentialsFocus();
}

void LockForm::ExitOKClick() {
    QLineEdit* user = renderer_->UserNameBox();
    QLineEdit* password = renderer_->PasswordBox();
    // Ended credentials start the command timer, so the next queued word runs. Anything else shows
    // the retry wait and clears the password, and in multi-user mode the user name too, with focus
    // put back where typing starts.
    const ExitCheck check =
        session_->CheckExitCredentials(user->text().toStdString(), password->text().toStdString());
    if (check == ExitCheck::kEnded) {
        nextCommandTimer_.start();
        return;
    }
    ShowRetryWait();
    password->clear();
    if (services_.settings.Get()->multiUser) {
        user->clear();
        if (user->isVisible()) user->setFocus();
    } else {
        password->setFocus();
    }
}

void LockForm::UnlockExitClick() {
    // While the authorization prompt is open, further clicks return at once instead of stacking a
    // second prompt. An unlocked session shuts down without asking.
    if (unlockExitPromptOpen_) return;
    if (!session_->Locked()) {
        session_->Shutdown();
        return;
    }
    services_.log.WriteLog("Request to Unlock & Exit");
    unlockExitPromptOpen_ = true;
    const bool granted = services_.authorizer.Authorize("unlock && exit Ostrel", kPermissionUnlock);
    unlockExitPromptOpen_ = false;
    if (granted) {
        PostCommand("shutdown");
    } else {
        FocusBox();
    }
}

LockMenuItems LockForm::MenuItems() {
    LockMenuItems items;
    items.changeAwayMessage = [this] { ChangeAwayMessage(); };
    items.readMessages = [this] { ReadMessages(); };
    items.runSaver = [this](const std::string& path) { RunMenuSaver(path); };
    items.changeLayout = [this](const std::string& path) { actions_->ChangeLayout(path); };
    items.editLayoutCode = [this] { actions_->EditLayoutCode(); };
    items.monitorOff = [this] { actions_->MonitorOff(); };
    items.sleep = [this](AuthAction action) { actions_->Sleep(action); };
    items.options = [this] { actions_->Options(); };
    items.logs = [this] { Logs(); };
    items.manual = [this] { actions_->HelpClick(); };
    items.layoutGuide = [this] { actions_->ShowLayoutGuide(); };
    items.readme = [this] { actions_->ShowReadme(); };
    items.homepage = [this] { actions_->VisitHomepage(); };
    items.about = [this] { actions_->About(); };
    items.unlock = [this] { actions_->Unlock(); };
    items.lock = [this] { session_->LockAgain(); };
    items.unlockExit = [this] { UnlockExitClick(); };
    items.messageCount = [this] { return messages_->List().Count(); };
    items.locked = [this] { return session_->Locked(); };
    items.homepageSet = [this] { return !services_.settings.Get()->HomepageUrl.empty(); };
    return items;
}

void LockForm::RunStartupSaver() {
    // Not over a dialog of the lock's (the options, a password): the saver follows its closing.
    if (QApplication::activeModalWidget() != nullptr) {
        // Checks again every 500 ms until no modal dialog is open.
        startupSaverTimer_.start(kStartupSaverRetryMs);
        return;
    }
    EventLog& log = services_.log;
    log.DebugLog("SStimer:foreground:" + windowTitle().toStdString());
    // A saver that is already running, from the menu or elsewhere, is left alone.
    if (saver_->Running()) {
        log.DebugLog("SaverActive=true");
        log.DebugLog("[loadSaverTimer] Screensaver is running");
        return;
    }
    log.DebugLog("[loadSaverTimer] Screensaver not running (SSrun=false), running DefaultSaver");
    saver_->Run(services_.settings.Get()->defaultSaver);
}

void LockForm::RunMenuSaver(const std::string& path) {
    services_.log.DebugLog("screensaver: " + path);
    saver_->Run(path);
    // Recorded after the run, for the status tick's current-saver query.
    currentSaver_ = path;
}

void LockForm::UpdateClocks() {
    // The last value is the machine's uptime in whole seconds: 3,600,900 ms gives 3600.
    renderer_->UpdateClocks(services_.clock.Now(), session_->SessionSeconds(),
                            services_.clock.TickMs() / 1000);
}

void LockForm::ShowRetryWait() {
    // A positive wait shows its countdown and keeps the 250 ms timer going. Once the wait reaches
    // 0 the text is cleared and the timer stops itself.
    const std::int64_t waitMs = session_->RetryWaitMs();
    renderer_->ShowRetryWait(waitMs > 0 ? QString::fromStdString(RetryCountdownText(waitMs))
                                        : QString());
    if (waitMs > 0) {
        retryWaitTimer_.start();
    } else {
        retryWaitTimer_.stop();
    }
}

void LockForm::closeEvent(QCloseEvent* event) {
    // A close the session does not allow is ignored and treated as an unlock-and-exit request
    // instead.
    if (session_->CloseQuery()) {
        services_.log.DebugLog("About to free main form.");
        event->accept();
        return;
    }
    event->ignore();
    UnlockExitClick();
}

void LockForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the renderer's boxes (an SLF layout or the fallback) are re-focused here; the HTML page
    // focuses its own form once it has loaded.
    if (services_.settings.Get()->LayoutMode == kLayoutModeSlf || htmlFallback_) {
        renderer_->KeepCredentialsFocus();
    }
}

void LockForm::AddMessage(const std::string& from, const std::string& subject,
                          const std::string& body) {
    messages_->Add(from, subject, body);
}

void LockForm::ShowMessages() {
    // The session is told when the message view closes.
    messages_->Show([this] { session_->MessagesClosed(); });
}

}  // namespace ostrel
