#pragma once

#include <QObject>
#include <QPlainTextEdit>
#include <QWidget>
#include <functional>
#include <memory>

#include "gui/workstation/console_mirror.h"

namespace ostrel {

// The tray controller's console window: the read-only memo filling the window and the log's
// console lines in it. Z grows the window, C copies the console; a click in the memo puts the
// window away, and so does minimising it while the icon shows.
class TrayConsole : public QObject {
    Q_OBJECT

public:
    // `iconShown` tells whether the notification area holds the icon, to hide the window into.
    TrayConsole(QWidget& window, std::function<bool()> iconShown);

    ConsoleMirror& Mirror() { return *mirror_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool HandleKey(int key);

    QWidget& window_;
    std::function<bool()> iconShown_;
    QPlainTextEdit* memo_;
    std::unique_ptr<ConsoleMirror> mirror_;
};

}  // namespace ostrel
