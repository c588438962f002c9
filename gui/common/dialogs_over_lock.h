#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

class QWidget;
class QWindow;

namespace ostrel {

// While it lives, the windows the program opens over the lock form `home` (its dialogs, message
// boxes, file choosers) are kept out of the window manager's hands as the lock's own windows are:
// a window manager stacks the frames it puts around its windows below the lock, and the lock
// raises itself over any window that is not the program's own, frames included. Each such window
// takes the keyboard as it shows, as the window manager would have given it; as one closes with
// the keyboard, the keyboard goes to the window it was shown over, else to `home`, before it
// goes: a window manager hands the keyboard back only to windows it manages, and takes it for
// itself when the window that had it goes. The toolkit's own pop-ups (menus, tooltips) and the
// lock's windows already stand outside the window manager.
class DialogsOverLock : public QObject {
public:
    explicit DialogsOverLock(QWidget& home);
    ~DialogsOverLock() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Shown(QWidget* window);
    void Closing(QWidget* window);

    QWidget& home_;
    std::vector<QPointer<QWindow>> watched_;  // native windows whose closing is heard
};

}  // namespace ostrel
