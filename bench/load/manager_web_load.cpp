// Load on the console's web interface in this process, over loopback: 100 workstations listed,
// 32 clients asking /manager with the Admin's Basic credentials, a new connection each (pages per
// second, latency percentiles). The server runs on this thread's event loop, as in the console;
// the templates are the shipped ones beside this program. Goal: over 2,000 pages per second;
// seen on the 2 shared cores of the build machine: 6,200 to 9,800 (p99 12 to 25 ms).
#include <QCoreApplication>
#include <QFile>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bench/load/load_client.h"
#include "core/common/user_list.h"
#include "core/console/web/manager_web_handler.h"
#include "core/console/web/web_pages.h"
#include "gui/console/computer_table_model.h"
#include "gui/console/console_network.h"
#include "gui/console/web/manager_web_server.h"
#include "platform/fake/fake_file_system.h"

namespace {

using ostrel::load::MsSince;
using ostrel::load::Percentile;
using ostrel::load::Steady;

constexpr int kClients = 32;
constexpr int kComputers = 100;
constexpr auto kLoadTime = std::chrono::seconds(3);
constexpr const char* kFolder = "/opt/manager/";
// administrator:secret
constexpr const char* kRequest =
    "GET /manager HTTP/1.1\r\nHost: 127.0.0.1\r\n"
    "Authorization: Basic YWRtaW5pc3RyYXRvcjpzZWNyZXQ=\r\n\r\n";

// The console log, counted rather than kept.
class CountingLog : public ostrel::ManagerLog {
public:
    long lines = 0;

protected:
    void AddLine(const std::string&) override { ++lines; }
    void AppendToLastLine(const std::string&) override {}
};

std::string Shipped(std::string_view name) {
    QFile file(QCoreApplication::applicationDirPath() + "/" +
               QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    ostrel::FakeFileSystem files;
    files.AddDirectories(kFolder);
    ostrel::UserList(files, std::string(kFolder) + "userlist.dat")
        .AddAccount("administrator", "secret", ostrel::kPermissionAdmin);
    for (const std::string_view name :
         {ostrel::kIndexHeaderTemplate, ostrel::kIndexFooterTemplate}) {
        files.SetFile(kFolder + std::string(name), Shipped(name));
    }
    ostrel::ComputerTableModel computers;
    for (int i = 0; i < kComputers; ++i) {
        computers.MergeStatusReport("<computername>lab-" + std::to_string(i) +
                                    "</computername><internalip>10.1.0." + std::to_string(i) +
                                    "</internalip><status>Locked</status>");
    }
    CountingLog log;
    ostrel::ConsoleNetwork network({}, {"administrator", "secret"}, computers, log);
    const ostrel::ManagerWebHandler handler({files, kFolder, kFolder, kFolder, "127.0.0.1", "console", log});
    ostrel::ManagerWebServer::Options options;
    options.address = QHostAddress::LocalHost;
    ostrel::ManagerWebServer server(handler, network, computers, log, options);
    if (!server.Apply(true, 0)) return 1;
    const quint16 port = server.Port();

    std::atomic<long> pages{0};
    std::atomic<long> failures{0};
    std::size_t pageBytes = 0;
    std::mutex mutex;
    std::vector<double> latencies;
    const Steady::time_point loadStart = Steady::now();
    std::vector<std::thread> clients;
    std::atomic<int> running{kClients};
    for (int i = 0; i < kClients; ++i) {
        clients.emplace_back([&] {
            std::vector<double> mine;
            std::size_t bytes = 0;
            while (Steady::now() - loadStart < kLoadTime) {
                const Steady::time_point start = Steady::now();
                const std::string reply = ostrel::load::Exchange(port, kRequest);
                if (reply.starts_with("HTTP/1.1 200 OK") &&
                    reply.find("lab-99</a>") != std::string::npos) {
                    mine.push_back(MsSince(start));
                    bytes = reply.size();
                    ++pages;
                } else {
                    ++failures;
                }
            }
            {
                std::lock_guard lock(mutex);
                latencies.insert(latencies.end(), mine.begin(), mine.end());
                pageBytes = std::max(pageBytes, bytes);
            }
            if (--running == 0) QMetaObject::invokeMethod(qApp, &QCoreApplication::quit);
        });
    }
    QCoreApplication::exec();
    for (std::thread& client : clients) client.join();
    const double seconds = MsSince(loadStart) / 1000;
    std::printf(
        "%d clients, %d workstations, new connection per /manager (%zu bytes): %.0f pages/s "
        "(%ld in %.1f s, %ld failed), p50 %.2f ms, p99 %.2f ms, max %.2f ms\n",
        kClients, kComputers, pageBytes, static_cast<double>(pages) / seconds, pages.load(),
        seconds, failures.load(), Percentile(latencies, 0.50), Percentile(latencies, 0.99),
        Percentile(latencies, 1.0));
    return failures == 0 ? 0 : 1;
}
