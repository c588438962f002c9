/*
 * Builds the notice for a remote-control port that cannot be opened, from protocol, port number
 * and reason.
 */
#include "core/workstation/remote/port_unavailable.h"

namespace ostrel {

std::string PortUnavailableText(std::string_view protocol, int port, std::string_view reason) {
    return "Remote control: cannot open " + std::string(protocol) + " port " +
           std::to_string(port) + ": " + std::string(reason);
}

}  // namespace ostrel
