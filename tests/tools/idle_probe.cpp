// Prints the session's system idle time in milliseconds, as the agent's idle detector reads it.
#include <QCoreApplication>
#include <cstdio>

#include "gui/workstation/process/idle_detector_host.h"
#include "platform/linux/linux_idle_sources.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    ostrel::IdleDetectorHost host(std::make_unique<ostrel::LinuxIdleSources>(
        QDBusConnection::systemBus(), QDBusConnection::sessionBus(),
        [](const std::string& trace) { std::fprintf(stderr, "%s\n", trace.c_str()); }));
    std::printf("%u\n", host.Detector().SystemIdleTime());
    return 0;
}
