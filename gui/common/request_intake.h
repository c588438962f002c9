#pragma once

#include <QObject>
#include <functional>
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
    HttpRequestReader::Limits limits;
};

// A whole request of a connection: its socket, the reader that holds it, and the connection's
// time-out timer, stopped (the server starts it again for the reply).
using RequestReady = std::function<void(QTcpSocket*, std::shared_ptr<HttpRequestReader>, QTimer*)>;

// Reads the connections of `server` side by side as they come, each within the time-out and
// the size limits; a connection beyond the most, one that breaks a limit, or one that times out
// is closed unanswered. `open` counts the open connections; both live as long as `server`.
void TakeRequests(QTcpServer& server, const RequestIntake& intake, int& open, RequestReady ready);

// Drops the connection without a reply.
void CloseUnanswered(QTcpSocket* socket);

}  // namespace ostrel
