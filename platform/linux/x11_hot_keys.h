#pragma once

#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/platform/hot_keys.h"

namespace ostrel {

// System-wide hot keys: passive grabs of each combination on the root window of the X display,
// with and without CapsLock and NumLock. A combination that another client holds stays
// unregistered. Without an X display nothing is registered.
class X11HotKeys : public HotKeys, private QAbstractNativeEventFilter {
public:
    using Trace = std::function<void(const std::string&)>;

    explicit X11HotKeys(Trace trace);
    ~X11HotKeys() override;

    void SetPressedHandler(std::function<void(int number)> pressed) override {
        pressed_ = std::move(pressed);
    }
    // Gives every grab back and forgets the hot keys.
    void Clear() override;
    void Add(const NumberedHotKey& hotKey) override;
    // Grabs every hot key added; those that cannot be grabbed stay out, silently.
    void Activate() override;
    bool Registered(int number) const override;

private:
    struct Grab {
        NumberedHotKey hotKey;
        std::uint8_t keycode = 0;
        bool registered = false;
    };

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    bool GrabAll(Grab& grab);
    void Ungrab(const Grab& grab);

    Trace trace_;
    std::function<void(int number)> pressed_;
    std::vector<Grab> grabs_;
    std::uint16_t numLockMask_ = 0;
    std::uint32_t root_ = 0;
};

}  // namespace ostrel
