// Opens the log viewer on a 50 MB daily log (offscreen): the time until the first page of text
// shows, the time until the whole file is in and searchable, the longest time the GUI thread
// went without running its 5 ms probe meanwhile, and one search through the whole text.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <string>

#include "gui/workstation/logs/log_viewer.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_file_system.h"
#include "platform/fake/recording_dialogs.h"
#include "platform/fake/recording_document_editor.h"
#include "platform/fake/recording_file_manager.h"

namespace {

constexpr std::size_t kLogBytes = 50u * 1024 * 1024;
constexpr int kProbeMs = 5;

// Lines as the agent writes them, a time stamp and a message of varying length.
std::string DailyLog() {
    std::string log;
    log.reserve(kLogBytes + 200);
    for (int i = 0; log.size() < kLogBytes; ++i) {
        log += "[12/9/2009 3:04:05 PM] Remote query from 192.168.1." + std::to_string(i % 250);
        log += std::string(static_cast<std::size_t>(i % 40), '.') + " done\r\n";
    }
    return log;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    using namespace ostrel;
    FakeFileSystem files;
    files.AddDirectories("/data/Logs");
    const std::string log = DailyLog();
    files.SetFile("/data/Logs/Dec-09-09.txt", log);
    FakeClock clock({2009, 12, 9, 15, 4, 5, 0});
    RecordingDocumentEditor editor;
    RecordingFileManager fileManager;
    RecordingDialogs dialogs;

    QElapsedTimer sinceOpen;
    qint64 longestGap = 0;
    qint64 lastTick = 0;
    qint64 firstPage = -1;
    QTimer probe;
    probe.setInterval(kProbeMs);
    sinceOpen.start();
    LogViewer viewer({files, clock, "/data/Logs/", editor, fileManager, dialogs, {}});
    viewer.ScrollToEnd();
    viewer.show();
    auto* text = viewer.findChild<QPlainTextEdit*>("memLog");
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = sinceOpen.elapsed();
        longestGap = std::max(longestGap, now - lastTick);
        lastTick = now;
        if (firstPage < 0 && text->document()->blockCount() > 60) firstPage = now;
    });
    lastTick = sinceOpen.elapsed();
    probe.start();
    qint64 searchable = -1;
    QObject::connect(&viewer, &LogViewer::loaded, [&] {
        searchable = sinceOpen.elapsed();
        QTimer::singleShot(50, &application, &QApplication::quit);
    });
    application.exec();
    probe.stop();

    viewer.findChild<QLineEdit*>("edSearch")->setText("not in the log");
    QElapsedTimer search;
    search.start();
    viewer.LookForward();
    const qint64 searchMs = search.elapsed();
    std::printf("log of %.1f MB, %lld lines\n", static_cast<double>(log.size()) / (1 << 20),
                static_cast<long long>(text->document()->blockCount()));
    std::printf("first page shown after %lld ms\n", static_cast<long long>(firstPage));
    std::printf("whole file searchable after %lld ms\n", static_cast<long long>(searchable));
    std::printf("longest GUI thread stall meanwhile: %lld ms\n",
                static_cast<long long>(longestGap));
    std::printf("a search through the whole text: %lld ms\n", static_cast<long long>(searchMs));
    return 0;
}
