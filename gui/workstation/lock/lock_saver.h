#pragma once

#include <QPoint>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "core/common/event_log.h"
#include "core/platform/process_launcher.h"

namespace ostrel {

// The window a screen saver draws into: a native child of the lock form that Qt never paints.
class SaverWindow : public QWidget {
public:
    explicit SaverWindow(QWidget& form);
    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    void paintEvent(QPaintEvent*) override {}
};

// Runs a screen saver inside the lock: the hack draws into a full-screen child window of the
// lock form, so the lock keeps its keyboard and pointer and its place above other windows. Any
// key, click or pointer movement ends it and the credentials show again. Whether a saver runs is
// a question about this saver's own child process.
class LockSaver : public QObject {
public:
    // `ended` runs when the saver has gone, ended by input or by itself.
    LockSaver(QWidget& form, ProcessLauncher& launcher, EventLog& log, std::function<void()> ended);
    ~LockSaver() override;

    // Runs the hack at `path` now, in place of one that runs; false when it cannot be started.
    bool Run(const std::string& path);
    // Ends the saver that runs, if any, without calling `ended`.
    void Stop();
    bool Running();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Watch();
    // Ends the saver and hands the screen back to the credentials; `why` goes to the trace.
    void End(const std::string& why);
    void DropWindow();

    QWidget& form_;
    ProcessLauncher& launcher_;
    EventLog& log_;
    std::function<void()> ended_;
    SaverWindow* window_ = nullptr;  // while a saver runs
    std::unique_ptr<ChildProcess> child_;
    QTimer watch_;
    QPoint pointer_;
};

}  // namespace ostrel
