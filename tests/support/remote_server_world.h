#pragma once

#include <QThread>
#include <future>
#include <string>
#include <vector>

#include "core/common/authorization.h"
#include "core/common/passwords.h"
#include "core/workstation/remote/remote_command_handler.h"
#include "gui/workstation/remote/remote_server.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_file_system.h"
#include "platform/fake/fake_folder_listing.h"
#include "platform/fake/fake_system_info.h"
#include "platform/fake/recording_dialogs.h"
#include "platform/fake/recording_remote_workstation.h"

namespace ostrel {

// A remote-control server on 127.0.0.1 (ephemeral port, own thread) over in-memory settings with
// the master password "secret"; the workstation records what the requests ask of it.
class RemoteServerWorld {
public:
    static RemoteServer::Options LoopbackOptions(int timeoutMs) {
        RemoteServer::Options options;
        options.address = QHostAddress::LocalHost;
        options.tcpPort = 0;
        options.udpPort = 0;
        options.timeoutMs = timeoutMs;
        return options;
    }

    explicit RemoteServerWorld(RemoteServer::Options options) {
        files.AddDirectories("/prog");
        files.AddDirectories("/data");
        settings.Modify([](TOstrelSettings& s) {
            s.passwordHash = HashPassword("secret");
            s.MasterIP = "10.0.0.5";
        });
        auto* server = new RemoteServer(commands, log, "10.0.0.5", options);
        // Emitted from StartHttp and StartUdp.
        QObject::connect(
            server, &RemoteServer::PortUnavailable, server,
            [this](const QString& text) { unavailable.push_back(text.toStdString()); });
        server->moveToThread(&thread_);
        // Start runs on the new thread as it begins; the promise hands back what it set. Both
        // hand-overs are ones ThreadSanitizer sees, unlike a blocking queued call through Qt.
        std::promise<void> started;
        QObject::connect(&thread_, &QThread::started, server, [this, server, &started] {
            server->StartHttp();
            server->StartUdp();
            port = server->TcpPort();
            udpPort = server->UdpPort();
            started.set_value();
        });
        QObject::connect(&thread_, &QThread::finished, server, &QObject::deleteLater);
        thread_.start();
        started.get_future().wait();
    }
    ~RemoteServerWorld() {
        thread_.quit();
        thread_.wait();
    }

    FakeFileSystem files;
    FakeClock clock;
    EventLog log{files, clock, "/data/", "/prog/"};
    RecordingDialogs dialogs;
    OstrelSettingsStore settings{
        files, log, dialogs, {"/prog/", "/savers/", "10.0.0.5", "/prog/"}, "/config/"};
    UserList users{files, "/prog/userlist.dat"};
    class NoLockForm : public LockFormState {
    public:
        LockFormStatus Status() const override { return LockFormStatus::kAbsent; }
        void ReleaseMenuButton() override {}
        void ConsoleAppend(const std::string&) override {}
    } lockForm;
    Authenticator authenticator{settings, users, log, lockForm};
    FakeFolderListing folders;
    FakeSystemInfo system;
    RecordingRemoteWorkstation workstation;
    LastRemoteUser lastRemoteUser;
    PendingRemoteMessage pendingMessage;
    RemoteCommandHandler commands{{settings, authenticator, log, files, folders, clock, system,
                                   workstation, lastRemoteUser, pendingMessage},
                                  {"10.0.0.5", "00-11-22-33-44-55", "tester", "3.0.0.0", false}};
    // The bound port, 0 when listening failed.
    quint16 port = 0;
    quint16 udpPort = 0;
    // The texts of the ports that could not be opened.
    std::vector<std::string> unavailable;

private:
    QThread thread_;
};

}  // namespace ostrel
