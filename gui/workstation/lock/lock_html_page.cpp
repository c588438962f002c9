/*
 * Keeps the lock screen's HTML layout in a browser widget over the form's layout panel, made on
 * first need from the page sources' factory. Show rewrites the layout file's tags into a copy,
 * records that copy as a session temporary file and opens it. The browser's hooks call back here:
 * an address naming a page command is posted to the form as a command word instead of loading, a
 * move to the layout re-swaps its tags while any other address unloads plugins, and a finished
 * load styles the view and focuses the credentials. Panel resizes keep the browser filling the
 * panel.
 */
#include "gui/workstation/lock/lock_html_page.h"

#include <QEvent>
#include <QWidget>

#include "core/workstation/lock/browser_address_rule.h"
#include "core/workstation/lock/html_commands.h"
#include "core/workstation/lock/html_page.h"
#include "gui/workstation/lock/process_cpu_load.h"

namespace ostrel {

namespace {

// Pages that scroll whatever the settings say: the help pages.
constexpr const char* kAlwaysScrolls = "htmlhelp";

// Local files compare by their file path and other addresses by their full text, so a file URL can
// match the layout path as stored in the settings.
std::string TargetText(const QUrl& target) {
    return (target.isLocalFile() ? target.toLocalFile() : target.toString()).toStdString();
}

}  // namespace

LockHtmlPage::LockHtmlPage(QWidget& panel, LockSession& session, PluginHost& plugins,
                           SlfSurface& surface, const LockFormServices& services,
                           std::string programFolder, std::string ownFilesFolder, Links links)
    : panel_(panel),
      session_(session),
      plugins_(plugins),
      surface_(surface),
      services_(services),
      programFolder_(std::move(programFolder)),
      ownFilesFolder_(std::move(ownFilesFolder)),
      links_(std::move(links)) {
    // The filter only follows resizes and returns false, so the panel still gets every event.
    panel.installEventFilter(this);
    // In SLF mode no browser exists until Show or Navigate needs one.
    if (services_.settings.Get()->LayoutMode != kLayoutModeSlf) MakeBrowser();
}

void LockHtmlPage::MakeBrowser() {
    // With no factory browser_ stays null: Showing and Navigate then report false, and the other
    // calls do nothing.
    if (browser_ || !services_.page.browsers) return;
    LayoutBrowserHooks hooks;
    hooks.beforeNavigate = [this](const QUrl& target) { return BeforeNavigate(target); };
    hooks.places = [this] {
        const std::string layoutFile = services_.settings.Get()->LayoutFile;
        return LockPagePlaces(layoutFile, HtmlCopyPath(layoutFile, programFolder_, ownFilesFolder_),
                              programFolder_);
    };
    hooks.navigating = [this](const QUrl& target) { Navigating(target); };
    // When the renderer ends, Show swaps the tags again and opens the fresh copy.
    hooks.rendererEnded = [this] { Show(); };
    hooks.contextMenu = [this] {
        if (links_.contextMenu) links_.contextMenu();
    };
    hooks.loaded = [this](const QUrl& url) { Loaded(url); };
    hooks.consoleLine = [this](const QString& line) {
        services_.log.ConsoleLog(line.toStdString());
    };
    // The hook is left unset when there is no in-process unlock path.
    if (services_.page.localUnlock) {
        hooks.localUnlock = [this](const QString& formText) {
            services_.page.localUnlock(formText.toStdString());
        };
    }
    browser_ = services_.page.browsers(&panel_, std::move(hooks));
    // The view starts hidden; only a successful Navigate shows and raises it.
    browser_->Widget()->hide();
}

LockHtmlPage::~LockHtmlPage() = default;

bool LockHtmlPage::eventFilter(QObject* watched, QEvent* event) {
    // Resizes before the browser exists are ignored; Navigate sizes the view when it first shows
    // it.
    if (event->type() == QEvent::Resize && browser_) {
        browser_->Widget()->setGeometry(static_cast<QWidget*>(watched)->rect());
    }
    return false;
}

void LockHtmlPage::Show() {
    MakeBrowser();
    if (const std::optional<std::string> copy = SwapLayout()) {
        Navigate(QUrl::fromLocalFile(QString::fromStdString(*copy)));
    }
}

void LockHtmlPage::Hide() {
    if (browser_) browser_->Widget()->hide();
}

bool LockHtmlPage::Showing() const {
    return browser_ && !browser_->Widget()->isHidden();
}

bool LockHtmlPage::Contains(const QObject* object) const {
    // True for the view itself and any widget nested inside it, for callers that ask whether an
    // object belongs to the page.
    if (!browser_ || !object->isWidgetType()) return false;
    const QWidget* view = browser_->Widget();
    const auto* widget = static_cast<const QWidget*>(object);
    return widget == view || view->isAncestorOf(widget);
}

bool LockHtmlPage::Navigate(const QUrl& address) {
    MakeBrowser();
    // On a refused navigation the view keeps whatever visibility it already had.
    if (!browser_ || !browser_->Navigate(address)) return false;
    QWidget* view = browser_->Widget();
    view->setGeometry(view->parentWidget()->rect());
    view->show();
    view->raise();
    return true;
}

void LockHtmlPage::FocusCredentials(bool multiUser) {
    if (Showing()) browser_->FocusCredentials(multiUser);
}

void LockHtmlPage::PageHtml(std::function<void(const QString& html)> done) {
    if (browser_) browser_->PageHtml(std::move(done));
}

// Without machine figures the load is reported as 0.
int LockHtmlPage::CpuLoad() {
    return services_.page.figures ? ProcessCpuLoad(*services_.page.figures) : 0;
}

bool LockHtmlPage::BeforeNavigate(const QUrl& target) {
    EventLog& log = services_.log;
    log.DebugLog("BeforeNavigateURL2");
    // A matched command cancels the load by returning false, and its word reaches the form through
    // postCommand.
    if (const std::optional<HtmlPageCommand> command =
            HtmlPageCommandOf(target.toString().toStdString())) {
        log.ConsoleLog(std::string(command->consoleLine));
        links_.postCommand(std::string(command->word));
        log.ConsoleLog(std::string(command->word));
        return false;
    }
    return true;
}

void LockHtmlPage::Navigating(const QUrl& target) {
    EventLog& log = services_.log;
    const std::string layoutFile = services_.settings.Get()->LayoutFile;
    log.DebugLog("layoutfile: " + layoutFile);
    // Going back to the layout rebuilds the copy so its values are current; leaving it unloads the
    // plugins. The busy cursor lasts until Loaded.
    if (IsLayout(target, layoutFile)) {
        log.DebugLog("match");
        log.DebugLog("browserBeforeNavigate2:SwapHTMLTags");
        SwapLayout();
    } else {
        plugins_.UnloadPlugins();
    }
    browser_->Widget()->setCursor(Qt::BusyCursor);
}

void LockHtmlPage::Loaded(const QUrl& url) {
    browser_->Widget()->unsetCursor();
    const auto settings = services_.settings.Get();
    // Help pages scroll whatever the settings say.
    const bool scrolls = url.toString().contains(kAlwaysScrolls);
    browser_->Style(
        {settings->noBrowserScrollBars, settings->noBrowserBorder, settings->noBrowserSelect},
        scrolls);
    // Only the layout gets the credentials focus; other pages keep their own.
    if (IsLayout(url, settings->LayoutFile)) {
        FocusCredentials(settings->multiUser);
    }
}

bool LockHtmlPage::IsLayout(const QUrl& target, const std::string& layoutFile) const {
    // The address counts as the layout when it matches either the layout file or its HTML copy.
    return AddressIsLayout(TargetText(target), layoutFile,
                           HtmlCopyPath(layoutFile, programFolder_, ownFilesFolder_));
}

std::optional<std::string> LockHtmlPage::SwapLayout() {
    const std::string layoutFile = services_.settings.Get()->LayoutFile;
    const HtmlPageServices page{services_.files, services_.dialogs, services_.log, plugins_,
                                surface_,        programFolder_,    ownFilesFolder_};
    // With no copy nothing is recorded, and Show then leaves the browser where it is.
    std::optional<std::string> copy = SwapHtmlTags(layoutFile, TagValues(layoutFile), page);
    if (copy) session_.AddTemporaryFile(*copy);
    return copy;
}

HtmlTagValues LockHtmlPage::TagValues(const std::string& pagePath) {
    const auto settings = services_.settings.Get();
    const LockPageSources& sources = services_.page;
    HtmlTagFacts facts;
    facts.now = services_.clock.Now();
    if (const SystemInfo* system = sources.system) {
        facts.computerName = system->HostName();
        facts.internalIp = system->ComputerAddress();
        // The host address and domain name reuse the internal address and workgroup.
        facts.hostIp = facts.internalIp;
        facts.userName = system->UserName();
        facts.workgroup = system->Workgroup();
        facts.domainName = facts.workgroup;
    }
    facts.awayMessage = session_.AwayMessage();
    facts.sessionSeconds = session_.SessionSeconds();
    // Integer division truncates: a tick of 125400 ms gives 125 seconds.
    facts.systemSeconds = services_.clock.TickMs() / 1000;
    facts.status = sources.statusWord ? sources.statusWord() : std::string();
    facts.idleSeconds = sources.systemIdleMs ? sources.systemIdleMs() / 1000 : 0;
    facts.masterIp = settings->MasterIP;
    // Launch tick 30000 ms and now 90000 ms give (90000 − 30000) / 1000 = 60 seconds; 0 without
    // the source.
    facts.lockedSeconds =
        sources.lockStartTick ? (services_.clock.TickMs() - sources.lockStartTick()) / 1000 : 0;
    facts.programFolder = programFolder_;
    facts.layoutFile = settings->LayoutFile;
    facts.pagePath = pagePath;
    if (const MachineFigures* figures = sources.figures) {
        facts.battery = figures->Battery();
        facts.osName = figures->OsName();
        facts.osVersion = figures->KernelRelease();
        facts.processorName = figures->ProcessorName();
        facts.processorMHz = figures->ProcessorMHz();
        facts.memory = figures->Memory();
    }
    facts.processorLoad = CpuLoad();
    // Empty until the browser has been made.
    facts.browserVersion = browser_ ? browser_->EngineVersion().toStdString() : std::string();
    facts.messageCount = links_.messageCount ? links_.messageCount() : 0;
    return HtmlTagValuesOf(facts);
}

}  // namespace ostrel
