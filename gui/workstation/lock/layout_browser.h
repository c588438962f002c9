#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

#include "core/workstation/lock/browser_address_rule.h"

class QWidget;

namespace ostrel {

// What the lock form hears from the browser that shows an HTML layout.
struct LayoutBrowserHooks {
    // Before the browser follows an address (a link, a form, a reload): false cancels it (the
    // owner took it: a command link, a page for another browser).
    std::function<bool(const QUrl& target)> beforeNavigate;
    // The local files the browser may show besides web pages (BrowserMayShow): any other address
    // it is sent to, follows, opens or fetches is refused with a log line. Not given: none.
    std::function<BrowserPlaces()> places;
    // The browser follows an address that beforeNavigate let go and the rule admitted.
    std::function<void(const QUrl& target)> navigating;
    // The page's renderer ended (a crash, the out-of-memory killer), logged: the owner shows its
    // page again.
    std::function<void()> rendererEnded;
    // The browser's context menu was asked for (and suppressed).
    std::function<void()> contextMenu;
    // A page finished loading: the form styles it and puts the bar up.
    std::function<void(const QUrl& url)> loaded;
    // A text for the console (a styling error).
    std::function<void(const QString& line)> consoleLine;
    // A form the page sends to this computer's own unlock path, with its fields encoded as a
    // query: answered in-process and never sent. Without it the form goes out as any other.
    std::function<void(const QString& formText)> localUnlock;
};

// The look the settings give a lock page.
struct LayoutBrowserStyle {
    bool noScrollBars = false;
    bool noBorder = false;
    bool noSelect = false;
};

// The embedded browser of HTML layouts ("browser"). The web engine lives behind this interface
// so that programs and tests without it build the lock form all the same.
class LayoutBrowser {
public:
    virtual ~LayoutBrowser() = default;
    virtual QWidget* Widget() = 0;
    // Goes to the address; false when the browser's rule refuses it (logged): the browser stays
    // where it was.
    virtual bool Navigate(const QUrl& url) = 0;
    virtual QUrl Url() const = 0;
    // Styles the page shown: scroll bars hidden (vertical kept for `scrollVertically`), border,
    // text selection.
    virtual void Style(const LayoutBrowserStyle& style, bool scrollVertically) = 0;
    // Puts the keyboard focus into the page's form "f": its s_username or its s_password box.
    virtual void FocusCredentials(bool userName) = 0;
    // The page's whole HTML, handed to `done` once read.
    virtual void PageHtml(std::function<void(const QString& html)> done) = 0;
    // The web engine's version, for the lock page's tags.
    virtual QString EngineVersion() const = 0;
};

// Makes the browser inside a parent widget; an empty factory means there is no web engine.
using LayoutBrowserFactory =
    std::function<std::unique_ptr<LayoutBrowser>(QWidget* parent, LayoutBrowserHooks hooks)>;

}  // namespace ostrel
