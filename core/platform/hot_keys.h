#pragma once

#include <cstdint>
#include <functional>

namespace ostrel {

// A key symbol with the modifiers that must be down with it (X11 numbering).
struct HotKeyCombination {
    std::uint32_t keysym = 0;
    std::uint16_t modifiers = 0;

    friend bool operator==(const HotKeyCombination&, const HotKeyCombination&) = default;
};

struct NumberedHotKey {
    int number = 0;
    HotKeyCombination combination;

    friend bool operator==(const NumberedHotKey&, const NumberedHotKey&) = default;
};

// System-wide hot keys: combinations that reach this program whichever window has the keyboard.
// A combination another program holds stays unregistered.
class HotKeys {
public:
    virtual ~HotKeys() = default;

    // Called with the hot key's number when its combination is pressed.
    virtual void SetPressedHandler(std::function<void(int number)> pressed) = 0;
    // Gives every registration back and forgets the hot keys.
    virtual void Clear() = 0;
    virtual void Add(const NumberedHotKey& hotKey) = 0;
    // Registers every hot key added; those that cannot be registered stay out.
    virtual void Activate() = 0;
    virtual bool Registered(int number) const = 0;
};

}  // namespace ostrel
