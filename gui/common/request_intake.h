#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>

#include "core/workstation/remote/http_request.h"

class QTcpServer;
class QTcpSocket;
class QTimer;

namespace ostrel {

// How an HTTP server reads its connections' requests.
struct RequestIntake {
    // A connection that has not sent a whole request by then is closed.
    int timeoutMs = 10000;
    int maxConnections = 900;
    // Connections one source may hold open at once, well below the most, so that one source
    // cannot starve the others. Every loopback address is one source: a local user can connect
    // from any of them.
    int maxPerSource = 32;
    HttpRequestReader::Limits limits;
};

// The connections a server holds open: in all and per source.
struct OpenConnections {
    int total = 0;
    std::map<QString, int> perSource;
};

// A whole request of a connection: its socket, the reader that holds it, and the connection's
// time-out timer, stopped (the server starts it again for the reply).
using RequestReady = std::function<void(QTcpSocket*, std::shared_ptr<HttpRequestReader>, QTimer*)>;

// Reads the connections of `server` side by side as they come, each within the time-out and
// the size limits; a connection beyond the most (in all or of its source), one that breaks a
// limit, or one that times out is closed unanswered. `open` counts the open connections; both
// live as long as `server`.
void TakeRequests(QTcpServer& server, const RequestIntake& intake, OpenConnections& open,
                  RequestReady ready);

// Drops the connection without a reply.
void CloseUnanswered(QTcpSocket* socket);

}  // namespace ostrel
