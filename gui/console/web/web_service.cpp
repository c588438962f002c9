/*
 * Runs the console's web interface without a window. It builds the page handler and web server
 * over the given parts and opens the port, then starts periodic refresh and one discovery
 * broadcast. It then hands control to the Qt event loop until it quits, and stops the listener
 * afterwards.
 */
#include "gui/console/web/web_service.h"

#include <QCoreApplication>
#include <QTextStream>

#include "core/console/manager_command_line.h"
#include "core/console/web/manager_web_handler.h"
#include "gui/console/console_network.h"
#include "gui/console/web/manager_web_server.h"

namespace ostrel {

int RunWebService(const WebServiceParts& parts) {
    const std::string ownAddress = parts.network.Settings().ownAddress;
    const ManagerWebHandler handler({parts.files, parts.system.ProgramFolder(),
                                     parts.system.MachineFolder(), parts.system.OwnFilesFolder(),
                                     ownAddress,
                                     parts.system.HostName(), parts.log});
    // The empty braces give the server its default Options: any address, a 10-second time-out and
    // 256 connections.
    ManagerWebServer server(handler, parts.network, parts.computers, parts.log, {});
    server.SetHideUpdate(parts.settings.hideUpdate);
    // A port given in the parts wins over the saved setting.
    const int port = parts.port.value_or(parts.settings.webServerPort);
    if (!server.Apply(true, static_cast<quint16>(port))) return kExitUnreachable;
    QTextStream(stderr) << "Ostrel Mobile Manager at http://" << QString::fromStdString(ownAddress)
                        << ":" << server.Port() << "/manager" << Qt::endl;
    if (parts.terminations != nullptr) {
        // A termination request only quits the event loop, so the code after exec still runs and
        // closes the port.
        parts.terminations->StartReceiving([] { QCoreApplication::quit(); });
    }
    parts.network.SetAutoRefresh(true, parts.settings.refreshTimeMs);
    parts.network.BroadcastDiscovery();
    QCoreApplication::exec();
    server.Apply(false, 0);
    return kExitDone;
}

}  // namespace ostrel
