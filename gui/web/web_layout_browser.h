#pragma once

#include <QWebEnginePage>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include "core/common/event_log.h"
#include "gui/workstation/lock/browser_address_gate.h"
#include "gui/workstation/lock/layout_browser.h"

class QWebEngineProfile;

namespace ostrel {

// Every request of the browser's pages (subresources, frames, redirects) through the gate.
class BrowserRequestGate : public QWebEngineUrlRequestInterceptor {
public:
    BrowserRequestGate(const BrowserAddressGate& gate, QObject* parent)
        : QWebEngineUrlRequestInterceptor(parent), gate_(gate) {}

    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

private:
    const BrowserAddressGate& gate_;
};

// The lock page as the browser engine sees it: navigations go through the lock form and the
// gate first, new windows open in place when admitted, file choosers never open, script errors
// stay silent, and web-server log-ins are answered from the credentials table.
class LockWebPage : public QWebEnginePage {
    Q_OBJECT
public:
    LockWebPage(QWebEngineProfile* profile, LayoutBrowserHooks& hooks,
                const BrowserAddressGate& gate, QObject* parent);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
    QStringList chooseFiles(FileSelectionMode, const QStringList&, const QStringList&) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                  const QString&) override {}

private:
    // Hands the fields of the form sent to the address to the local-unlock hook.
    void AnswerLocalUnlock(const QUrl& address);

    LayoutBrowserHooks& hooks_;
    const BrowserAddressGate& gate_;
    bool firstNavigation_ = true;  // the blank page the view starts with
};

// "browser": a web engine view with its own private profile and the lock's user agent, showing
// only what the gate admits.
class WebLayoutBrowser : public LayoutBrowser {
public:
    WebLayoutBrowser(QWidget* parent, LayoutBrowserHooks hooks, EventLog& log);
    ~WebLayoutBrowser() override;

    QWidget* Widget() override { return view_; }
    bool Navigate(const QUrl& url) override;
    QUrl Url() const override;
    void Style(const LayoutBrowserStyle& style, bool scrollVertically) override;
    void FocusCredentials(bool userName) override;
    void PageHtml(std::function<void(const QString& html)> done) override;
    QString EngineVersion() const override;

private:
    void RendererEnded(QWebEnginePage::RenderProcessTerminationStatus status, int exitCode);

    LayoutBrowserHooks hooks_;
    EventLog& log_;
    BrowserAddressGate gate_;
    QWebEngineView* view_;
    QWebEngineProfile* profile_;
    LockWebPage* page_;
};

// The factory the agent hands its lock forms; refusals and renderer ends go to the log.
LayoutBrowserFactory WebLayoutBrowsers(EventLog& log);

}  // namespace ostrel
