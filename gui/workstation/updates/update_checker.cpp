/*
 * Runs the start-up version check at most once. CheckOnce sets checked_ before anything can fail,
 * so a failed check or an empty server name is not retried. The version file is fetched
 * asynchronously, with a 15-second transfer timeout, and VersionFileArrived judges its body. Each
 * check that gets past the first guard ends with a single checkEnded, whether it finds no news,
 * fails, or opens the news dialog.
 */
#include "gui/workstation/updates/update_checker.h"

#include <QNetworkReply>

#include "gui/common/form_helpers.h"

namespace ostrel {

namespace {

constexpr int kVersionFileTimeoutMs = 15000;
constexpr const char* kChecking = "Checking For Updates...";
constexpr const char* kDone = "Done";

}  // namespace

UpdateChecker::UpdateChecker(OstrelSettingsStore& settings, UpdateDialogServices services,
                             QWidget* dialogParent)
    : settings_(settings), services_(std::move(services)), dialogParent_(dialogParent) {}

void UpdateChecker::CheckOnce() {
    if (checked_ || !settings_.Get()->CheckForUpdates) return;
    checked_ = true;
    // The console line's id is kept so that Done can append "Done" to that same line.
    checkingLine_ = services_.log.ConsoleLog(kChecking);
    services_.log.DebugLog("***********creating frmUpdate");
    const std::string server = settings_.Get()->UpdateServer;
    if (server.empty()) {
        services_.log.DebugLog("update check: no update server set");
        emit checkEnded();
        return;
    }
    // An empty result means the server setting is not an http or https address; in that case
    // nothing is requested.
    const std::optional<std::string> url = VersionFileUrl(server);
    if (!url) {
        Failed("the update server is no http or https address");
        return;
    }
    services_.log.DebugLog("update form created");
    services_.log.DebugLog("getting");
    QNetworkRequest request(QUrl(QString::fromStdString(*url)));
    request.setTransferTimeout(kVersionFileTimeoutMs);
    reply_ = network_.get(request);
    // Once the byte count passes kVersionFileLimit, the reply is aborted. Qt then finishes it with
    // an error, and oversized_ lets VersionFileArrived report the size rather than the cancel
    // text.
    connect(reply_, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
        if (received <= kVersionFileLimit) return;
        oversized_ = true;
        reply_->abort();
    });
    connect(reply_, &QNetworkReply::finished, this, &UpdateChecker::VersionFileArrived);
}

void UpdateChecker::VersionFileArrived() {
    QNetworkReply* reply = reply_;
    // deleteLater keeps the reply readable for the rest of this call; it is freed only after
    // control returns to the event loop.
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        Failed(oversized_ ? "the version file is larger than 64 KiB"
                          : reply->errorString().toStdString());
        return;
    }
    services_.log.DebugLog("body");
    const UpdateVerdict verdict =
        JudgeVersionFile(reply->readAll().toStdString(), settings_.Get()->WantsBetas);
    if (verdict.news == UpdateNews::kUnreadableTimeCode) {
        Failed("Could not read new version timecode.");
        return;
    }
    if (verdict.news == UpdateNews::kCurrent) {
        services_.log.DebugLog("ostrel version is current.");
        Done();
        return;
    }
    services_.log.DebugLog("new version available");
    // dialog_ is a QPointer, so Dialog() returns null once the dialog has been destroyed.
    dialog_ = new UpdateDialog(services_, verdict.offer, dialogParent_);
    services_.log.DebugLog("showmodal");
    CentreOnScreen(dialog_);
    OpenModal(dialog_);
    dialog_->raise();
    dialog_->activateWindow();
    // Done, and so checkEnded, follows the dialog's opening.
    Done();
}

void UpdateChecker::Done() {
    // On the check's own line; once other lines have come, on a line of its own, so that it is
    // never read as the end of another.
    if (!services_.log.AppendToConsoleLine(checkingLine_, kDone)) {
        // If the original line can no longer be extended, the whole text is written again, for
        // example "Checking For Updates...Done".
        services_.log.ConsoleLog(std::string(kChecking) + kDone);
    }
    emit checkEnded();
}

void UpdateChecker::Failed(const std::string& cause) {
    // Failures go to the log as one line; the user sees no dialog.
    services_.log.WriteLog("Update check failed: " + cause);
    emit checkEnded();
}

}  // namespace ostrel
