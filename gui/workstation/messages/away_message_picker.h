#pragma once

#include <QDialog>
#include <QTimer>
#include <optional>
#include <string>

#include "core/workstation/messages/away_countdown.h"
#include "core/workstation/messages/away_presets.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace ostrel {

// "Away Message": the away message typed, taken from a preset, or the default one. With the
// countdown running it chooses the default message by itself after the given seconds, unless
// the user touches the presets or the text first.
class AwayMessagePicker : public QDialog {
    Q_OBJECT

public:
    struct Setup {
        std::string awayMessage;
        std::string defaultAwayMessage;
        int secsBeforeDefaultMsg = 10;
        bool countdown = false;
    };
    AwayMessagePicker(const AwayPresets& presets, const Setup& setup, QWidget* parent = nullptr);

    // The away message chosen once the picker has closed: the text for "&OK", the default
    // message for "Use My Default &Message", Esc and the end of the countdown.
    const std::string& Chosen() const { return chosen_; }
    bool CountdownRunning() const { return countdownTimer_.isActive(); }

    QComboBox* PresetBox() const { return presetBox_; }
    QPlainTextEdit* MessageEdit() const { return messageEdit_; }
    QPushButton* OkButton() const { return okButton_; }
    QPushButton* DefaultMessageButton() const { return defaultMessageButton_; }
    QLabel* StatusLabel() const { return statusLabel_; }

    // "Use My Default &Message", Esc, the close button and the end of the countdown.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void CountdownTick();
    void StopCountdown();
    void PresetChanged(int index);
    void OkClick();

    QComboBox* presetBox_;
    QPlainTextEdit* messageEdit_;
    QPushButton* okButton_;
    QPushButton* defaultMessageButton_;
    QLabel* statusLabel_;
    const AwayPresets& presets_;
    const std::string defaultAwayMessage_;
    AwayCountdown countdown_;
    QTimer countdownTimer_;
    std::string chosen_;
    bool pointerPlaced_ = false;
};

}  // namespace ostrel
