#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "core/platform/early_cover.h"
#include "gui/workstation/tray/lock_launcher.h"

namespace ostrel {

// Takes the early cover of a process that locks at start down as soon as the lock form is mapped
// above it with the keyboard held, when the lock session ends, or at the time limit, whichever
// comes first, so no black window outlives the need for it.
class EarlyCoverRelease : public QObject {
    Q_OBJECT
public:
    using Trace = std::function<void(const std::string&)>;
    static constexpr int kCheckMs = 50;
    static constexpr int kLimitMs = 10000;

    // The time limit runs from here.
    EarlyCoverRelease(std::unique_ptr<EarlyCover> cover, Trace trace);
    // Watches the lock form the launcher brings up.
    void Watch(LockLauncher& launcher);
    bool Released() const { return cover_ == nullptr; }

private:
    void Check();
    void Release(const char* why);

    std::unique_ptr<EarlyCover> cover_;
    Trace trace_;
    QPointer<LockLauncher> launcher_;
    QTimer check_;
    QTimer limit_;
};

}  // namespace ostrel
