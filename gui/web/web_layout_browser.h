#pragma once

#include <QWebEnginePage>
#include <QWebEngineView>

#include "gui/workstation/lock/layout_browser.h"

class QWebEngineProfile;

namespace ostrel {

// The lock page as the browser engine sees it: navigations go through the lock form first, script
// errors stay silent, and web-server log-ins are answered from the credentials table.
class LockWebPage : public QWebEnginePage {
    Q_OBJECT
public:
    LockWebPage(QWebEngineProfile* profile, LayoutBrowserHooks& hooks, QObject* parent);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                  const QString&) override {}

private:
    // Hands the fields of the form sent to the address to the local-unlock hook.
    void AnswerLocalUnlock(const QUrl& address);

    LayoutBrowserHooks& hooks_;
    bool firstNavigation_ = true;  // the blank page the view starts with
};

// "browser": a web engine view with its own private profile and the lock's user agent.
class WebLayoutBrowser : public LayoutBrowser {
public:
    WebLayoutBrowser(QWidget* parent, LayoutBrowserHooks hooks);
    ~WebLayoutBrowser() override;

    QWidget* Widget() override { return view_; }
    void Navigate(const QUrl& url) override;
    QUrl Url() const override;
    void Style(const LayoutBrowserStyle& style, bool scrollVertically) override;
    void FocusCredentials(bool userName) override;
    void PageHtml(std::function<void(const QString& html)> done) override;
    QString EngineVersion() const override;

private:
    LayoutBrowserHooks hooks_;
    QWebEngineView* view_;
    QWebEngineProfile* profile_;
    LockWebPage* page_;
};

// The factory the agent hands its lock forms.
LayoutBrowserFactory WebLayoutBrowsers();

}  // namespace ostrel
