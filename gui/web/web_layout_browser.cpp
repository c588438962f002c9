#include "gui/web/web_layout_browser.h"

#include <QAuthenticator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <QWebEngineDownloadRequest>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <string>
#include <utility>

#include "core/common/passwords.h"
#include "core/workstation/lock/html_commands.h"

namespace ostrel {

namespace {

constexpr const char* kUserAgent =
    "Mozilla/5.0 (Windows; U; Windows NT 6.0; en-US; rv:1.9.0.3) Gecko/2008092417 Firefox/3.0.3";

const QUrl kBlankPage("about:blank");

// After a renderer ended, the page is shown again this much later (a page that ends its
// renderer at once is then shown at most once a second).
constexpr int kRendererRestartMs = 1000;

// Caps the page's credential boxes as the lock's own boxes are capped, so that a flood of keys
// costs the page little.
constexpr const char* kCapCredentials = R"((function(cap) {
  for (const box of document.querySelectorAll(
           'input[type=password], input[name=s_username], input[name=s_password]')) {
    if (box.maxLength < 0 || box.maxLength > cap) box.maxLength = cap;
  }
})(%1))";

std::string RendererEndedLine(QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
    const char* how = status == QWebEnginePage::KilledTerminationStatus    ? "was killed"
                      : status == QWebEnginePage::CrashedTerminationStatus ? "crashed"
                                                                           : "ended abnormally";
    return std::string("Lock screen browser's renderer ") + how + " (exit code " +
           std::to_string(exitCode) + "), page shown again";
}

QString Flag(bool on) {
    return on ? "true" : "false";
}

}  // namespace

void BrowserRequestGate::interceptRequest(QWebEngineUrlRequestInfo& info) {
    const QWebEngineUrlRequestInfo::ResourceType type = info.resourceType();
    const bool admitted =
        type == QWebEngineUrlRequestInfo::ResourceTypeMainFrame ||
                type == QWebEngineUrlRequestInfo::ResourceTypeSubFrame
            ? gate_.Admits(info.requestUrl())
            : gate_.AdmitsFetch(info.firstPartyUrl(), info.requestUrl(),
                                type == QWebEngineUrlRequestInfo::ResourceTypeImage
                                    ? PageFetch::kImage
                                    : PageFetch::kOther);
    if (!admitted) info.block(true);
}

LockWebPage::LockWebPage(QWebEngineProfile* profile, LayoutBrowserHooks& hooks,
                         const BrowserAddressGate& gate, QObject* parent)
    : QWebEnginePage(profile, parent), hooks_(hooks), gate_(gate) {
    connect(this, &QWebEnginePage::authenticationRequired, this,
            [](const QUrl& address, QAuthenticator* authenticator) {
                const BrowserCredentials credentials =
                    CredentialsFor(address.toString().toStdString());
                authenticator->setUser(QString::fromStdString(credentials.user));
                authenticator->setPassword(QString::fromStdString(credentials.password));
            });
    // A new window's address opens in place, if at all.
    connect(this, &QWebEnginePage::newWindowRequested, this,
            [this](QWebEngineNewWindowRequest& request) {
                if (gate_.Admits(request.requestedUrl())) load(request.requestedUrl());
            });
    connect(this, &QWebEnginePage::fileSystemAccessRequested, this,
            [this](QWebEngineFileSystemAccessRequest request) {
                gate_.RefuseFileChooser(url());
                request.reject();
            });
}

bool LockWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    if (std::exchange(firstNavigation_, false) && url == kBlankPage) return true;
    if (isMainFrame && type == NavigationTypeFormSubmitted && hooks_.localUnlock &&
        GoesToLocalUnlock(url.toString(QUrl::FullyEncoded).toStdString())) {
        AnswerLocalUnlock(url);
        return false;
    }
    if (isMainFrame && hooks_.beforeNavigate && !hooks_.beforeNavigate(url)) return false;
    if (!gate_.Admits(url)) return false;
    if (isMainFrame && hooks_.navigating) hooks_.navigating(url);
    return true;
}

QStringList LockWebPage::chooseFiles(FileSelectionMode, const QStringList&, const QStringList&) {
    gate_.RefuseFileChooser(url());
    return {};
}

void LockWebPage::AnswerLocalUnlock(const QUrl& address) {
    // A GET form's fields are the address's query; a POST form's are read from the page.
    if (address.hasQuery()) {
        hooks_.localUnlock(address.query(QUrl::FullyEncoded));
        return;
    }
    const QString action =
        QString::fromUtf8(QJsonDocument(QJsonArray{address.toString(QUrl::FullyEncoded)})
                              .toJson(QJsonDocument::Compact));
    runJavaScript(QString(R"((function(action) {
  for (const form of document.forms) {
    if (form.action === action) return new URLSearchParams(new FormData(form)).toString();
  }
  return '';
})(%1[0]))")
                      .arg(action),
                  [this](const QVariant& fields) { hooks_.localUnlock(fields.toString()); });
}

WebLayoutBrowser::WebLayoutBrowser(QWidget* parent, LayoutBrowserHooks hooks, EventLog& log)
    : hooks_(std::move(hooks)), log_(log), gate_(log, hooks_), view_(new QWebEngineView(parent)) {
    view_->setObjectName("browser");
    profile_ = new QWebEngineProfile(view_);  // private: nothing of the page is kept on disk
    profile_->setHttpUserAgent(kUserAgent);
    profile_->setUrlRequestInterceptor(new BrowserRequestGate(gate_, profile_));
    QObject::connect(profile_, &QWebEngineProfile::downloadRequested, view_,
                     [this](QWebEngineDownloadRequest* download) {
                         gate_.Refuse(download->url());
                         download->cancel();
                     });
    QWebEngineScript cap;
    cap.setName("ostrelCredentialCap");
    cap.setInjectionPoint(QWebEngineScript::DocumentReady);
    cap.setWorldId(QWebEngineScript::ApplicationWorld);
    cap.setRunsOnSubFrames(true);
    cap.setSourceCode(QString(kCapCredentials).arg(kMaxCredentialLength));
    profile_->scripts()->insert(cap);
    page_ = new LockWebPage(profile_, hooks_, gate_, view_);
    QWebEngineSettings* settings = page_->settings();
    settings->setAttribute(QWebEngineSettings::ShowScrollBars, true);
    // A page shown from a file loads images from the web (a layout's weather map: the engine
    // refuses them all without this); its other requests to the web are the gate's to refuse.
    // No script of it reads other files.
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    view_->setPage(page_);
    // The view's drawing surface is made now, before its form is first shown: made later, it
    // would give the form another native window under the lock's guard.
    page_->setUrl(kBlankPage);
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(view_, &QWidget::customContextMenuRequested, view_, [this] {
        if (hooks_.contextMenu) hooks_.contextMenu();
    });
    QObject::connect(page_, &QWebEnginePage::loadFinished, view_, [this] {
        if (hooks_.loaded && page_->url() != kBlankPage) hooks_.loaded(page_->url());
    });
    QObject::connect(page_, &QWebEnginePage::renderProcessTerminated, view_,
                     [this](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
                         RendererEnded(status, exitCode);
                     });
}

WebLayoutBrowser::~WebLayoutBrowser() {
    // The page goes before its profile.
    delete page_;
}

bool WebLayoutBrowser::Navigate(const QUrl& url) {
    // The engine's own debug addresses act when asked for, before any navigation is
    // reported: the gate sees every address first.
    if (!gate_.Admits(url)) return false;
    view_->load(url);
    return true;
}

void WebLayoutBrowser::RendererEnded(QWebEnginePage::RenderProcessTerminationStatus status,
                                     int exitCode) {
    if (status == QWebEnginePage::NormalTerminationStatus) return;
    log_.WriteLog(RendererEndedLine(status, exitCode));
    // Shown again once the engine has let go of the ended renderer.
    QTimer::singleShot(kRendererRestartMs, view_, [this] {
        if (hooks_.rendererEnded) {
            hooks_.rendererEnded();
        } else {
            page_->triggerAction(QWebEnginePage::Reload);
        }
    });
}

QUrl WebLayoutBrowser::Url() const {
    return page_->url();
}

void WebLayoutBrowser::Style(const LayoutBrowserStyle& style, bool scrollVertically) {
    page_->settings()->setAttribute(QWebEngineSettings::ShowScrollBars,
                                    !style.noScrollBars || scrollVertically);
    const QString script = QString(R"((function() {
  try {
    var body = document.body;
    body.style.overflowX = 'hidden';
    body.style.overflowY = %1 ? 'auto' : 'hidden';
    if (%2) body.style.borderStyle = 'none';
    if (%3 && !document.getElementById('ostrelNoSelect')) {
      var css = document.createElement('style');
      css.id = 'ostrelNoSelect';
      css.textContent = '* { user-select: none; }';
      document.head.appendChild(css);
    }
    return '';
  } catch (e) { return String(e); }
})())")
                               .arg(Flag(!style.noScrollBars || scrollVertically),
                                    Flag(style.noBorder), Flag(style.noSelect));
    page_->runJavaScript(script, [this](const QVariant& error) {
        if (!error.toString().isEmpty() && hooks_.consoleLine) hooks_.consoleLine(error.toString());
    });
}

void WebLayoutBrowser::FocusCredentials(bool userName) {
    view_->setFocus();
    page_->runJavaScript(
        QString("(function() { var f = document.forms['f']; if (f && f.%1) f.%1.focus(); })()")
            .arg(userName ? "s_username" : "s_password"));
}

void WebLayoutBrowser::PageHtml(std::function<void(const QString& html)> done) {
    page_->toHtml(std::move(done));
}

QString WebLayoutBrowser::EngineVersion() const {
    return qWebEngineChromiumVersion();
}

LayoutBrowserFactory WebLayoutBrowsers(EventLog& log) {
    return [&log](QWidget* parent, LayoutBrowserHooks hooks) -> std::unique_ptr<LayoutBrowser> {
        return std::make_unique<WebLayoutBrowser>(parent, std::move(hooks), log);
    };
}

}  // namespace ostrel
