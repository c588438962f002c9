/*
 * Hosts TmcDetectIdle on Qt: the detector gets the sources and this host as its watch timer. Each
 * timeout of the host's timer becomes the detector's TimerTick, and events from the sources reach
 * its PowerBroadcast.
 */
#include "gui/workstation/process/idle_detector_host.h"

#include <algorithm>
#include <limits>

namespace ostrel {

IdleDetectorHost::IdleDetectorHost(std::unique_ptr<DesktopIdleSources> sources, QObject* parent)
    : QObject(parent), sources_(std::move(sources)) {
    detector_ = std::make_unique<TmcDetectIdle>(static_cast<const IdleSources&>(*sources_),
                                                static_cast<IdleWatchTimer&>(*this));
    connect(&timer_, &QTimer::timeout, this, [this] { detector_->TimerTick(); });
    sources_->SetHandler([this](int event) { detector_->PowerBroadcast(event); });
}

// The detector stops its timer while the host's members still live.
IdleDetectorHost::~IdleDetectorHost() = default;

void IdleDetectorHost::Start(std::uint32_t intervalMs) {
    // QTimer takes an int, so larger intervals are clamped: 4294967295 becomes 2147483647 ms.
    timer_.start(
        static_cast<int>(std::min<std::uint32_t>(intervalMs, std::numeric_limits<int>::max())));
}

void IdleDetectorHost::Stop() {
    timer_.stop();
}

}  // namespace ostrel
