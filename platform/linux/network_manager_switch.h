#pragma once

#include <QDBusConnection>
#include <optional>
#include <string>

namespace ostrel {

// Network access switched off and on through NetworkManager (Manager.Enable, as
// `nmcli networking off/on`) on the system bus.
class NetworkManagerSwitch {
public:
    explicit NetworkManagerSwitch(const QDBusConnection& bus) : bus_(bus) {}

    // Nothing when networking is now on or off as asked; otherwise why not (absent, refused, or
    // off already before a suspend: then it is not the lock's to switch on again).
    std::optional<std::string> Enable(bool on);

private:
    QDBusConnection bus_;
};

}  // namespace ostrel
