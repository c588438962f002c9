#pragma once

#include <QAbstractNativeEventFilter>
#include <functional>

namespace ostrel {

// Keeps key and button events another program sends with XSendEvent (the send-event bit) from
// the toolkit while the lock holds the input: only the keyboard and the pointer type and click
// into the lock. `dropped` hears of the first one dropped after each Start; `own` tells the
// program's own sent events (the grab's forwarded keys), which pass.
class X11SyntheticInputFilter : public QAbstractNativeEventFilter {
public:
    X11SyntheticInputFilter(std::function<void()> dropped, std::function<bool(const void*)> own);
    ~X11SyntheticInputFilter() override;
    X11SyntheticInputFilter(const X11SyntheticInputFilter&) = delete;
    X11SyntheticInputFilter& operator=(const X11SyntheticInputFilter&) = delete;

    void Start();
    void Stop();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    std::function<void()> dropped_;
    std::function<bool(const void*)> own_;
    bool filtering_ = false;
    bool droppedAny_ = false;
};

}  // namespace ostrel
