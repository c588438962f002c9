#pragma once

#include <QObject>
#include <QTimer>
#include <memory>

#include "core/platform/power_events.h"

class QScreen;

namespace ostrel {

// The power and display events the tray controller reacts to: the platform's power broadcasts
// (suspend, resume, battery low) and any change of the screens (added, removed, resized,
// primary changed), one event per burst of screen signals.
class ComputerInfoEvents : public QObject {
    Q_OBJECT

public:
    explicit ComputerInfoEvents(std::unique_ptr<PowerEvents> power, QObject* parent = nullptr);

signals:
    // A power-broadcast event number (platform/sleep_events.h).
    void PowerEvent(int event);
    void DisplayChanged();

private:
    void WatchScreen(QScreen* screen);

    std::unique_ptr<PowerEvents> power_;
    QTimer displayBurst_;
};

}  // namespace ostrel
