#pragma once

#include <QHostAddress>
#include <QObject>
#include <string>

#include "core/console/web/manager_web_handler.h"
#include "core/workstation/remote/http_request.h"
#include "gui/common/request_intake.h"

class QTcpServer;
class QTcpSocket;
class QTimer;

namespace ostrel {

class ConsoleNetwork;
class ComputerTableModel;

// The console's web interface on its TCP port. Connections are read side by side, each with a
// time-out and size limits, so a slow or idle browser holds up nobody; a whole request is
// handled at once on this object's thread (the GUI thread, which owns the computer list), and a
// page that sends a command to a workstation goes out when the command has ended, the connection
// waiting meanwhile without holding up anything else.
class ManagerWebServer : public QObject {
    Q_OBJECT
public:
    struct Options {
        QHostAddress address = QHostAddress::Any;
        // A connection that has not sent a whole request, or not taken its reply, by then is
        // closed. The wait for a page's command is bounded by the command's own time-outs.
        int timeoutMs = 10000;
        int maxConnections = 256;
        HttpRequestReader::Limits limits{8192, 16384, 4096};
    };

    ManagerWebServer(const ManagerWebHandler& handler, ConsoleNetwork& network,
                     const ComputerTableModel& computers, ManagerLog& log, Options options,
                     QObject* parent = nullptr);
    ~ManagerWebServer() override;

    // Listens on the port when enabled (again if the port changed) and stops otherwise. False,
    // with the reason in the console log, when the port cannot be opened.
    bool Apply(bool enabled, quint16 port);
    // The bound port while listening, else 0.
    quint16 Port() const;
    void SetHideUpdate(bool hidden) { hideUpdate_ = hidden; }

private:
    void Accept();
    void Serve(QTcpSocket* socket, QTimer* timer, const HttpRequest& request);
    void Reply(QTcpSocket* socket, QTimer* timer, const WebReply& reply, bool headOnly);

    const ManagerWebHandler& handler_;
    ConsoleNetwork& network_;
    const ComputerTableModel& computers_;
    ManagerLog& log_;
    const Options options_;
    QTcpServer* tcp_;
    OpenConnections connections_;
    bool hideUpdate_ = true;
};

}  // namespace ostrel
