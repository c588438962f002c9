#pragma once

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <cstdint>

#include "core/common/settings_store.h"
#include "gui/workstation/updates/update_dialog.h"

class QNetworkReply;

namespace ostrel {

// The update check of a program start: once, when the settings enable it and name an update
// server, it fetches the version file without holding up the start and shows the news dialog
// when there is a newer release. A failure is one line in the daily log, never a dialog.
class UpdateChecker : public QObject {
    Q_OBJECT

public:
    static constexpr qint64 kVersionFileLimit = 64 * 1024;

    UpdateChecker(OstrelSettingsStore& settings, UpdateDialogServices services,
                  QWidget* dialogParent);

    // Nothing when update checks are off or the check has run.
    void CheckOnce();
    // The news dialog while it is open.
    UpdateDialog* Dialog() const { return dialog_; }

signals:
    // The check is over: no news, a failure, or the news dialog has been opened.
    void checkEnded();

private:
    void VersionFileArrived();
    void Failed(const std::string& cause);
    // The check found what there is to find: "Done" on its console line.
    void Done();

    OstrelSettingsStore& settings_;
    UpdateDialogServices services_;
    QWidget* dialogParent_;
    bool checked_ = false;
    std::uint64_t checkingLine_ = 0;
    bool oversized_ = false;
    QNetworkAccessManager network_;
    QPointer<QNetworkReply> reply_;
    QPointer<UpdateDialog> dialog_;
};

}  // namespace ostrel
