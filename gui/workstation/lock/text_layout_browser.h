#pragma once

#include <QTextBrowser>

#include "core/common/event_log.h"
#include "gui/workstation/lock/browser_address_gate.h"
#include "gui/workstation/lock/layout_browser.h"

namespace ostrel {

// A browser without the web engine: rich text of local pages, for the Ostrel bar's mini-browser
// when the lock runs no web engine. Its links follow the hooks' rules; only local pages that the
// lock's address rule admits open here.
class TextLayoutBrowser : public LayoutBrowser {
public:
    TextLayoutBrowser(QWidget* parent, LayoutBrowserHooks hooks, EventLog& log);

    QWidget* Widget() override { return view_; }
    bool Navigate(const QUrl& url) override;
    QUrl Url() const override { return view_->source(); }
    void Style(const LayoutBrowserStyle&, bool) override {}
    void FocusCredentials(bool) override {}
    void PageHtml(std::function<void(const QString& html)> done) override;
    QString EngineVersion() const override { return {}; }

private:
    void FollowLink(const QUrl& link);

    LayoutBrowserHooks hooks_;
    BrowserAddressGate gate_;
    QTextBrowser* view_;
};

// The factory for browsers without the web engine; refusals go to the log.
LayoutBrowserFactory TextLayoutBrowsers(EventLog& log);

}  // namespace ostrel
