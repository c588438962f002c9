// The update check against a small web server on loopback: the news dialog for a newer release
// or a wanted beta, no request when the check is off or has no server, one log line for a damaged
// version file or an unreachable server, and a download kept only when its SHA-256 matches.
#include "gui/workstation/updates/update_checker.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <set>

#include "platform/fake/recording_file_manager.h"
#include "tests/support/account_world.h"

namespace ostrel {
namespace {

// Upper bound, in milliseconds, on each wait for a check's or a download's end signal.
constexpr int kWaitMs = 20000;
// The same bytes are served at both installer paths, and by default Serve writes their SHA-256
// into the version file, so downloading them matches.
const QByteArray kInstaller = "the setup program";

// Answers GET requests on loopback from a table of paths; other paths get 404.
class FakeUpdateServer {
public:
    FakeUpdateServer() {
        // Port 0 lets the system pick a free port, which Address reads back, so each fixture gets
        // a server of its own.
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            QTcpSocket* socket = server_.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                request_ += socket->readAll();
                // Bytes are collected until the blank line that ends the headers. A GET carries no
                // body, so the request is complete at that point.
                if (!request_.contains("\r\n\r\n")) return;
                // The request line is method, path and protocol separated by spaces, so element 1
                // is the path, for example /r.bin.
                const QByteArray path = request_.split(' ').value(1);
                request_.clear();
                requests.push_back(path.toStdString());
                // A held path is still recorded in requests, but it gets no reply and its socket
                // stays open, so the client keeps waiting.
                if (held.contains(path.toStdString())) return;
                const auto found = files.find(path.toStdString());
                // An unknown path gets a 404 whose body is the word missing.
                const QByteArray body = found != files.end() ? found->second : "missing";
                socket->write((found != files.end() ? "HTTP/1.1 200 OK\r\n"
                                                    : "HTTP/1.1 404 Not Found\r\n") +
                              QByteArray("Content-Length: ") + QByteArray::number(body.size()) +
                              "\r\nConnection: close\r\n\r\n" + body);
                // The Content-Length header, Connection: close and the disconnect together mark
                // where the body ends.
                socket->disconnectFromHost();
            });
        });
    }
    std::string Address() const {
        return "http://127.0.0.1:" + std::to_string(server_.serverPort());
    }

    // Maps each path to its body. Tests add, replace or erase entries between checks.
    std::map<std::string, QByteArray> files;
    std::set<std::string> held;  // asked for, never answered
    // The path of every complete request in arrival order, held ones included.
    std::vector<std::string> requests;

private:
    QTcpServer server_;
    QByteArray request_;
};

// Builds the version file that the checker reads. It has a release entry and a beta entry, each
// with version, date, timecode, notes, the same checksum and a download URL on this server.
std::string VersionFile(const std::string& timecode, const std::string& btimecode,
                        const std::string& address, const std::string& sha256) {
    return "<version>3.1</version><date>May 1st, 2012</date><timecode>" + timecode +
           "</timecode><url>" + address + "/r.bin</url><text>Release notes</text><sha256>" +
           sha256 +
           "</sha256><bversion>3.2b</bversion><bdate>June 2nd, 2012</bdate><btimecode>" +
           btimecode + "</btimecode><burl>" + address +
           "/b.bin</burl><btext>Beta notes</btext><bsha256>" + sha256 + "</bsha256>";
}

class UpdateCheckTest : public testing::Test {
protected:
    // Every test starts with checking on and the server address pointing at the loopback fake.
    // Tests change either later through world_.Change.
    UpdateCheckTest() {
        world_.Change([this](TOstrelSettings& s) {
            s.CheckForUpdates = true;
            s.UpdateServer = server_.Address();
        });
        // Both paths serve the same bytes, so one checksum in the version file fits either a
        // release or a beta download.
        server_.files["/r.bin"] = kInstaller;
        server_.files["/b.bin"] = kInstaller;
    }

    // Publishes a version file with the given release and beta timecodes. The checksum defaults to
    // the real installer's, and any other value makes the download mismatch.
    void Serve(const std::string& timecode, const std::string& btimecode,
               const std::string& sha256 = Sha256(kInstaller)) {
        server_.files["/dev/ostrel-version.dat"] =
            QByteArray::fromStdString(VersionFile(timecode, btimecode, server_.Address(), sha256));
    }
    static std::string Sha256(const QByteArray& data) {
        return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex().toStdString();
    }

    // Runs one check to its end, `meanwhile` once it has begun; a check that is off has none to
    // wait for.
    UpdateChecker& Check(bool enabled = true, const std::function<void()>& meanwhile = {}) {
        // Each call builds a new checker, and the unique_ptr destroys the previous one. The
        // permission lambda reads granted_ only when it is asked, so a test can change it before
        // clicking.
        checker_ = std::make_unique<UpdateChecker>(
            world_.settings,
            UpdateDialogServices{world_.log, world_.dialogs, fileManager_,
                                 folder_.path().toStdString() + "/",
                                 [this] { return granted_; }},
            nullptr);
        // The spy is attached before CheckOnce because the end signal may be emitted before
        // CheckOnce returns.
        QSignalSpy ended(checker_.get(), &UpdateChecker::checkEnded);
        checker_->CheckOnce();
        if (meanwhile) meanwhile();
        // An end the spy has already caught is not waited for, because wait only sees a later
        // emission and would time out.
        if (enabled && ended.isEmpty()) {
            EXPECT_TRUE(ended.wait(kWaitMs));
        }
        return *checker_;
    }
    // Looks up the named child first as a label and then as a plain text edit, so one helper reads
    // both the version labels and the notes.
    static QString Text(QWidget* dialog, const char* name) {
        if (auto* label = dialog->findChild<QLabel*>(name)) return label->text();
        return dialog->findChild<QPlainTextEdit*>(name)->toPlainText();
    }
    // Clicks "Download and Install Update" and waits for the download's end.
    std::optional<bool> Download(UpdateDialog* dialog) {
        // Attached before the click, since the end may be signalled during it. The result is the
        // signal's bool, or nullopt if nothing ends within kWaitMs.
        QSignalSpy ended(dialog, &UpdateDialog::downloadEnded);
        dialog->findChild<QPushButton*>("btnDownload")->click();
        if (ended.isEmpty() && !ended.wait(kWaitMs)) return std::nullopt;
        return ended.takeFirst().at(0).toBool();
    }
    // The path where a kept download is expected: updates/ under the folder handed to the checker.
    std::string Download() const {
        return folder_.path().toStdString() + "/updates/ostrel30-setup.exe";
    }

    AccountWorld world_;
    FakeUpdateServer server_;
    RecordingFileManager fileManager_;
    QTemporaryDir folder_;
    bool granted_ = true;
    // Declared last, so it is destroyed first, before the world, file manager and folder that it
    // was given.
    std::unique_ptr<UpdateChecker> checker_;
};

struct NewsCase {
    const char* name;
    std::string timecode;
    std::string btimecode;
    bool wantsBetas;
    const char* shown;  // the new version's text; nullptr: no dialog
};

// The test body runs once for each entry of kNewsCases.
class UpdateNewsTest : public UpdateCheckTest, public testing::WithParamInterface<NewsCase> {};

TEST_P(UpdateNewsTest, ShowsTheOfferOfANewerRelease) {
    const NewsCase& c = GetParam();
    Serve(c.timecode, c.btimecode);
    world_.Change([&c](TOstrelSettings& s) { s.WantsBetas = c.wantsBetas; });
    UpdateDialog* dialog = Check().Dialog();
    // Only the version file is fetched, because nothing is downloaded before the button is
    // clicked.
    EXPECT_EQ(server_.requests, std::vector<std::string>{"/dev/ostrel-version.dat"});
    // A news result is shown as a dialog, never as a message box.
    EXPECT_TRUE(world_.dialogs.boxes.empty());
    if (c.shown == nullptr) {
        EXPECT_EQ(dialog, nullptr);
        return;
    }
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Text(dialog, "lblThisVer"), "3.0 (March 21st, 2012)");
    EXPECT_EQ(Text(dialog, "lblNewVer"), c.shown);
    // The notes follow the offer: beta notes when betas are wanted and the beta timecode is not
    // the older one. The timecodes here all have five characters, so comparing them as strings
    // gives the same order as comparing them as numbers.
    EXPECT_EQ(Text(dialog, "memChanges"),
              c.wantsBetas && c.btimecode >= c.timecode ? "Beta notes" : "Release notes");
    dialog->close();
}

// The same file with release 41000 and beta 41005 offers 3.2b when betas are wanted and 3.1 when
// they are not.
const NewsCase kNewsCases[] = {
    {"NewerRelease", "41000", "40000", false, "3.1 (May 1st, 2012)"},
    {"ThisRelease", "40989", "41005", true, nullptr},
    {"NewerBetaWanted", "41000", "41005", true, "3.2b (June 2nd, 2012)"},
    {"NewerBetaNotWanted", "41000", "41005", false, "3.1 (May 1st, 2012)"},
};

// Each instance is named after its case, for example
// VersionFiles/UpdateNewsTest.ShowsTheOfferOfANewerRelease/NewerRelease.
INSTANTIATE_TEST_SUITE_P(VersionFiles, UpdateNewsTest, testing::ValuesIn(kNewsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateCheckTest, OffOrWithoutAServerNothingIsAsked) {
    Serve("41000", "40000");
    world_.Change([](TOstrelSettings& s) { s.CheckForUpdates = false; });
    // With checking off, Check(false) waits for no end, and no dialog may appear.
    EXPECT_EQ(Check(false).Dialog(), nullptr);
    // Gives any stray request time to reach the server before the emptiness check below.
    QTest::qWait(100);
    world_.Change([](TOstrelSettings& s) {
        s.CheckForUpdates = true;
        // An empty server address with checking on must also send nothing, and the check still
        // ends.
        s.UpdateServer.clear();
    });
    EXPECT_EQ(Check().Dialog(), nullptr);
    EXPECT_TRUE(server_.requests.empty());
    // Neither case counts as a failure, so nothing is logged.
    EXPECT_TRUE(world_.LogLines().empty());
}

TEST_F(UpdateCheckTest, OnceAProgramStart) {
    Serve("40989", "40000");
    UpdateChecker& checker = Check();
    // A second CheckOnce on the same checker must not ask again. The wait gives a second request
    // time to arrive if one were sent.
    checker.CheckOnce();
    QTest::qWait(100);
    EXPECT_EQ(server_.requests.size(), 1u);
}

// "Done" goes on the check's console line; after another line, on a line of its own.
TEST_F(UpdateCheckTest, DoneEndsTheCheckingLine) {
    Serve("40989", "40000");
    Check();
    EXPECT_EQ(world_.ConsoleLines(), std::vector<std::string>{"Checking For Updates...Done"});

    // A console line written while the check runs interrupts the checking line, so the end is then
    // written as a full line of its own after it.
    Check(true, [this] { world_.log.ConsoleLog("Launching lock screen..."); });
    EXPECT_EQ(world_.ConsoleLines(),
              (std::vector<std::string>{"Checking For Updates...Done", "Checking For Updates...",
                                        "Launching lock screen...",
                                        "Checking For Updates...Done"}));
}

TEST_F(UpdateCheckTest, AFailureIsOneLogLineAndNoDialog) {
    // Each expected line is compared only as a prefix of the logged line, so more text may follow
    // it.
    const std::pair<const char*, std::string> cases[] = {
        {"damaged", "Update check failed: Could not read new version timecode."},
        {"missing", "Update check failed: Error transferring"},
        {"unreachable", "Update check failed: Connection refused"},
    };
    for (const auto& [what, line] : cases) {
        SCOPED_TRACE(what);
        // Clearing the daily log makes the one-line count below cover only this case.
        world_.files.DeleteFile(AccountWorld::kDailyLog);
        // A letter inside the release timecode damages the file while it is still served.
        if (std::string(what) == "damaged") Serve("41x00", "41005");
        // Without the version file, the server answers with a 404.
        if (std::string(what) == "missing") server_.files.erase("/dev/ostrel-version.dat");
        if (std::string(what) == "unreachable") {
            // Listening on port 0 and then closing yields a port that nothing listens on, so
            // connecting to it is refused.
            QTcpServer closed;
            closed.listen(QHostAddress::LocalHost, 0);
            const quint16 port = closed.serverPort();
            closed.close();
            world_.Change([port](TOstrelSettings& s) {
                s.UpdateServer = "http://127.0.0.1:" + std::to_string(port);
            });
        }
        EXPECT_EQ(Check().Dialog(), nullptr);
        EXPECT_TRUE(world_.dialogs.boxes.empty());
        ASSERT_EQ(world_.LogLines().size(), 1u);
        EXPECT_EQ(world_.LogLines()[0].substr(0, line.size()), line) << world_.LogLines()[0];
    }
}

TEST_F(UpdateCheckTest, TheDownloadIsKeptOnlyWithItsChecksumAndNeverRun) {
    Serve("41000", "41005");
    world_.Change([](TOstrelSettings& s) { s.WantsBetas = true; });
    // With betas wanted and a newer beta, the beta is offered, so the download must come from
    // /b.bin.
    UpdateDialog* dialog = Check().Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Download(dialog), true);
    EXPECT_EQ(server_.requests.back(), "/b.bin");
    QFile kept(QString::fromStdString(Download()));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), kInstaller);
    // The file manager is asked exactly once to show the kept file, at this path.
    EXPECT_EQ(fileManager_.shown, std::vector<std::string>{Download()});
    EXPECT_TRUE(Text(dialog, "mem").contains("Success!"));
    dialog->close();
}

TEST_F(UpdateCheckTest, ADownloadThatDoesNotMatchItsChecksumIsRefused) {
    // Two mismatching checksums are tried: the hash of other bytes, and an empty value.
    for (const std::string& sum : {Sha256("another program"), std::string()}) {
        SCOPED_TRACE(sum);
        Serve("41000", "40000", sum);
        // Cleared every round, so the log holds only this round's refusal.
        world_.files.DeleteFile(AccountWorld::kDailyLog);
        UpdateDialog* dialog = Check().Dialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(Download(dialog), false);
        // A refused download leaves no file at the kept path.
        EXPECT_FALSE(QFile::exists(QString::fromStdString(Download())));
        EXPECT_TRUE(fileManager_.shown.empty());
        EXPECT_EQ(world_.LogLines(),
                  std::vector<std::string>{
                      "Update download refused: its SHA-256 is not the version file's"});
        dialog->close();
    }
}

TEST_F(UpdateCheckTest, ClosedWhileDownloadingLeavesNothing) {
    Serve("41000", "40000");
    // The installer request is recorded but never answered, so the download stays in progress.
    server_.held.insert("/r.bin");
    QPointer<UpdateDialog> dialog = Check().Dialog();
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QPushButton*>("btnDownload")->click();
    // Two requests mean the version file and the installer, so the download is under way.
    ASSERT_TRUE(QTest::qWaitFor([this] { return server_.requests.size() == 2; }, kWaitMs));
    // Deleting the dialog mid-download must leave neither a file nor a log line. The wait lets
    // pending events run first.
    delete dialog.data();
    QTest::qWait(100);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Download())));
    EXPECT_TRUE(world_.LogLines().empty());
}

TEST_F(UpdateCheckTest, OnlyAnAdministratorDownloads) {
    Serve("41000", "40000");
    // The permission lambda now answers no, so the click must be refused before any download
    // request.
    granted_ = false;
    QPointer<UpdateDialog> dialog = Check().Dialog();
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QPushButton*>("btnDownload")->click();
    ASSERT_EQ(world_.dialogs.boxes.size(), 1u);
    EXPECT_EQ(world_.dialogs.boxes[0],
              (MessageBoxRequest{"You must be a Ostrel administrator to update to the new version.",
                                 "Ostrel Update", MessageIcon::kError}));
    QTest::qWait(50);
    // The QPointer is null if the dialog was deleted. Otherwise the dialog must at least be
    // hidden.
    EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
    // Only the version file was ever requested.
    EXPECT_EQ(server_.requests.size(), 1u);
}

}  // namespace
}  // namespace ostrel
