/*
 * Keeps one process-wide timestamp of the last keyboard or mouse event that any object of the
 * application received. Install puts a single filter on the application object. Its eventFilter
 * stamps the time for each user input event and then lets the event pass. ApplicationIdleMs
 * subtracts that stamp from now.
 */
#include "platform/linux/idle_input_filter.h"

#include <QCoreApplication>
#include <QEvent>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>

namespace ostrel {
namespace {

using Clock = std::chrono::steady_clock;

// Stored as steady-clock ticks so that it fits in an atomic; relaxed order suffices because this
// single number is all that is shared.
std::atomic<Clock::rep> lastInput{Clock::now().time_since_epoch().count()};

void NoteInput() {
    lastInput.store(Clock::now().time_since_epoch().count(), std::memory_order_relaxed);
}

bool IsUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
            return true;
        default:
            return false;
    }
}

}  // namespace

void IdleInputFilter::Install() {
    // A function-local static runs the lambda only once, even when several threads call Install at
    // the same time.
    static const bool installed = [] {
        QCoreApplication* application = QCoreApplication::instance();
        // Parented to the application, which owns the filter and deletes it.
        application->installEventFilter(new IdleInputFilter(application));
        NoteInput();
        return true;
    }();
    (void)installed;
}

std::uint32_t IdleInputFilter::ApplicationIdleMs() {
    const Clock::duration idle = Clock::now().time_since_epoch() -
                                 Clock::duration(lastInput.load(std::memory_order_relaxed));
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(idle).count();
    // Clamped to 0..4294967295 ms, so idleness beyond about 49.7 days saturates instead of
    // wrapping.
    return static_cast<std::uint32_t>(
        std::clamp<decltype(ms)>(ms, 0, std::numeric_limits<std::uint32_t>::max()));
}

bool IdleInputFilter::eventFilter(QObject* watched, QEvent* event) {
    if (IsUserInput(event->type())) NoteInput();
    // The base filter returns false, so input still reaches its target; this filter only observes.
    return QObject::eventFilter(watched, event);
}

}  // namespace ostrel
