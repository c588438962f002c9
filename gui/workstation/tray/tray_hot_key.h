#pragma once

#include <QObject>
#include <memory>
#include <string>

#include "core/common/settings_store.h"
#include "core/platform/hot_keys.h"

namespace ostrel {

// The tray's system-wide hot key: the lock combination of the settings, and with -showdebug the
// debug one. Says when the lock combination is pressed.
class TrayHotKey : public QObject {
    Q_OBJECT

public:
    TrayHotKey(std::unique_ptr<HotKeys> hotKeys, const OstrelSettingsStore& settings);

    // Registers the hot keys of the settings, again when they are registered already.
    void Register(bool showDebug);
    // "Ctrl + Alt + S": the lock hot key as the tray shows it.
    std::string Text() const;

signals:
    void lockPressed();

private:
    std::unique_ptr<HotKeys> hotKeys_;
    const OstrelSettingsStore& settings_;
};

}  // namespace ostrel
