#include "gui/web/web_layout_browser.h"

#include <QAuthenticator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <utility>

#include "core/workstation/lock/html_commands.h"

namespace ostrel {

namespace {

constexpr const char* kUserAgent =
    "Mozilla/5.0 (Windows; U; Windows NT 6.0; en-US; rv:1.9.0.3) Gecko/2008092417 Firefox/3.0.3";

const QUrl kBlankPage("about:blank");

QString Flag(bool on) {
    return on ? "true" : "false";
}

}  // namespace

LockWebPage::LockWebPage(QWebEngineProfile* profile, LayoutBrowserHooks& hooks, QObject* parent)
    : QWebEnginePage(profile, parent), hooks_(hooks) {
    connect(this, &QWebEnginePage::authenticationRequired, this,
            [](const QUrl& address, QAuthenticator* authenticator) {
                const BrowserCredentials credentials =
                    CredentialsFor(address.toString().toStdString());
                authenticator->setUser(QString::fromStdString(credentials.user));
                authenticator->setPassword(QString::fromStdString(credentials.password));
            });
}

bool LockWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type,
                                          bool isMainFrame) {
    if (std::exchange(firstNavigation_, false) && url == kBlankPage) return true;
    if (isMainFrame && type == NavigationTypeFormSubmitted && hooks_.localUnlock &&
        GoesToLocalUnlock(url.toString(QUrl::FullyEncoded).toStdString())) {
        AnswerLocalUnlock(url);
        return false;
    }
    return !isMainFrame || !hooks_.beforeNavigate || hooks_.beforeNavigate(url);
}

void LockWebPage::AnswerLocalUnlock(const QUrl& address) {
    // A GET form's fields are the address's query; a POST form's are read from the page.
    if (address.hasQuery()) {
        hooks_.localUnlock(address.query(QUrl::FullyEncoded));
        return;
    }
    const QString action = QString::fromUtf8(
        QJsonDocument(QJsonArray{address.toString(QUrl::FullyEncoded)}).toJson(QJsonDocument::Compact));
    runJavaScript(QString(R"((function(action) {
  for (const form of document.forms) {
    if (form.action === action) return new URLSearchParams(new FormData(form)).toString();
  }
  return '';
})(%1[0]))")
                      .arg(action),
                  [this](const QVariant& fields) { hooks_.localUnlock(fields.toString()); });
}

WebLayoutBrowser::WebLayoutBrowser(QWidget* parent, LayoutBrowserHooks hooks)
    : hooks_(std::move(hooks)), view_(new QWebEngineView(parent)) {
    view_->setObjectName("browser");
    profile_ = new QWebEngineProfile(view_);  // private: nothing of the page is kept on disk
    profile_->setHttpUserAgent(kUserAgent);
    page_ = new LockWebPage(profile_, hooks_, view_);
    page_->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, true);
    // Lock pages are local files whose form goes to the workstation's own port: they are trusted.
    page_->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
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
}

WebLayoutBrowser::~WebLayoutBrowser() {
    // The page goes before its profile.
    delete page_;
}

void WebLayoutBrowser::Navigate(const QUrl& url) {
    view_->load(url);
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

LayoutBrowserFactory WebLayoutBrowsers() {
    return [](QWidget* parent, LayoutBrowserHooks hooks) -> std::unique_ptr<LayoutBrowser> {
        return std::make_unique<WebLayoutBrowser>(parent, std::move(hooks));
    };
}

}  // namespace ostrel
