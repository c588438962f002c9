#include "workstation/lock/lock_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/colour_text.h"
#include "common/first_run_form.h"
#include "common/font_text.h"
#include "common/modal_result.h"
#include "common/text_helpers.h"
#include "workstation/lock/blackout_form.h"
#include "workstation/lock/qt_font_colour.h"
#include "workstation/lock/slf_label.h"
#include "workstation/lock/slf_layout_menu.h"
#include "workstation/messages/away_message_picker.h"
#include "workstation/messages/leave_message_form.h"
#include "workstation/messages/message_reader.h"

namespace ostrel {

namespace {

constexpr int kCommandDelayMs = 100;
constexpr int kMenuDelayMs = 50;
constexpr int kRelockSeconds = 60;

}  // namespace

// Mirrors the daily log's console lines into the form's console from any thread.
class LockForm::ConsoleMirror : public ConsoleSink {
public:
    explicit ConsoleMirror(QPlainTextEdit* memo) : memo_(memo) {}
    void AppendLine(const std::string& line) override {
        QMetaObject::invokeMethod(
            memo_,
            [memo = memo_, text = QString::fromStdString(line)] { memo->appendPlainText(text); },
            Qt::QueuedConnection);
    }

private:
    QPointer<QPlainTextEdit> memo_;
};

LockForm::LockForm(LockFormServices services, SessionStart start)
    : QWidget(nullptr, LockWindowFlags()),
      services_(services),
      start_(std::move(start)),
      lockdown_(services.lockDesktops.CreateLockDesktop(services.log, services.files)),
      plugins_(services.launcher, services.log) {
    setObjectName("frmMain");
    setWindowTitle("Ostrel 3.0");
    setAutoFillBackground(true);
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

    bar_ = new OstrelBar(this);
    layout->addWidget(bar_);
    helpStrip_ = new HelpStrip(this);
    connect(helpStrip_, &HelpStrip::goBack, this, &LockForm::HelpBack);
    connect(helpStrip_, &HelpStrip::contents, this, [this] { Navigate(HelpIndexUrl()); });
    connect(helpStrip_, &HelpStrip::exitHelp, this, [this] {
        session_->OstrelSettingsApply();
        helpStrip_->hide();
    });

    renderer_ = std::make_unique<SlfRenderer>(layoutPanel_);
    connect(renderer_.get(), &SlfRenderer::okClicked, this, &LockForm::ExitOKClick);
    menu_ = std::make_unique<LockMenu>(*bar_->MenuButton(), services_.log, MenuItems());
    connect(bar_, &OstrelBar::menuClicked, this, [this] { menu_->Open(); });
    connect(bar_, &OstrelBar::minimizeClicked, this, &LockForm::MinimizeBar);
    connect(bar_, &OstrelBar::optionsClicked, this, [this] { PostCommand("options"); });
    connect(bar_, &OstrelBar::networkClicked, this, &LockForm::NetworkClick);
    connect(bar_, &OstrelBar::consoleToggleClicked, this, &LockForm::ConsoleToggleClick);
    connect(bar_, &OstrelBar::helpClicked, this, &LockForm::HelpClick);
    connect(bar_, &OstrelBar::pageLinkClicked, this,
            [this](const QString& url) { Navigate(url.toStdString()); });
    connect(renderer_.get(), &SlfRenderer::leaveMessageClicked, this, [this] {
        services_.log.DebugLog("LeaveMessage Request by BTN");
        LeaveAMessage();
    });
    connect(renderer_.get(), &SlfRenderer::messageCountClicked, this, [this] {
        services_.log.DebugLog("MessageCountLabel - Clicked");
        ReadMessages();
    });
    connect(renderer_.get(), &SlfRenderer::messageCountDoubleClicked, this,
            [this] { services_.log.DebugLog("MessageCountLabel - Double Clicked"); });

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
    clockTimer_.setInterval(1000);
    connect(&clockTimer_, &QTimer::timeout, this, &LockForm::UpdateClocks);
    cover_ = std::make_unique<LockCover>(*this, *lockdown_, services_.log);
    relockTimer_.setInterval(1000);
    connect(&relockTimer_, &QTimer::timeout, this, [this] {
        if (--lockCountdown_ > 0) {
            bar_->TimeToLock()->setText(QString("%1 seconds to lock").arg(lockCountdown_));
            return;
        }
        relockTimer_.stop();
        bar_->TimeToLock()->hide();
        session_->MarkLocked();
    });

    // The agent lives on in the tray: closing the lock's last dialog must not end the process.
    QApplication::setQuitOnLastWindowClosed(false);
    keys_ = std::make_unique<LockKeys>(*this, *layoutPanel_, services_.settings, services_.log,
                                       services_.clock, [this] { return session_->Ended(); });
    connect(keys_.get(), &LockKeys::menuRequested, this, [this] { menuTimer_.start(); });
    connect(keys_.get(), &LockKeys::hideBarRequested, bar_, &QWidget::hide);
    connect(keys_.get(), &LockKeys::menuButtonReleased, this,
            [this] { bar_->MenuButton()->setDown(false); });
    connect(keys_.get(), &LockKeys::closeRequested, this, &QWidget::close);
    connect(keys_.get(), &LockKeys::shortcutPressed, this, &LockForm::RunShortcut);
    session_ = std::make_unique<LockSession>(services_.log, services_.settings, services_.clock,
                                             services_.authenticator, services_.reporter, *this,
                                             *lockdown_, services_.tray, start_);
}

LockForm::~LockForm() {
    services_.log.SetLockConsole(nullptr);
    services_.log.DebugLog("frmMain.destroy");
}

void LockForm::Startup() {
    session_->Startup();
}

void LockForm::PostCommand(const std::string& word) {
    session_->Commands().Post(word);
    QMetaObject::invokeMethod(
        this, [this] { nextCommandTimer_.start(); }, Qt::QueuedConnection);
}

void LockForm::RunNextCommand() {
    const std::optional<std::string> word = session_->Commands().TakePending();
    if (!word) return;
    services_.log.DebugLog("NextCommand: " + *word);
    DispatchCommand(*word, *this);
}

void LockForm::PrepareScreen(const TOstrelSettings& settings) {
    lockCountdown_ = 0;
    browserHistory_ = {"about:blank"};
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
    QApplication::processEvents();
}

void LockForm::CoverScreensAgain() {
    cover_->ReleaseBlackouts();
    cover_->Cover();
    bar_->LayOut();
}

void LockForm::FillMenus() {
    menu_->Fill(LayoutMenuEntries(start_.programFolder, services_.files, services_.folders,
                                  services_.dialogs, services_.log));
}

void LockForm::PlaceWindows(const TOstrelSettings& settings) {
    bar_->LayOut();
    cover_->Raise();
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
    QApplication::processEvents();
}

void LockForm::ReadyBar(bool consoleShowing) {
    bar_->SetConsoleToggle(consoleShowing);
    bar_->MenuButton()->setEnabled(true);
}

void LockForm::ShowReady(const std::string& miniBrowserUrl) {
    bar_->OpenMiniBrowser(QString::fromStdString(miniBrowserUrl));
    FocusBox();
}

void LockForm::Repaint() {
    update();
}

void LockForm::ShowLayout(const TOstrelSettings& settings) {
    services_.awayPresets.Load(settings.awayMessages);
    QPalette barPalette = bar_->palette();
    if (const auto colour = ParseColourText(settings.color)) {
        if (const auto qcolour = ToQColor(*colour, barPalette)) {
            barPalette.setColor(QPalette::Window, *qcolour);
            bar_->setPalette(barPalette);
        }
    } else {
        services_.log.DebugLog("exception ostrelbar color");
    }
    QPlainTextEdit* console = bar_->Console();
    if (const auto font = ParseFontText(settings.statusFont)) {
        console->setFont(ToQFont(*font));
        QPalette memoPalette = console->palette();
        if (const auto qcolour = ToQColor(font->colour, memoPalette)) {
            memoPalette.setColor(QPalette::Text, *qcolour);
        }
        memoPalette.setColor(QPalette::Base, barPalette.color(QPalette::Window));
        console->setPalette(memoPalette);
    } else {
        services_.log.DebugLog("exception ostrelbar font");
    }

    if (settings.LayoutMode == kLayoutModeSlf) {
        htmlFallback_ = false;
        const SlfContext context{start_.programFolder, session_->AwayMessage()};
        LoadSLFLayout(settings.LayoutFile, context, *renderer_,
                      {services_.files, services_.dialogs, plugins_});
        // A layout loaded again (refresh, another layout) keeps counting the session's notes.
        if (!messages_.Empty()) ShowMessageCount();
    } else {
        // Web layouts are drawn as plain credentials until the embedded browser exists.
        htmlFallback_ = true;
        plugins_.UnloadPlugins();
        renderer_->HideAll();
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
        if (auto* ok = layoutPanel_->findChild<QPushButton*>("btnExitOK")) {
            ok->setText("OK");
            ok->setGeometry(left + width - 90, top + 40, 90, 30);
            ok->show();
        }
    }
    keys_->SetHtmlFallback(htmlFallback_);
    UpdateClocks();
    menu_->TickLayout(settings.LayoutFile);
}

void LockForm::Navigate(const std::string& url) {
    services_.log.DebugLog("navigating to url: " + url);
    browserHistory_.push_back(url);
}

void LockForm::HelpBack() {
    if (browserHistory_.size() > 1) browserHistory_.pop_back();
}

void LockForm::CollectAwayMessage() {
    RunAwayPicker(true);
}

void LockForm::RunAwayPicker(bool countdown) {
    const auto settings = services_.settings.Get();
    AwayMessagePicker picker(services_.awayPresets,
                             {session_->AwayMessage(), settings->DefaultAwayMessage,
                              settings->secsBeforeDefaultMsg, countdown},
                             this);
    picker.exec();
    services_.log.DebugLog("AwayMessage: " + picker.Chosen());
    session_->SetAwayMessage(picker.Chosen());
    renderer_->AwayMessageLabel()->SetCaption(QString::fromStdString(picker.Chosen()));
}

bool LockForm::SetUpMasterPassword() {
    BringToForeground();
    FirstRunForm dialog(services_.settings, services_.users, services_.dialogs, this);
    dialog.setWindowFlags(dialog.windowFlags() | Qt::WindowStaysOnTopHint |
                          Qt::X11BypassWindowManagerHint);
    return dialog.exec() == kModalAbort;
}

void LockForm::BringToForeground() {
    raise();
    activateWindow();
}

void LockForm::MinimizeBar() {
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
    if (locked) return;
    lockCountdown_ = kRelockSeconds;
    bar_->TimeToLock()->setText(QString("%1 seconds to lock").arg(lockCountdown_));
    bar_->TimeToLock()->show();
    relockTimer_.start();
}

void LockForm::ConsoleAppend(const std::string& text) {
    QMetaObject::invokeMethod(
        bar_->Console(),
        [memo = QPointer<QPlainTextEdit>(bar_->Console()), line = QString::fromStdString(text)] {
            if (memo == nullptr) return;
            QTextCursor cursor = memo->textCursor();
            cursor.movePosition(QTextCursor::End);
            cursor.insertText(line);
        },
        Qt::QueuedConnection);
}

bool LockForm::HasPlugins() {
    return !plugins_.Loaded().empty();
}

void LockForm::StopPlugins() {
    plugins_.UnloadPlugins();
}

void LockForm::ReleaseScreens() {
    cover_->ReleaseBlackouts();
}

void LockForm::FreeLayout() {
    renderer_->FreeCreatedControls();
}

void LockForm::FocusBox() {
    activateWindow();
    renderer_->FocusCredentials();
}

void LockForm::ExitOKClick() {
    QLineEdit* user = renderer_->UserNameBox();
    QLineEdit* password = renderer_->PasswordBox();
    const bool ended =
        session_->CheckExitCredentials(user->text().toStdString(), password->text().toStdString());
    if (ended) {
        nextCommandTimer_.start();
        return;
    }
    password->clear();
    if (services_.settings.Get()->multiUser) {
        user->clear();
        if (user->isVisible()) user->setFocus();
    } else {
        password->setFocus();
    }
}

void LockForm::UnlockExitClick() {
    if (unlockExitAsking_) return;  // one permission dialog at a time
    if (!session_->Locked()) {
        session_->Shutdown();
        return;
    }
    services_.log.WriteLog("Request to Unlock & Exit");
    unlockExitAsking_ = true;
    const bool granted = services_.authorizer.Authorize("unlock && exit Ostrel", kPermissionUnlock);
    unlockExitAsking_ = false;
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
    items.changeLayout = [this](const std::string& path) { ChangeLayout(path); };
    items.editLayoutCode = [this] { EditLayoutCode(); };
    items.monitorOff = [this] { MonitorOff(); };
    items.sleep = [this](AuthAction action) { Sleep(action); };
    items.options = [this] { Options(); };
    items.unlock = [this] {
        if (services_.authorizer.Authorize("unlock Ostrel", kPermissionAdmin)) {
            session_->MarkUnlocked();
        }
    };
    items.lock = [this] { LockNow(); };
    items.unlockExit = [this] { UnlockExitClick(); };
    items.messageCount = [this] { return messages_.Count(); };
    items.locked = [this] { return session_->Locked(); };
    return items;
}

void LockForm::ChangeLayout(const std::string& path) {
    if (session_->Locked() && !services_.authorizer.Authorize("change layouts", kPermissionAdmin)) {
        return;
    }
    services_.log.DebugLog("layout:" + path);
    if (const std::optional<int> mode = LayoutModeOf(path)) {
        services_.settings.Modify([&](TOstrelSettings& s) {
            s.LayoutMode = *mode;
            s.LayoutFile = path;
        });
    }
    if (services_.settings.Get()->LayoutMode == kLayoutModeHtml) plugins_.UnloadPlugins();
    services_.settings.SaveLive();
    session_->OstrelSettingsApply();
}

void LockForm::UpdateClocks() {
    renderer_->UpdateClocks(services_.clock.Now(), session_->SessionSeconds(),
                            services_.clock.TickMs() / 1000);
}

void LockForm::closeEvent(QCloseEvent* event) {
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
    if (services_.settings.Get()->LayoutMode == kLayoutModeSlf || htmlFallback_) {
        renderer_->FocusCredentials();
    }
}

void LockForm::AddMessage(const std::string& from, const std::string& subject,
                          const std::string& body) {
    messages_.Add({services_.clock.Now(), from, subject, body});
    ShowMessageCount();
}

void LockForm::ShowMessageCount() {
    SlfLabel* label = renderer_->MessageCountLabel();
    label->SetCaption(QString::fromStdString(MessageCountText(messages_.Count())));
    services_.log.DebugLog("lblMessageCount: " + label->text().toStdString());
}

bool LockForm::LeaveAMessage() {
    services_.log.DebugLog("LeaveAMessage");
    LeaveMessageForm dialog(*services_.settings.Get(), services_.dialogs, this);
    if (dialog.exec() != QDialog::Accepted) return false;
    const NoteEntry note = dialog.Note();
    AddMessage(note.from, note.subject, note.message);
    services_.log.WriteLog("Note left by: " + messages_.At(messages_.Count() - 1).From);
    return true;
}

void LockForm::ShowMessages() {
    MessageReader reader(messages_, this);
    services_.log.DebugLog("frmMessages: Message " + std::to_string(reader.Selected() + 1) +
                           " of " + std::to_string(messages_.Count()));
    reader.exec();
}

void LockForm::LeaveMessage() {
    LeaveAMessage();
}

void LockForm::RemoteMessage() {
    const std::optional<RemoteMessageTexts> message = services_.pendingMessage.Take();
    if (!message) return;
    AddMessage(message->From, message->Subject, RemoteMessageBody(*message));
    services_.log.ConsoleLog("You received a message from remote address.");
}
void LockForm::Options() {
    services_.log.DebugLog(std::to_string(services_.clock.TickMs()) + "Options1click");
    if (services_.authorizer.AuthorizeOrReport(AuthAction::kChangeOptions, kTrayOptionsRefused)) {
        services_.log.DebugLog("creating options form: no options dialog yet");
    }
    FocusBox();
}

void LockForm::ReadMessages() {
    if (session_->Locked() && !services_.authorizer.Authorize(AuthAction::kReadMessages)) return;
    if (!HasMessages()) {
        services_.dialogs.ShowMessageBox(
            {"You have no messages.", "Ostrel", MessageIcon::kWarning, MessageButtons::kOk, true});
        return;
    }
    ShowMessages();
}

void LockForm::ChangeAwayMessage() {
    if (!services_.authorizer.Authorize(AuthAction::kChangeAwayMessage)) return;
    RunAwayPicker(false);
    services_.log.DebugLog("Refresh Layout");
    Refresh();
}
void LockForm::Logs() {
    services_.log.DebugLog("logs: no log viewer yet");
}

void LockForm::RunShortcut(LockShortcut shortcut) {
    switch (shortcut) {
        case LockShortcut::kHelp:
            services_.log.ConsoleLog("Help system");
            services_.log.DebugLog("help: no help viewer yet");
            break;
        case LockShortcut::kOptions:
            Options();
            break;
        case LockShortcut::kDeployOptions:
            DeployOptions();
            break;
        case LockShortcut::kRefresh:
            Refresh();
            break;
        case LockShortcut::kModifyLayout:
            EditLayoutCode();
            break;
        case LockShortcut::kLayoutTitle:
            LayoutTitleLine();
            break;
        case LockShortcut::kMonitorOff:
            MonitorOff();
            break;
        case LockShortcut::kStandby:
            Sleep(AuthAction::kStandby);
            break;
        case LockShortcut::kGoToUrl:
            GoToUrl();
            break;
        case LockShortcut::kChangeAwayMessage:
            ChangeAwayMessage();
            break;
        case LockShortcut::kShowUrl:
            ShowUrl();
            break;
        case LockShortcut::kNone:
            break;
    }
}

void LockForm::DeployOptions() {
    services_.log.DebugLog(std::to_string(services_.clock.TickMs()) + "deployoptions1click");
    if (services_.authorizer.AuthorizeOrReport(AuthAction::kChangeOptions, kTrayOptionsRefused)) {
        services_.log.DebugLog("deployoptions: no deployment step yet");
    }
    FocusBox();
}

void LockForm::Refresh() {
    services_.log.DebugLog("F5 Refresh");
    if (isVisible()) session_->OstrelSettingsApply();
}

void LockForm::EditLayoutCode() {
    services_.log.DebugLog(":editlayoutCode (f11)");
    if (services_.authorizer.Authorize(AuthAction::kEditLayoutCode)) {
        services_.log.ConsoleLog("Modify this layout (F11)");
        services_.log.DebugLog("modify layout: no layout code editor yet");
    }
    FocusBox();
}

void LockForm::LayoutTitleLine() {
    const auto settings = services_.settings.Get();
    services_.log.ConsoleLog("Current Layout's title is " +
                             LayoutTitle(services_.files, settings->LayoutFile) + " " +
                             (settings->LayoutMode == kLayoutModeSlf ? "(SLF)" : "(HTML)"));
}

void LockForm::MonitorOff() {
    bar_->MenuButton()->setDown(false);
    services_.log.WriteLog("Monitor turned off");
    services_.power.MonitorOff();
}

void LockForm::Sleep(AuthAction action) {
    bar_->MenuButton()->setDown(false);
    if (!services_.authorizer.Authorize(action)) return;
    LockNow();
    if (action == AuthAction::kHibernate) {
        services_.log.WriteLog("System going into Hibernate");
        services_.power.Hibernate();
    } else {
        services_.log.WriteLog("System going into Stand By");
        services_.power.Suspend();
    }
}

void LockForm::GoToUrl() {
    if (const auto url = AskText("Enter URL to go to", QString())) Navigate(url->toStdString());
}

void LockForm::ShowUrl() {
    const std::string current = browserHistory_.empty() ? std::string() : browserHistory_.back();
    AskText("Current URL is:", QString::fromStdString(current));
}

std::optional<QString> LockForm::AskText(const QString& prompt, const QString& text) {
    QInputDialog box(this);
    box.setWindowFlags(box.windowFlags() | Qt::WindowStaysOnTopHint);
    box.setWindowTitle("Ostrel");
    box.setLabelText(prompt);
    box.setTextValue(text);
    if (box.exec() != QDialog::Accepted) return std::nullopt;
    return box.textValue();
}

void LockForm::LockNow() {
    relockTimer_.stop();
    bar_->TimeToLock()->hide();
    session_->MarkLocked();
}

void LockForm::NetworkClick() {
    const bool suspended = session_->NetworkSuspended();
    if (!services_.authorizer.Authorize(suspended ? AuthAction::kResumeNetwork
                                                  : AuthAction::kSuspendNetwork)) {
        return;
    }
    session_->SetNetworkAccess(suspended);
}

void LockForm::ConsoleToggleClick() {
    if (!services_.authorizer.AuthorizeOrReport(AuthAction::kChangeConsoleMode,
                                                kConsoleModeRefused)) {
        return;
    }
    const bool console = !bar_->ConsoleShowing();
    bar_->ShowConsolePage(console);
    bar_->SetConsoleToggle(console);
}

void LockForm::HelpClick() {
    if (!services_.authorizer.AuthorizeOrReport(AuthAction::kViewHelpFile, kHelpFileRefused)) {
        return;
    }
    Navigate(HelpIndexUrl());
    helpStrip_->ShowAt(geometry(), bar_->height());
}

std::string LockForm::HelpIndexUrl() const {
    return FileUrl(start_.programFolder + "htmlhelp/index.html");
}

void LockForm::Focus() {
    services_.log.ConsoleLog("setfocus");
    BringToForeground();
    FocusBox();
}

void LockForm::Shutdown() {
    session_->Shutdown();
}

void LockForm::Terminate() {
    session_->SetTerminateAfterShutdown();
    session_->Shutdown();
}

void LockForm::BadPassword() {
    // Reported before the box, which waits for someone at the screen.
    services_.reporter.Report("Incorrect username/password entered for user: " +
                              services_.lastRemoteUser.Get());
    services_.dialogs.ShowMessageBox({"Incorrect username/password. ", "Ostrel",
                                      MessageIcon::kError, MessageButtons::kOk, true});
}

}  // namespace ostrel
