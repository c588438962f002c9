/*
 * Installs one application-wide event filter that judges every widget's key presses, context menus
 * and key releases while the session runs, and turns them into signals the form acts on. A key
 * press first meets the system-key rules in any window while no modal dialog is open. Keys into
 * the lock page then follow the page's routes, and only keys into the form's own window can become
 * shortcuts. Alt+F4 and shortcuts are emitted through queued calls, so their slots run after the
 * filter has returned.
 */
#include "gui/workstation/lock/lock_keys.h"

#include <QApplication>
#include <QKeyEvent>

#include "core/workstation/lock/system_keys.h"

namespace ostrel {

namespace {

// The key in the lock's virtual-key numbering, shortcut keys included; 0 for other keys.
int ShortcutKeyCode(int qtKey) {
    // The offset from Qt's F1 is added to the lock's F1 code: F5 gives kKeyF1 + 4, and C gives
    // kKeyLetterA + 2 in the line below.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return kKeyF1 + (qtKey - Qt::Key_F1);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return kKeyLetterA + (qtKey - Qt::Key_A);
    return 0;
}

// The same event is judged twice, in lock numbering and in shortcut numbering, so the key code is
// passed in while the modifiers are always read from the event.
KeyDownState KeyStateOf(const QKeyEvent* key, int virtualKey) {
    KeyDownState state;
    state.virtualKey = virtualKey;
    state.altDown = key->modifiers().testFlag(Qt::AltModifier);
    state.ctrlDown = key->modifiers().testFlag(Qt::ControlModifier);
    state.shiftDown = key->modifiers().testFlag(Qt::ShiftModifier);
    return state;
}

// The key as the lock's keyboard rules number it; 0 for keys the rules do not name.
int LockKeyCode(int qtKey) {
    // Tab and Backtab (Shift+Tab) share one code; Meta and Super_L both count as the left Windows
    // key.
    switch (qtKey) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return kKeyTab;
        case Qt::Key_Escape:
            return kKeyEscape;
        case Qt::Key_F4:
            return kKeyF4;
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
            return kKeyLeftWindows;
        case Qt::Key_Super_R:
            return kKeyRightWindows;
        default:
            return 0;
    }
}

}  // namespace

LockKeys::LockKeys(QWidget& form, QWidget& layoutPanel, const OstrelSettingsStore& settings,
                   EventLog& log, const Clock& clock, std::function<bool()> sessionEnded)
    : form_(form),
      layoutPanel_(layoutPanel),
      settings_(settings),
      log_(log),
      clock_(clock),
      sessionEnded_(std::move(sessionEnded)) {
    // Filtering qApp rather than the form lets the rules see keys sent to the browser's widgets
    // and to every other window.
    qApp->installEventFilter(this);
}

LockKeys::~LockKeys() {
    qApp->removeEventFilter(this);
}

bool LockKeys::HandleLockKey(const QKeyEvent* key) {
    // A key the rules do not name still reaches DecideSystemKey with code 0 and its modifiers.
    const KeyDownState state = KeyStateOf(key, LockKeyCode(key->key()));
    // The bar and menu signals are emitted before the discard check, so one key can both trigger
    // them and be swallowed.
    const SystemKeyDecision decision = DecideSystemKey(state, settings_.Get()->HideOstrelBar);
    if (decision.hideBar) emit hideBarRequested();
    if (decision.openMenu) emit menuRequested();
    if (decision.discard) {
        log_.ConsoleLog("System Keys Intercepted");
        return true;
    }
    if (state.virtualKey == kKeyF4 && state.altDown) {
        // The close request, which a running session refuses; asked once the key is done with.
        if (!closeRequestQueued_) {
            // Auto-repeated Alt+F4 presses that arrive before the queued call runs add no second
            // request; the flag clears when it runs.
            closeRequestQueued_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    closeRequestQueued_ = false;
                    emit closeRequested();
                },
                Qt::QueuedConnection);
        }
        // Alt+F4 is swallowed whether or not a request was queued.
        return true;
    }
    // Escape signals the menu button's release but still goes on to its target.
    if (state.virtualKey == kKeyEscape) emit menuButtonReleased();
    return false;
}

bool LockKeys::HandleShortcut(const QKeyEvent* key) {
    const LockShortcut shortcut = ShortcutOf(KeyStateOf(key, ShortcutKeyCode(key->key())));
    if (shortcut == LockShortcut::kNone) return false;
    // The shortcut is captured by value because the slot runs after this method has returned.
    QMetaObject::invokeMethod(
        this, [this, shortcut] { emit shortcutPressed(shortcut); }, Qt::QueuedConnection);
    return true;
}

// The timestamp comes from the injected clock, so the gesture's timing follows that clock.
void LockKeys::PageContextMenu() {
    // The page's own context menu never shows; three quick right clicks open ours.
    if (rightClicks_.Click(clock_.TickMs())) emit menuRequested();
}

bool LockKeys::eventFilter(QObject* watched, QEvent* event) {
    // The isWidgetType check is what makes the later casts to QWidget valid; once the session has
    // ended, every event passes although the filter stays installed.
    if (!watched->isWidgetType() || sessionEnded_()) return false;
    // Keys typed into the lock's own dialogs follow those dialogs' rules.
    const bool formKeys = QApplication::activeModalWidget() == nullptr &&
                          static_cast<QWidget*>(watched)->window() == &form_;
    if (event->type() == QEvent::KeyPress && QApplication::activeModalWidget() == nullptr) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (HandleLockKey(key)) return true;
        // Before SetPageWidgets is called, inPage_ is empty and page routing is skipped; kForm
        // falls through to the shortcut check, kPage hands the key to the page untouched.
        if (formKeys && inPage_ && inPage_(watched)) {
            switch (RoutePageKey(KeyStateOf(key, ShortcutKeyCode(key->key())))) {
                case PageKeyRoute::kSwallowed:
                    return true;
                case PageKeyRoute::kPage:
                    return false;
                case PageKeyRoute::kForm:
                    break;
            }
        }
        if (formKeys && HandleShortcut(key)) return true;
    }
    // Context menus are eaten only while the HTML fallback is on, and only from the layout panel
    // or its descendants; this check ignores modal dialogs.
    if (event->type() == QEvent::ContextMenu && htmlFallback_ &&
        (watched == &layoutPanel_ || layoutPanel_.isAncestorOf(static_cast<QWidget*>(watched)))) {
        PageContextMenu();
        return true;
    }
    if (event->type() == QEvent::KeyRelease && formKeys) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Auto-repeat releases are skipped, so holding F1 writes one line.
        if (key->key() == Qt::Key_F1 && !key->isAutoRepeat()) log_.ConsoleLog("frmMainHELP");
    }
    return false;
}

}  // namespace ostrel
