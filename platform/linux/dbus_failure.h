#pragma once

#include <QDBusMessage>
#include <optional>
#include <string>

namespace ostrel {

// Why a call to a system service failed, in words for the log: "NetworkManager is not running",
// "logind did not answer", "NetworkManager refused: <its message>". Nothing when the reply is
// not an error.
std::optional<std::string> DbusFailure(const QDBusMessage& reply, const std::string& service);

}  // namespace ostrel
