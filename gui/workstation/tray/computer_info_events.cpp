/*
 * Turns the platform's power callback into a Qt signal and folds screen changes into one
 * DisplayChanged. Every screen signal restarts a single-shot timer with a zero interval, so a
 * burst of signals handled in one pass of the event loop emits once.
 */
#include "gui/workstation/tray/computer_info_events.h"

#include <QGuiApplication>
#include <QScreen>

namespace ostrel {

ComputerInfoEvents::ComputerInfoEvents(std::unique_ptr<PowerEvents> power, QObject* parent)
    : QObject(parent), power_(std::move(power)) {
    power_->SetHandler([this](int event) { emit PowerEvent(event); });

    displayBurst_.setSingleShot(true);
    displayBurst_.setInterval(0);
    connect(&displayBurst_, &QTimer::timeout, this, &ComputerInfoEvents::DisplayChanged);
    for (QScreen* screen : QGuiApplication::screens()) WatchScreen(screen);
    // A new screen is watched for geometry changes, and adding it also counts as a display change.
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        WatchScreen(screen);
        displayBurst_.start();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, &displayBurst_, qOverload<>(&QTimer::start));
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, &displayBurst_,
            qOverload<>(&QTimer::start));
}

void ComputerInfoEvents::WatchScreen(QScreen* screen) {
    connect(screen, &QScreen::geometryChanged, &displayBurst_, qOverload<>(&QTimer::start));
}

}  // namespace ostrel
