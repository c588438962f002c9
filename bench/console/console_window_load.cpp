// The console's window (offscreen) with 10,000 workstations: the list sorted by a column, a
// discovery's status reports merged every 10 s as they arrive (a batch per turn of the event
// loop, spread over the receive window); at its end the rows that did not answer (1% each time,
// another 1% the next) are pruned and the list sorted again, as the window does. Prints the
// longest time the GUI thread went without running its 5 ms probe, how many probes came more
// than 50 ms late, the most processor time the thread used between two probes (the work itself,
// apart from waits for a busy machine's processor) and the resident memory with 10,000 rows.
// Exit status 1 when that work took more than 50 ms at once.
//   load_console_window [CYCLES] [INTERVAL_MS]   (default 3 cycles of 10000 ms)
#include <time.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "gui/console/window/manager_window.h"
#include "platform/fake/fake_file_system.h"
#include "platform/fake/fake_program_finder.h"
#include "platform/fake/fake_system_info.h"
#include "platform/fake/recording_process_launcher.h"
#include "platform/fake/recording_wake_network.h"

namespace {

constexpr int kWorkstations = 10000;
constexpr int kProbeMs = 5;
constexpr int kBatch = 250;  // reports merged per turn of the event loop

// Whether workstation i answers the discovery of this round: 1 in 100 does not.
bool Answers(int i, int round) {
    return (i + round) % 100 != 0;
}

std::string Address(int i) {
    return "10.78." + std::to_string(i / 256) + "." + std::to_string(i % 256);
}

// The reports of one discovery; `round` changes idle times and states from one to the next.
std::vector<std::string> Reports(int round) {
    std::vector<std::string> reports;
    reports.reserve(kWorkstations);
    for (int i = 0; i < kWorkstations; ++i) {
        if (round > 0 && !Answers(i, round)) continue;
        const std::string n = std::to_string(i);
        const bool locked = (i + round) % 3 == 0;
        reports.push_back("<HTML><BODY><B>200 <computername>WS-" + n +
                          "</computername>\r<internalip>" + Address(i) +
                          "</internalip>\r<mac>00-16-3E-00-00-01</mac>\r<group>(n/a)</group>\r"
                          "<status>" +
                          (locked ? "Locked" : "Unlocked") + "</status>\r<idletime>" +
                          std::to_string((i * 7 + round * 13) % 5000) +
                          "</idletime>\r<uptime>90061</uptime>\r<currentuser>user" + n +
                          "</currentuser>\r<ostrelversion>3.0.0.48</ostrelversion>\r"
                          "<comments>comment</comments>\r<masterip>10.78.0.1</masterip>\r"
                          "<layout>default.slf</layout>\r<rdp>0</rdp>\r<locktime>59</locktime>"
                          "</B></BODY></HTML>\r\n");
    }
    return reports;
}

// The processor time this thread has used, ms.
double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int cycles = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const int intervalMs = argc > 2 ? std::max(100, std::atoi(argv[2])) : 10000;

    ostrel::FakeFileSystem files;
    ostrel::FakeSystemInfo system;
    files.AddDirectories(system.configFolder + "ostrel/");
    // The discoveries are the load's own: none from the window's timer.
    files.SetFile(system.configFolder + "ostrel/registry.ini",
                  "[Software\\Keltrix\\Ostrel Manager\\settings]\r\nautorefresh=0\r\n");
    ostrel::RecordingWakeNetwork wake;
    ostrel::FakeProgramFinder programs;
    ostrel::RecordingProcessLauncher launcher;
    ostrel::ManagerWindow window(
        {files, system, {wake, programs, launcher}, {"administrator", "secret"}, {}});
    window.resize(1280, 800);
    window.show();
    const long rssBefore = ResidentKiB();

    QElapsedTimer clock;
    clock.start();
    ostrel::ComputerTableModel& model = window.Computers();
    for (const std::string& report : Reports(0)) model.MergeStatusReport(report);
    window.Table()->sortByColumn(3, Qt::AscendingOrder);  // the idle time
    const qint64 firstLoadMs = clock.elapsed();
    QApplication::processEvents();
    const long rssWith = ResidentKiB();

    // The probe: the gap between two of its ticks beyond its period is time the thread was busy.
    qint64 last = clock.elapsed();
    qint64 worst = 0;
    double lastCpu = ThreadCpuMs();
    double worstBusy = 0;  // processor time spent between two ticks: the work, not the waiting
    long probes = 0;
    long late = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        const qint64 gap = now - last - kProbeMs;
        const double cpu = ThreadCpuMs();
        worstBusy = std::max(worstBusy, cpu - lastCpu);
        lastCpu = cpu;
        worst = std::max(worst, gap);
        ++probes;
        if (gap > 50) ++late;
        last = now;
    });

    int round = 0;
    // Made beforehand: building the texts is the load's cost, not the window's.
    std::vector<std::vector<std::string>> rounds;
    for (int r = 1; r <= cycles; ++r) rounds.push_back(Reports(r));
    std::vector<std::string> reports;
    std::size_t next = 0;
    qint64 endMs = 0;
    QTimer arrivals;  // one batch per turn, spread over the first second of the interval
    arrivals.setInterval(1000 * kBatch / kWorkstations);
    QObject::connect(&arrivals, &QTimer::timeout, [&] {
        const std::size_t end = std::min(reports.size(), next + kBatch);
        for (; next < end; ++next) model.MergeStatusReport(reports[next]);
        if (next < reports.size()) return;
        arrivals.stop();
        QElapsedTimer endClock;
        endClock.start();
        std::vector<std::string> found;
        for (int i = 0; i < kWorkstations; ++i) {
            if (Answers(i, round)) found.push_back(Address(i));
        }
        model.Prune(found);
        window.Table()->sortByColumn(3, Qt::AscendingOrder);
        endMs = std::max(endMs, endClock.elapsed());
    });
    QTimer discovery;
    discovery.setInterval(intervalMs);
    QObject::connect(&discovery, &QTimer::timeout, [&] {
        if (++round > cycles) {
            QApplication::quit();
            return;
        }
        reports = std::move(rounds[static_cast<std::size_t>(round - 1)]);
        next = 0;
        arrivals.start();
    });
    probe.start(kProbeMs);
    last = clock.elapsed();
    lastCpu = ThreadCpuMs();
    discovery.start();
    QApplication::exec();

    std::printf("rows: %d, first load and sort: %lld ms\n", model.rowCount(),
                static_cast<long long>(firstLoadMs));
    std::printf("discoveries: %d of %d reports every %d ms, view sorted by idle time\n", cycles,
                kWorkstations, intervalMs);
    std::printf("longest GUI-thread stall: %lld ms (probes %ld, later than 50 ms: %ld)\n",
                static_cast<long long>(worst), probes, late);
    std::printf("most processor time the GUI thread spent between two probes: %.1f ms\n",
                worstBusy);
    std::printf("longest prune and sort at a discovery's end: %lld ms\n",
                static_cast<long long>(endMs));
    std::printf("resident memory: %ld KiB empty window, %ld KiB with %d rows, %ld KiB at the end\n",
                rssBefore, rssWith, kWorkstations, ResidentKiB());
    return worstBusy <= 50 ? 0 : 1;
}
