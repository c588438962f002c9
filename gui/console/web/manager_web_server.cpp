/*
 * Serves the manager's web pages over a QTcpServer. Apply opens, moves or closes the listening
 * port. Accept hands new connections to TakeRequests, which reads each request and calls Serve.
 * Serve asks the handler for an outcome: a plain page is written at once, while a command first
 * runs through the network, and its page or an error is written when it ends. Each reply restarts
 * the connection's timer, and the socket is closed once the bytes are written.
 */
#include "gui/console/web/manager_web_server.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "gui/common/dotted_address.h"
#include "gui/common/request_intake.h"
#include "gui/console/computer_table_model.h"
#include "gui/console/console_network.h"

namespace ostrel {

ManagerWebServer::ManagerWebServer(const ManagerWebHandler& handler, ConsoleNetwork& network,
                                   const ComputerTableModel& computers, ManagerLog& log,
                                   Options options, QObject* parent)
    : QObject(parent),
      handler_(handler),
      network_(network),
      computers_(computers),
      log_(log),
      options_(options),
      tcp_(new QTcpServer(this)) {
    // The pending-connection cap uses the same limit that Accept passes to TakeRequests.
    tcp_->setMaxPendingConnections(options_.maxConnections);
    connect(tcp_, &QTcpServer::newConnection, this, &ManagerWebServer::Accept);
}

ManagerWebServer::~ManagerWebServer() = default;

bool ManagerWebServer::Apply(bool enabled, quint16 port) {
    if (!enabled) {
        tcp_->close();
        return true;
    }
    // A listener already open on the asked port, or any open listener when port 0 is asked, is
    // kept. Otherwise it is closed and reopened, so a failed move leaves nothing listening and
    // logs why.
    if (tcp_->isListening() && (port == 0 || tcp_->serverPort() == port)) return true;
    tcp_->close();
    if (tcp_->listen(options_.address, port)) return true;
    log_.LogLine("Web server: cannot open TCP port " + std::to_string(port) + ": " +
                 tcp_->errorString().toStdString());
    return false;
}

quint16 ManagerWebServer::Port() const {
    return tcp_->isListening() ? tcp_->serverPort() : 0;
}

void ManagerWebServer::Accept() {
    TakeRequests(*tcp_,
                 {.timeoutMs = options_.timeoutMs,
                  .maxConnections = options_.maxConnections,
                  .limits = options_.limits},
                 connections_,
                 [this](QTcpSocket* socket, std::shared_ptr<HttpRequestReader> reader,
                        QTimer* timer) { Serve(socket, timer, reader->Request()); });
}

void ManagerWebServer::Serve(QTcpSocket* socket, QTimer* timer, const HttpRequest& request) {
    const bool headOnly = request.line.method == "HEAD";
    WebOutcome outcome = handler_.Handle(request, DottedAddress(socket->peerAddress()),
                                         computers_.Computers(), hideUpdate_);
    // A status query starts a refresh of that computer beside the reply and is not waited for.
    if (outcome.statusQuery) network_.RefreshComputer(*outcome.statusQuery);
    if (!outcome.command) {
        Reply(socket, timer, outcome.reply, headOnly);
        return;
    }
    // The browser may go before the command ends: the reply then goes nowhere.
    QPointer<QTcpSocket> waiting(socket);
    // The page is chosen before the command runs and is moved into the callback.
    network_.RunCommand(
        outcome.command->address, outcome.command->request,
        [this, waiting, timer, page = std::move(outcome.reply),
         headOnly](const HttpOutcome& ended) {
            if (waiting.isNull()) return;
            Reply(waiting, timer,
                  ended.end == QueryEnd::kReply ? page : WebError(FailureText(ended)), headOnly);
        });
}

void ManagerWebServer::Reply(QTcpSocket* socket, QTimer* timer, const WebReply& reply,
                             bool headOnly) {
    const std::string bytes = WebReplyBytes(reply, headOnly);
    timer->start(options_.timeoutMs);  // now for taking the reply
    socket->write(bytes.data(), static_cast<qint64>(bytes.size()));
    socket->disconnectFromHost();
}

}  // namespace ostrel
