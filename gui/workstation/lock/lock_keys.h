#pragma once

#include <QObject>
#include <QWidget>
#include <functional>

#include "core/common/event_log.h"
#include "core/common/settings_store.h"
#include "core/platform/clock.h"
#include "core/workstation/lock/lock_shortcuts.h"
#include "core/workstation/lock/right_click_gesture.h"

class QKeyEvent;

namespace ostrel {

// The lock form's keyboard and pointer rules, watched for the whole program while the session
// runs: system keys swallowed, the menu keys, Alt+F4 as a close request, the shortcuts, and three
// quick right clicks opening the menu over an HTML layout. It decides; the form acts on its
// signals.
class LockKeys : public QObject {
    Q_OBJECT
public:
    LockKeys(QWidget& form, QWidget& layoutPanel, const OstrelSettingsStore& settings,
             EventLog& log, const Clock& clock, std::function<bool()> sessionEnded);
    ~LockKeys() override;

    // Right clicks count only over the fallback drawing of an HTML layout.
    void SetHtmlFallback(bool on) { htmlFallback_ = on; }
    // The lock page asked for its context menu: counted for the menu gesture.
    void PageContextMenu();
    void ResetGesture() { rightClicks_.Reset(); }
    // Tells the lock page's widgets: keys typed there follow the page's key routes.
    void SetPageWidgets(std::function<bool(const QObject*)> inPage) { inPage_ = std::move(inPage); }

signals:
    void menuRequested();
    void hideBarRequested();
    void menuButtonReleased();
    // Once the key is done with.
    void closeRequested();
    // Once the key is done with: the items open modal dialogs.
    void shortcutPressed(ostrel::LockShortcut shortcut);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool HandleLockKey(const QKeyEvent* key);
    bool HandleShortcut(const QKeyEvent* key);

    QWidget& form_;
    QWidget& layoutPanel_;
    const OstrelSettingsStore& settings_;
    EventLog& log_;
    const Clock& clock_;
    std::function<bool()> sessionEnded_;
    std::function<bool(const QObject*)> inPage_;
    RightClickGesture rightClicks_;
    bool htmlFallback_ = false;
    bool closeRequestQueued_ = false;
};

}  // namespace ostrel
