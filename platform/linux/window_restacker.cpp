/*
 * Listens for map and configure notifications on the root window through Qt's native event filter,
 * and throttles calls to restack with a single-shot settle timer. The first change of a burst is
 * named and restacks at once, which starts the timer. Later changes only set again_ and queue
 * names; the timeout then names them and restacks once more, starting a new interval. Start adds
 * substructure notifications to the root's existing mask, and Stop puts that mask back.
 */
#include "platform/linux/window_restacker.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdlib>

#include "platform/linux/x11_connection.h"

namespace ostrel {

WindowRestacker::WindowRestacker(std::function<void()> restack, Trace trace, Mapped mapped)
    : restack_(std::move(restack)), trace_(std::move(trace)), mapped_(std::move(mapped)) {
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&settle_, &QTimer::timeout, this, [this] {
        // A quiet interval ends the burst, and nothing more is done.
        if (!again_) return;
        again_ = false;
        for (const Change& change : whileSettling_) Name(change);
        whileSettling_.clear();
        // Reset so that, in the interval this restack starts, every changed window is named again,
        // including the one that began the burst.
        burstStart_ = XCB_NONE;
        Restack();
    });
}

WindowRestacker::~WindowRestacker() {
    Stop();
}

void WindowRestacker::Start() {
    if (watching_) return;
    connection_ = QtX11Connection();
    if (connection_ == nullptr) return;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    // The toolkit listens on the root window too: its events stay selected.
    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
        connection_, xcb_get_window_attributes(connection_, root_), nullptr);
    rootMask_ = attributes != nullptr ? attributes->your_event_mask : 0;
    std::free(attributes);
    // Combined with the old mask, because setting a client's event mask on a window replaces its
    // previous selection.
    const std::uint32_t mask = rootMask_ | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
    QCoreApplication::instance()->installNativeEventFilter(this);
    watching_ = true;
}

void WindowRestacker::Stop() {
    if (!watching_) return;
    watching_ = false;
    settle_.stop();
    again_ = false;
    whileSettling_.clear();
    burstStart_ = XCB_NONE;
    QCoreApplication::instance()->removeNativeEventFilter(this);
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &rootMask_);
    xcb_flush(connection_);
}

bool WindowRestacker::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks events sent with SendEvent and is masked off.
    switch (event->response_type & ~0x80) {
        case XCB_MAP_NOTIFY: {
            const auto* map = static_cast<const xcb_map_notify_event_t*>(message);
            // Only notifications about the root's own children count.
            if (map->event != root_) break;
            if (map->override_redirect == 0 && !IsOwnX11Window(map->window)) {
                mapped_(map->window);
            }
            Changed(map->window, "mapped");
            break;
        }
        case XCB_CONFIGURE_NOTIFY: {
            const auto* configure = static_cast<const xcb_configure_notify_event_t*>(message);
            if (configure->event == root_) Changed(configure->window, "restacked");
            break;
        }
        default:
            break;
    }
    // Returning false leaves every event to Qt as usual.
    return false;
}

void WindowRestacker::Changed(xcb_window_t window, const char* what) {
    if (IsOwnX11Window(window)) return;
    if (settle_.isActive()) {
        again_ = true;
        // A window already named in this burst is not queued a second time.
        const bool named = window == burstStart_ ||
                           std::any_of(whileSettling_.begin(), whileSettling_.end(),
                                       [window](const Change& c) { return c.window == window; });
        if (!named && whileSettling_.size() < kNamedPerBurst) {
            whileSettling_.push_back({window, what});
        }
        return;
    }
    burstStart_ = window;
    Name({window, what});
    Restack();
}

void WindowRestacker::Name(const Change& change) {
    trace_("Restack: window " + std::to_string(change.window) + " " + change.what +
           ", lock raised");
}

void WindowRestacker::Restack() {
    restack_();
    settle_.start();
}

}  // namespace ostrel
