#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include "gui/console/window/console_window_context.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace ostrel {

// The "Network" page: discovery, and the manual range scan with its progress and a way to stop
// it.
class NetworkPage : public QWidget {
    Q_OBJECT

public:
    NetworkPage(ConsoleWindowContext& context, QWidget* parent = nullptr);

    QLineEdit* StartEdit() const { return start_; }
    QLineEdit* EndEdit() const { return end_; }
    QPushButton* ScanButton() const { return scan_; }
    QPushButton* CancelButton() const { return cancel_; }
    QProgressBar* Progress() const { return progress_; }
    QGroupBox* ScanGroup() const { return group_; }

    void StartScan();
    void Discover();

signals:
    // A click on "Manual Network Scan".
    void ScanGroupClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowProgress();
    void Finished();

    ConsoleWindowContext& context_;
    QGroupBox* group_;
    QLineEdit* start_;
    QLineEdit* end_;
    QPushButton* scan_;
    QPushButton* cancel_;
    QProgressBar* progress_;
    QLabel* figures_;
    QTimer tick_;
    QElapsedTimer clock_;
};

}  // namespace ostrel
