#pragma once

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QTimer>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace ostrel {

// Watches the screen for other programs' windows that map themselves or change their place in
// the stack (notifications, override-redirect pop-ups, windows kept above) and calls `restack`
// on the event itself, so the lock is on top again within milliseconds. A burst of changes gets
// the first call at once and one more after it, at most one per kSettleMs; each window that
// changed is named in the trace (up to kNamedPerBurst of those that came while settling). The
// other programs' windows are never touched. `mapped` hears of each top-level window another
// program maps (override-redirect pop-ups aside) before the restack.
class WindowRestacker : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    using Trace = std::function<void(const std::string&)>;
    static constexpr int kSettleMs = 15;
    static constexpr std::size_t kNamedPerBurst = 8;

    using Mapped = std::function<void(xcb_window_t)>;
    WindowRestacker(std::function<void()> restack, Trace trace, Mapped mapped);
    ~WindowRestacker() override;

    void Start();
    void Stop();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    struct Change {
        xcb_window_t window;
        const char* what;
    };
    void Changed(xcb_window_t window, const char* what);
    void Name(const Change& change);
    void Restack();

    std::function<void()> restack_;
    Trace trace_;
    Mapped mapped_;
    QTimer settle_;
    bool again_ = false;                  // a change came while settling
    xcb_window_t burstStart_ = XCB_NONE;  // the window named as the burst began
    std::vector<Change> whileSettling_;   // the others that changed while settling, each once
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_NONE;
    std::uint32_t rootMask_ = 0;  // the root window's event mask before the watch
    bool watching_ = false;
};

}  // namespace ostrel
