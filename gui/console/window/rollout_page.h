#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "gui/console/window/console_window_context.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace ostrel {

// The "Roll-Out" page: the update script run on every or on the selected computers, or every
// computer put to sleep, one computer after the other, with progress and "Stop". A computer
// that cannot be reached ends the walk.
class RolloutPage : public QWidget {
    Q_OBJECT

public:
    RolloutPage(ConsoleWindowContext& context, QWidget* parent = nullptr);

    void UpdateAll();
    void UpdateSelected();
    void SleepAll();
    void Stop();
    bool Running() const { return next_ < rows_.size(); }

    QProgressBar* Progress() const { return progress_; }
    QPushButton* StopButton() const { return stop_; }
    QLabel* StatusText() const { return status_; }

private:
    void Walk(std::vector<TComputer> rows, CommandRequest request);
    void SendNext();
    void Finish(const QString& text);

    ConsoleWindowContext& context_;
    std::vector<QPushButton*> starters_;
    QPushButton* stop_;
    QProgressBar* progress_;
    QLabel* status_;
    std::vector<TComputer> rows_;
    std::size_t next_ = 0;
    int walk_ = 0;  // which walk a reply belongs to
    CommandRequest request_;
};

}  // namespace ostrel
