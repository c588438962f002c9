/*
 * The time limit starts in the constructor and the check timer only in Watch. The time limit, the
 * launcher's lockFormClosed or a Check that finds the form mapped above the cover each call
 * Release, whichever comes first. Release stops both timers and drops the cover, so later calls do
 * nothing.
 */
#include "gui/workstation/process/early_cover_release.h"

namespace ostrel {

EarlyCoverRelease::EarlyCoverRelease(std::unique_ptr<EarlyCover> cover, Trace trace)
    : cover_(std::move(cover)), trace_(std::move(trace)) {
    limit_.setSingleShot(true);
    connect(&limit_, &QTimer::timeout, this, [this] { Release("time limit"); });
    limit_.start(kLimitMs);
    check_.setInterval(kCheckMs);
    connect(&check_, &QTimer::timeout, this, &EarlyCoverRelease::Check);
}

void EarlyCoverRelease::Watch(LockLauncher& launcher) {
    // After release Watch connects nothing and never starts the check timer.
    if (Released()) return;
    launcher_ = &launcher;
    connect(&launcher, &LockLauncher::lockFormClosed, this,
            [this] { Release("lock session ended"); });
    check_.start();
}

void EarlyCoverRelease::Check() {
    const LockForm* form = launcher_ != nullptr ? launcher_->Form() : nullptr;
    // The form's grabs are taken before it is mapped; CoveredBy looks at the map.
    if (form == nullptr || !form->InputHeld()) return;
    // Polled every kCheckMs (50 ms) until one of the release paths runs.
    if (cover_->CoveredBy(static_cast<std::uint32_t>(form->winId()))) {
        Release("lock form up, keyboard held");
    }
}

void EarlyCoverRelease::Release(const char* why) {
    if (Released()) return;
    check_.stop();
    limit_.stop();
    cover_.reset();
    trace_(std::string("Early cover removed: ") + why);
}

}  // namespace ostrel
