/*
 * Offers a newer version and downloads it on request. Only two buttons act: Never rejects the
 * dialog, and Download runs the download path. DownloadClick checks authorization, enlarges the
 * dialog and reveals the status group. StartDownload checks the URL and opens a QSaveFile and a
 * SHA-256 hash. DataArrived feeds each chunk to both, and Progress updates the gauge and enforces
 * the size cap. DownloadFinished commits the file only when the transfer succeeded and the hash
 * matches.
 */
#include "gui/workstation/updates/update_dialog.h"

#include <QCryptographicHash>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkReply>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

#include "core/common/number_helpers.h"

namespace ostrel {

namespace {

constexpr int kTransferTimeoutMs = 60000;
// 2^30 bytes, that is 1 GiB or 1073741824 bytes.
constexpr qint64 kDownloadLimit = qint64(1) << 30;

// The buttons get their parent when they are added to the layout.
QPushButton* FlatButton(const char* caption, const char* name) {
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    button->setFlat(true);
    return button;
}

}  // namespace

UpdateDialog::UpdateDialog(UpdateDialogServices services, UpdateOffer offer, QWidget* parent)
    : QDialog(parent), services_(std::move(services)), offer_(std::move(offer)) {
    setObjectName("frmUpdate");
    setWindowTitle("Ostrel Updater");
    // The flag is added to the existing flags so that the dialog stays above other windows.
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("A new version of Ostrel is available."));
    auto* versions = new QGridLayout;
    auto* thisVersion = new QLabel(kThisVersionText);
    thisVersion->setObjectName("lblThisVer");
    auto* newVersion = new QLabel(QString::fromStdString(offer_.newVersion));
    newVersion->setObjectName("lblNewVer");
    versions->addWidget(new QLabel("This version: "), 0, 0);
    versions->addWidget(thisVersion, 0, 1);
    versions->addWidget(new QLabel("New version:"), 1, 0);
    versions->addWidget(newVersion, 1, 1);
    layout->addLayout(versions);
    layout->addWidget(new QLabel("Changes:"));
    auto* changes = new QPlainTextEdit(QString::fromStdString(offer_.changes));
    changes->setObjectName("memChanges");
    changes->setReadOnly(true);
    layout->addWidget(changes);
    auto* download = FlatButton("Download and Install Update", "btnDownload");
    auto* remind = FlatButton("Don't Update - Remind Me in 1 Week", "btnRemind");
    remind->setEnabled(false);
    auto* never = FlatButton("Don't Update and Don't Remind Me Again", "btnNever");
    layout->addWidget(download);
    layout->addWidget(remind);
    layout->addWidget(never);

    statusGroup_ = new QGroupBox("Update Status");
    statusGroup_->setObjectName("grpStatus");
    auto* statusLayout = new QVBoxLayout(statusGroup_);
    mem_ = new QPlainTextEdit;
    mem_->setObjectName("mem");
    mem_->setReadOnly(true);
    gauge_ = new QProgressBar;
    gauge_->setObjectName("gauge");
    gauge_->setRange(0, 100);
    received_ = new QLabel;
    received_->setObjectName("lblReceived");
    statusLayout->addWidget(mem_);
    statusLayout->addWidget(gauge_);
    statusLayout->addWidget(received_);
    statusGroup_->hide();
    layout->addWidget(statusGroup_);

    connect(download, &QPushButton::clicked, this, &UpdateDialog::DownloadClick);
    connect(never, &QPushButton::clicked, this, &QDialog::reject);
}

UpdateDialog::~UpdateDialog() {
    // Closed while downloading: the transfer ends without its handlers, the part written goes.
    if (reply_ != nullptr) {
        // Disconnecting first matters because abort emits finished at once. Without it,
        // DownloadFinished would run on a dialog that is being destroyed. The uncommitted
        // QSaveFile is then discarded when file_ is freed.
        reply_->disconnect(this);
        reply_->abort();
    }
}

std::string UpdateDialog::DownloadPath() const {
    return services_.dataFolder + kUpdateFolderName + "/" + kUpdateDownloadName;
}

void UpdateDialog::DownloadClick() {
    // A second click while a transfer runs is ignored. Once the finished reply has been deleted,
    // the QPointer turns null and a new download can start.
    if (reply_ != nullptr) return;
    if (!services_.authorizeInstall()) {
        services_.dialogs.ShowMessageBox(
            {"You must be a Ostrel administrator to update to the new version.", "Ostrel Update",
             MessageIcon::kError});
        // A refused install closes the dialog as rejected.
        reject();
        return;
    }
    resize(width(), kDownloadHeight);
    statusGroup_->show();
    StartDownload();
}

void UpdateDialog::StartDownload() {
    if (!IsWebAddress(offer_.url)) {
        Status("Invalid host: " + QString::fromStdString(offer_.url));
        services_.log.WriteLog("Update download refused: not an http or https address");
        emit downloadEnded(false);
        return;
    }
    // Creates any missing parent folders. The result is not checked here; a failure shows up when
    // the file is opened.
    QDir().mkpath(QString::fromStdString(services_.dataFolder + kUpdateFolderName));
    // QSaveFile writes to a temporary file and replaces DownloadPath only on commit, so an earlier
    // file at that path stays until a checked download is committed.
    file_ = std::make_unique<QSaveFile>(QString::fromStdString(DownloadPath()));
    if (!file_->open(QIODevice::WriteOnly)) {
        Status("Failure " + file_->errorString());
        services_.log.WriteLog("Update download failed: " + DownloadPath() + " cannot be written");
        emit downloadEnded(false);
        return;
    }
    hash_ = std::make_unique<QCryptographicHash>(QCryptographicHash::Sha256);
    QNetworkRequest request(QUrl(QString::fromStdString(offer_.url)));
    request.setTransferTimeout(kTransferTimeoutMs);
    Status("Connecting to " + request.url().host() + "...");
    reply_ = network_.get(request);
    connect(reply_, &QNetworkReply::readyRead, this, &UpdateDialog::DataArrived);
    connect(reply_, &QNetworkReply::downloadProgress, this, &UpdateDialog::Progress);
    connect(reply_, &QNetworkReply::finished, this, &UpdateDialog::DownloadFinished);
}

void UpdateDialog::DataArrived() {
    // Each chunk is hashed and written in arrival order, so the digest covers exactly the bytes in
    // the file.
    const QByteArray data = reply_->readAll();
    hash_->addData(data);
    file_->write(data);
}

void UpdateDialog::Progress(qint64 received, qint64 total) {
    // The abort makes Qt finish the reply, and DownloadFinished then reports the size rather than
    // a connection failure.
    if (received > kDownloadLimit) {
        oversized_ = true;
        reply_->abort();
        return;
    }
    // The percentage is rounded to the nearest whole number: with total 3, 1 byte gives (100+1)/3
    // = 33 and 2 bytes give (200+1)/3 = 67. When the length is unknown, total is not positive and
    // the gauge is left as it is.
    if (total > 0) gauge_->setValue(static_cast<int>((received * 100 + total / 2) / total));
    received_->setText(QString::fromStdString("Received " + FormatCount(received) + " bytes"));
}

void UpdateDialog::DownloadFinished() {
    QNetworkReply* reply = reply_;
    reply->deleteLater();
    // Collects any bytes that arrived after the last readyRead, before the hash is read.
    DataArrived();
    bool kept = false;
    // Oversize is checked first because the abort also sets an error code. The checksum is checked
    // only after a clean transfer, and the commit only after a match.
    if (oversized_) {
        Status("Failure: the download is larger than any setup program.");
        services_.log.WriteLog("Update download refused: larger than 1 GiB");
        file_->cancelWriting();
    } else if (reply->error() != QNetworkReply::NoError) {
        Status("Connection failed! " + reply->errorString());
        services_.log.WriteLog("Update download failed: " + reply->errorString().toStdString());
        file_->cancelWriting();
    } else if (!ChecksumMatches(offer_.sha256, hash_->result().toHex().toStdString())) {
        Status("The download does not match its checksum: it was not kept.");
        services_.log.WriteLog("Update download refused: its SHA-256 is not the version file's");
        file_->cancelWriting();
    } else if (!file_->commit()) {
        Status("Failure " + file_->errorString());
        services_.log.WriteLog("Update download failed: " + DownloadPath() + " cannot be written");
    } else {
        kept = true;
        Status(QString::fromStdString("Success! The installer is " + DownloadPath()));
        services_.log.WriteLog("Update downloaded to " + DownloadPath());
        // The installer is only shown in the file manager; nothing is run.
        services_.fileManager.ShowItem(DownloadPath());
    }
    Status("Disconnected.");
    // Freeing the save file after cancelWriting, or after a failed commit, leaves any earlier file
    // at DownloadPath untouched.
    file_.reset();
    // kept is true only when the commit succeeded.
    emit downloadEnded(kept);
}

void UpdateDialog::Status(const QString& line) {
    mem_->appendPlainText(line);
}

}  // namespace ostrel
