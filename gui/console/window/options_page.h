#pragma once

#include <QWidget>
#include <string>

#include "core/console/console_settings.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace ostrel {

// The "Options" page: a control for each console setting and "Save and Apply".
class OptionsPage : public QWidget {
    Q_OBJECT

public:
    OptionsPage(std::string ownAddress, QWidget* parent = nullptr);

    // Puts the values into the controls.
    void Show(const ConsoleSettings& settings);
    // The values of the controls over `stored`: the scan addresses and the sorted column are kept
    // from it, and so is the port while its field holds no number.
    ConsoleSettings Read(const ConsoleSettings& stored) const;
    // own address + ":" + port + "/manager"
    QString WebServerUrl(int port) const;

    QSpinBox* ScanTimeout() const { return scanTimeout_; }
    QSpinBox* UdpTimeout() const { return udpTimeout_; }
    QSpinBox* HttpTimeout() const { return httpTimeout_; }
    QSpinBox* RefreshTime() const { return refreshTime_; }
    QCheckBox* AutoRefresh() const { return autoRefresh_; }
    QCheckBox* HideUpdate() const { return hideUpdate_; }
    QCheckBox* EnableServer() const { return enableServer_; }
    QLineEdit* WebPort() const { return webPort_; }
    QLabel* WebServerUrlLabel() const { return url_; }
    QCheckBox* MinimizeToTray() const { return minimizeToTray_; }
    QPushButton* SaveButton() const { return save_; }

signals:
    void SaveAndApply();

private:
    void EnableServerChanged();

    std::string ownAddress_;
    QSpinBox* scanTimeout_;
    QSpinBox* udpTimeout_;
    QSpinBox* httpTimeout_;
    QSpinBox* refreshTime_;
    QCheckBox* autoRefresh_;
    QCheckBox* hideUpdate_;
    QCheckBox* enableServer_;
    QLabel* portLabel_;
    QLineEdit* webPort_;
    QLabel* url_;
    QCheckBox* minimizeToTray_;
    QPushButton* save_;
};

}  // namespace ostrel
