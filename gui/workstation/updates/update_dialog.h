#pragma once

#include <QDialog>
#include <QNetworkAccessManager>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "core/common/event_log.h"
#include "core/platform/dialogs.h"
#include "core/platform/file_manager.h"
#include "core/workstation/admin/update_check.h"

class QCryptographicHash;
class QGroupBox;
class QLabel;
class QNetworkReply;
class QPlainTextEdit;
class QProgressBar;
class QSaveFile;

namespace ostrel {

// What the update dialog works with.
struct UpdateDialogServices {
    EventLog& log;
    Dialogs& dialogs;
    FileManager& fileManager;
    std::string dataFolder;  // ends with "/"
    // Asks for the administrator's permission to install; true when granted.
    std::function<bool()> authorizeInstall;
};

// The news of a newer version. "Download and Install Update" fetches the offer into the data
// folder's updates folder, keeps it only when its SHA-256 is the one the version file gives, and
// shows the file in the file manager for a person to install: nothing is run.
class UpdateDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int kDownloadHeight = 352;

    UpdateDialog(UpdateDialogServices services, UpdateOffer offer, QWidget* parent = nullptr);
    ~UpdateDialog() override;

    // Where a checked download is kept.
    std::string DownloadPath() const;

signals:
    // The download ended, kept or not.
    void downloadEnded(bool kept);

private:
    void DownloadClick();
    void StartDownload();
    void DataArrived();
    void Progress(qint64 received, qint64 total);
    void DownloadFinished();
    void Status(const QString& line);

    UpdateDialogServices services_;
    const UpdateOffer offer_;
    QGroupBox* statusGroup_ = nullptr;
    QPlainTextEdit* mem_ = nullptr;
    QProgressBar* gauge_ = nullptr;
    QLabel* received_ = nullptr;
    QNetworkAccessManager network_;
    QPointer<QNetworkReply> reply_;
    std::unique_ptr<QSaveFile> file_;
    std::unique_ptr<QCryptographicHash> hash_;
    bool oversized_ = false;
};

}  // namespace ostrel
