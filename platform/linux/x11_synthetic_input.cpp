/*
 * Swallows X11 key and button events that carry the send-event bit, as the toolkit would otherwise
 * deliver them, from Start until Stop, by installing itself as the application's native event
 * filter. The `own` callback can pass events back through. `dropped` is called once, on the first
 * event swallowed after each Start.
 */
#include "platform/linux/x11_synthetic_input.h"

#include <xcb/xcb.h>

#include <QCoreApplication>

namespace ostrel {

namespace {

constexpr std::uint8_t kSendEventBit = 0x80;

}  // namespace

X11SyntheticInputFilter::X11SyntheticInputFilter(std::function<void()> dropped,
                                                 std::function<bool(const void*)> own)
    : dropped_(std::move(dropped)), own_(std::move(own)) {}

X11SyntheticInputFilter::~X11SyntheticInputFilter() {
    Stop();
}

void X11SyntheticInputFilter::Start() {
    droppedAny_ = false;
    // Start clears droppedAny_ before this check, so a repeated Start still gets a fresh
    // first-drop report. Without an application object there is nothing to install into, and
    // filtering_ stays false.
    if (filtering_ || QCoreApplication::instance() == nullptr) return;
    QCoreApplication::instance()->installNativeEventFilter(this);
    filtering_ = true;
}

void X11SyntheticInputFilter::Stop() {
    if (!filtering_) return;
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
    filtering_ = false;
}

bool X11SyntheticInputFilter::nativeEventFilter(const QByteArray& eventType, void* message,
                                                qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const std::uint8_t responseType = static_cast<const xcb_generic_event_t*>(message)->response_type;
    // Events the server generated itself lack the bit, and they always pass.
    if ((responseType & kSendEventBit) == 0) return false;
    switch (responseType & ~kSendEventBit) {
        case XCB_KEY_PRESS:
        case XCB_KEY_RELEASE:
        case XCB_BUTTON_PRESS:
        case XCB_BUTTON_RELEASE:
            break;
        default:
            return false;
    }
    // Only after the type check is `own` asked, so it only ever sees sent key and button events.
    if (own_ && own_(message)) return false;
    if (!droppedAny_) {
        droppedAny_ = true;
        dropped_();
    }
    return true;
}

}  // namespace ostrel
