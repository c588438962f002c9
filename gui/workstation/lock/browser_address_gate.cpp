/*
 * Turns addresses into text and asks the lock's address rule whether they may be shown or fetched,
 * with the places the owner's hook supplies; each refusal writes one log line.
 */
#include "gui/workstation/lock/browser_address_gate.h"

namespace ostrel {

std::string AddressText(const QUrl& address) {
    // The rule sees the fully percent-encoded form, so equivalent spellings of an address compare
    // as the same text.
    return address.toString(QUrl::FullyEncoded).toStdString();
}

BrowserPlaces BrowserAddressGate::Places() const {
    // Without a places hook, the rule is given default-constructed places.
    return hooks_.places ? hooks_.places() : BrowserPlaces();
}

bool BrowserAddressGate::Admits(const QUrl& address) const {
    if (BrowserMayShow(AddressText(address), Places())) return true;
    Refuse(address);
    return false;
}

bool BrowserAddressGate::AdmitsFetch(const QUrl& page, const QUrl& address, PageFetch kind) const {
    // A refused fetch logs the fetched address, not the page that asked for it.
    if (PageMayFetch(AddressText(page), AddressText(address), kind, Places())) return true;
    Refuse(address);
    return false;
}

void BrowserAddressGate::Refuse(const QUrl& address) const {
    log_.WriteLog(RefusedAddressLine(AddressText(address)));
}

void BrowserAddressGate::RefuseFileChooser(const QUrl& page) const {
    log_.WriteLog(RefusedFileChooserLine(AddressText(page)));
}

}  // namespace ostrel
