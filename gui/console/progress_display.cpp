/*
 * Redraws a progress line on standard error from a timer every 200 ms, asking the callback for
 * fresh figures each time. Clear stops the timer and erases the line only when one was drawn, and
 * the destructor clears.
 */
#include "gui/console/progress_display.h"

#include <cstdio>

namespace ostrel {

namespace {
constexpr int kRedrawMs = 200;
}

ProgressDisplay::ProgressDisplay(bool enabled, std::function<ProgressFigures()> figures,
                                 QObject* parent)
    : QObject(parent), figures_(std::move(figures)) {
    // Disabled, the timer never starts, so Draw never runs and Clear has nothing to erase.
    if (!enabled) return;
    connect(&redraw_, &QTimer::timeout, this, &ProgressDisplay::Draw);
    redraw_.start(kRedrawMs);
}

ProgressDisplay::~ProgressDisplay() {
    Clear();
}

void ProgressDisplay::Draw() {
    // Back to the line's start, the figures, the rest of the old line erased.
    std::fprintf(stderr, "\r%s\033[K", ProgressLine(figures_()).c_str());
    std::fflush(stderr);
    drawn_ = true;
}

void ProgressDisplay::Clear() {
    redraw_.stop();
    if (!drawn_) return;
    std::fprintf(stderr, "\r\033[K");
    std::fflush(stderr);
    drawn_ = false;
}

}  // namespace ostrel
