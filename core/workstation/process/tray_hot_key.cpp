/*
 * Turns the hot-key settings into X11 key grabs and into the text the tray shows. LockHotKeyOf and
 * HotKeysToRegister pick the key symbols and modifier masks. GrabModifierVariants widens one
 * combination into every CapsLock and NumLock state that must be grabbed. HotKeyModifiersOf strips
 * those lock bits from an event's state, so it matches the registered modifiers again.
 */
#include "core/workstation/process/tray_hot_key.h"

namespace ostrel {

namespace {

bool IsLetterIndex(int index) {
    return index >= 0 && index < kLetterCount;
}

}  // namespace

std::optional<HotKeyCombination> LockHotKeyOf(const TOstrelSettings& settings) {
    if (!IsLetterIndex(settings.hkHotKeyIndex)) return std::nullopt;
    std::uint16_t modifiers = 0;
    if (settings.hkCtrl) modifiers |= kX11ControlMask;
    if (settings.hkAlt) modifiers |= kX11Mod1Mask;
    if (settings.hkShift) modifiers |= kX11ShiftMask;
    if (settings.hkWin) modifiers |= kX11Mod4Mask;
    // Letters map onto consecutive lowercase keysyms: index 18 gives 0x61 + 18 = 0x73, which is
    // "s".
    return HotKeyCombination{kKeysymLowerA + static_cast<std::uint32_t>(settings.hkHotKeyIndex),
                             modifiers};
}

std::vector<NumberedHotKey> HotKeysToRegister(const TOstrelSettings& settings, bool showDebug) {
    std::vector<NumberedHotKey> keys;
    // Without a valid letter no lock key is registered, which leaves at most the debug key.
    if (const auto lock = LockHotKeyOf(settings)) keys.push_back({kLockHotKey, *lock});
    if (showDebug) keys.push_back({kDebugHotKey, {kKeysymEscape, kX11Mod1Mask}});
    return keys;
}

std::vector<std::uint16_t> GrabModifierVariants(std::uint16_t modifiers,
                                                std::uint16_t numLockMask) {
    std::vector<std::uint16_t> variants{modifiers,
                                        static_cast<std::uint16_t>(modifiers | kX11LockMask)};
    // Example: Ctrl with NumLock on bit 0x10 gives 0x04, 0x06, 0x14 and 0x16. When NumLock has no
    // bit, or shares CapsLock's bit, the first two are enough.
    if (numLockMask != 0 && numLockMask != kX11LockMask) {
        variants.push_back(static_cast<std::uint16_t>(modifiers | numLockMask));
        variants.push_back(static_cast<std::uint16_t>(modifiers | numLockMask | kX11LockMask));
    }
    return variants;
}

std::uint16_t HotKeyModifiersOf(std::uint16_t state, std::uint16_t numLockMask) {
    // Example: state 0x116, which is a button bit plus NumLock 0x10, Ctrl and CapsLock, first
    // becomes 0x16 under the 0xff mask and then 0x04.
    return static_cast<std::uint16_t>(state & kX11ModifierBits & ~(kX11LockMask | numLockMask));
}

std::string HotKeyText(const TOstrelSettings& settings) {
    std::string text;
    if (settings.hkCtrl) text += "Ctrl + ";
    if (settings.hkAlt) text += "Alt + ";
    if (settings.hkShift) text += "Shift + ";
    if (settings.hkWin) text += "Win + ";
    // An index outside 0 to 25 leaves only the modifiers, so the text ends with "+ ".
    if (IsLetterIndex(settings.hkHotKeyIndex))
        text += static_cast<char>('A' + settings.hkHotKeyIndex);
    return text;
}

std::string TrayReadyText(const std::string& hotKeyText) {
    return "Double click or press " + hotKeyText + " to lock system.";
}

}  // namespace ostrel
