/*
 * Wraps a platform hot-key set. Register clears it, adds the numbered keys derived from the
 * settings and the debug switch, and activates them; presses of the lock number become
 * lockPressed.
 */
#include "gui/workstation/tray/tray_hot_key.h"

#include "core/workstation/process/tray_hot_key.h"

namespace ostrel {

TrayHotKey::TrayHotKey(std::unique_ptr<HotKeys> hotKeys, const OstrelSettingsStore& settings)
    : hotKeys_(std::move(hotKeys)), settings_(settings) {
    hotKeys_->SetPressedHandler([this](int number) {
        if (number == kLockHotKey) emit lockPressed();
    });
}

void TrayHotKey::Register(bool showDebug) {
    hotKeys_->Clear();
    for (const NumberedHotKey& hotKey : HotKeysToRegister(*settings_.Get(), showDebug)) {
        hotKeys_->Add(hotKey);
    }
    hotKeys_->Activate();
}

std::string TrayHotKey::Text() const {
    return HotKeyText(*settings_.Get());
}

}  // namespace ostrel
