#pragma once

#include <QUrl>
#include <string>

#include "core/common/event_log.h"
#include "core/workstation/lock/browser_address_rule.h"
#include "gui/workstation/lock/layout_browser.h"

namespace ostrel {

// The one door of a lock browser: each address it is sent to, follows, opens or fetches is
// admitted by the lock's address rule with its owner's places, and each refusal is one log line.
class BrowserAddressGate {
public:
    BrowserAddressGate(EventLog& log, const LayoutBrowserHooks& hooks) : log_(log), hooks_(hooks) {}

    bool Admits(const QUrl& address) const;
    // A page's fetch (an image, a script, a request of its script); `page` is where it shows.
    bool AdmitsFetch(const QUrl& page, const QUrl& address, PageFetch kind) const;
    void RefuseFileChooser(const QUrl& page) const;
    void Refuse(const QUrl& address) const;

private:
    BrowserPlaces Places() const;

    EventLog& log_;
    const LayoutBrowserHooks& hooks_;
};

// An address as the rule reads it.
std::string AddressText(const QUrl& address);

}  // namespace ostrel
