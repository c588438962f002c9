/*
 * Lets the user pick an away message, and can fall back to the default one by itself. The
 * constructor builds the widgets and, when `setup.countdown` is set, starts a one-second timer.
 * Each tick asks `countdown_` for a status line and closes through `reject()` once it reports
 * expiry. Any touch on the preset list, a click in the text or a text change stops the timer for
 * good. `chosen_` is set only by `OkClick` (the typed text) and by `reject()` (the default
 * message), so every closing path leaves an answer.
 */
#include "gui/workstation/messages/away_message_picker.h"

#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/common/form_helpers.h"

namespace ostrel {

namespace {

constexpr int kTickMs = 1000;
// Where the pointer goes on the default-message button, from its top-left corner.
const QPoint kPointerOnDefault(10, 14);

}  // namespace

AwayMessagePicker::AwayMessagePicker(const AwayPresets& presets, const Setup& setup,
                                     QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint),
      presets_(presets),
      defaultAwayMessage_(setup.defaultAwayMessage),
      countdown_(setup.secsBeforeDefaultMsg),
      chosen_(setup.defaultAwayMessage) {
    setObjectName("frmPickAwayMsg");
    setWindowTitle("Away Message");
    setMinimumWidth(420);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* header = new QLabel("Ostrel 3.0", this);
    header->setObjectName("lblHeader");
    header->setAutoFillBackground(true);
    header->setStyleSheet(
        "background: rgb(40, 40, 40); color: lime; font-weight: bold; "
        "padding: 8px;");
    layout->addWidget(header);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 6, 10, 6);
    body->addWidget(new QLabel("Choose default, preset, or enter your own away message", this));
    presetBox_ = new QComboBox(this);
    presetBox_->setObjectName("cboPreset");
    for (const std::string& name : presets.Names())
        presetBox_->addItem(QString::fromStdString(name));
    // No preset is shown as picked, so choosing even the first entry still emits `activated`.
    presetBox_->setCurrentIndex(-1);
    body->addWidget(presetBox_);
    messageEdit_ = new QPlainTextEdit(this);
    messageEdit_->setObjectName("memAwayMessage");
    messageEdit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    messageEdit_->setPlainText(QString::fromStdString(setup.awayMessage));
    // Puts the caret after the current message, so typing adds to it instead of landing at the
    // start.
    messageEdit_->moveCursor(QTextCursor::End);
    body->addWidget(messageEdit_, 1);
    auto* buttons = new QHBoxLayout;
    okButton_ = new QPushButton("&OK", this);
    okButton_->setObjectName("btnOK");
    okButton_->setDefault(true);
    defaultMessageButton_ = new QPushButton("Use My Default &Message", this);
    defaultMessageButton_->setObjectName("btnDefaultMsg");
    buttons->addWidget(okButton_);
    buttons->addWidget(defaultMessageButton_);
    buttons->addStretch(1);
    body->addLayout(buttons);
    layout->addLayout(body, 1);
    statusLabel_ = new QLabel(this);
    statusLabel_->setObjectName("status");
    statusLabel_->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(statusLabel_);
    messageEdit_->setFocus();

    connect(okButton_, &QPushButton::clicked, this, &AwayMessagePicker::OkClick);
    // This button does not accept; it goes through the overridden `reject()`, which supplies the
    // default message.
    connect(defaultMessageButton_, &QPushButton::clicked, this, &AwayMessagePicker::reject);
    connect(presetBox_, &QComboBox::activated, this, &AwayMessagePicker::PresetChanged);
    connect(messageEdit_, &QPlainTextEdit::textChanged, this, &AwayMessagePicker::StopCountdown);
    presetBox_->installEventFilter(this);
    messageEdit_->viewport()->installEventFilter(this);

    // Without the countdown (opened from the menu) the status line stays empty: no default
    // message follows.
    if (setup.countdown) {
        countdownTimer_.setInterval(kTickMs);
        connect(&countdownTimer_, &QTimer::timeout, this, &AwayMessagePicker::CountdownTick);
        countdownTimer_.start();
        // Runs the first step at once, so the status line is filled when the dialog opens and not
        // a second later.
        CountdownTick();
    }
}

void AwayMessagePicker::CountdownTick() {
    const AwayCountdown::Tick tick = countdown_.Step();
    statusLabel_->setText(QString::fromStdString(tick.status));
    if (tick.expired) reject();
}

void AwayMessagePicker::StopCountdown() {
    // Once the timer has stopped, later clicks and text changes leave the status label as it is.
    if (!countdownTimer_.isActive()) return;
    countdownTimer_.stop();
    statusLabel_->clear();
}

void AwayMessagePicker::PresetChanged(int index) {
    StopCountdown();
    const std::optional<std::string> text =
        presets_.TextOf(presetBox_->itemText(index).toStdString());
    // Names with no text leave the edit unchanged; a filled edit also emits `textChanged`, which
    // calls `StopCountdown` again.
    if (text) messageEdit_->setPlainText(QString::fromStdString(*text));
}

void AwayMessagePicker::OkClick() {
    // Stopping first keeps a tick that is still pending from calling `reject()` and overwriting
    // `chosen_` after OK.
    countdownTimer_.stop();
    chosen_ = messageEdit_->toPlainText().toStdString();
    accept();
}

void AwayMessagePicker::reject() {
    countdownTimer_.stop();
    chosen_ = defaultAwayMessage_;
    QDialog::reject();
}

bool AwayMessagePicker::eventFilter(QObject* watched, QEvent* event) {
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool key = event->type() == QEvent::KeyPress;
    // Opening or using the preset list, or clicking into the text.
    if ((watched == presetBox_ && (press || key)) || (watched != presetBox_ && press)) {
        StopCountdown();
    }
    // The events are never swallowed, so the combo box and the text still receive them.
    return QDialog::eventFilter(watched, event);
}

void AwayMessagePicker::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Runs only on the first activation, so later window switches leave the pointer alone.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !pointerPlaced_) {
        pointerPlaced_ = true;
        // Puts the pointer 10 px right and 14 px down from the button's top-left corner, which
        // places it on the button itself.
        QCursor::setPos(defaultMessageButton_->mapToGlobal(kPointerOnDefault));
    }
}

}  // namespace ostrel
