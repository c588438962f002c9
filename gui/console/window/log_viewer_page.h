#pragma once

#include <QWidget>

#include "gui/console/window/console_window_context.h"

class QCalendarWidget;
class QDate;
class QPlainTextEdit;

namespace ostrel {

// The "Log Viewer" page: a month calendar whose days with a log on the selected workstation are
// bold, and the log of the day clicked.
class LogViewerPage : public QWidget {
    Q_OBJECT

public:
    LogViewerPage(ConsoleWindowContext& context, QWidget* parent = nullptr);

    // The days of the shown month that have a log, asked of the selected workstation.
    void LoadLogsFromComputer();
    void ShowLogOf(const QDate& date);

    QCalendarWidget* Calendar() const { return calendar_; }
    QPlainTextEdit* LogText() const { return log_; }

private:
    void BoldDays(int year, int month, const std::vector<int>& days);

    ConsoleWindowContext& context_;
    QCalendarWidget* calendar_;
    QPlainTextEdit* log_;
};

}  // namespace ostrel
