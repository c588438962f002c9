/*
 * Builds a settings form whose spin boxes, check boxes and port field mirror ConsoleSettings. Show
 * copies a settings value into the controls, and Read copies the controls back over a stored
 * value, so fields the page has no control for pass through unchanged. The Enable Web Server box
 * enables or greys out the port label, the port field and the URL label, and typing in the port
 * field rewrites the URL label as you type. The save button only emits SaveAndApply; reading and
 * applying the values is left to whatever is connected to that signal.
 */
#include "gui/console/window/options_page.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

namespace ostrel {

namespace {

// Every spin box here shows an " ms" suffix, but value() still returns the plain integer, so Read
// gets milliseconds without parsing any text. QSpinBox clamps setValue to least..most, so a stored
// value outside that range is shown as the nearest bound.
QSpinBox* Spin(QWidget* parent, int least, int most, int step) {
    auto* spin = new QSpinBox(parent);
    spin->setRange(least, most);
    spin->setSingleStep(step);
    spin->setSuffix(QStringLiteral(" ms"));
    return spin;
}

// The three time-out boxes share one range and step; the refresh box uses its own limits.
QSpinBox* TimeoutSpin(QWidget* parent) {
    return Spin(parent, kConsoleTimeoutLeast, kConsoleTimeoutMost, kConsoleTimeoutStep);
}

}  // namespace

// Every child widget is created with this page as its parent, so Qt deletes them with the page;
// the pointer members never delete anything.
OptionsPage::OptionsPage(std::string ownAddress, QWidget* parent)
    : QWidget(parent),
      ownAddress_(std::move(ownAddress)),
      scanTimeout_(TimeoutSpin(this)),
      udpTimeout_(TimeoutSpin(this)),
      httpTimeout_(TimeoutSpin(this)),
      refreshTime_(Spin(this, kConsoleRefreshLeast, kConsoleRefreshMost, kConsoleRefreshStep)),
      autoRefresh_(new QCheckBox(QStringLiteral("Auto-Refresh every"), this)),
      hideUpdate_(new QCheckBox(
          QStringLiteral("Hide execution of update script on remote computer"), this)),
      enableServer_(new QCheckBox(QStringLiteral("Enable Web Server"), this)),
      portLabel_(new QLabel(QStringLiteral("Port:"), this)),
      webPort_(new QLineEdit(this)),
      url_(new QLabel(this)),
      minimizeToTray_(new QCheckBox(QStringLiteral("Minimize to Tray"), this)),
      save_(new QPushButton(QStringLiteral("Save and Apply"), this)) {
    // The validator admits only digits, and it also admits empty text, so Read must still check
    // that the text is a number and that it is in range.
    webPort_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    webPort_->setMaximumWidth(80);
    auto* refresh = new QHBoxLayout;
    refresh->addWidget(autoRefresh_);
    refresh->addWidget(refreshTime_);
    refresh->addStretch();
    auto* server = new QHBoxLayout;
    server->addWidget(enableServer_);
    server->addWidget(portLabel_);
    server->addWidget(webPort_);
    server->addWidget(url_);
    server->addStretch();
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Scan connect time-out:"), scanTimeout_);
    fields->addRow(QStringLiteral("Discovery wait:"), udpTimeout_);
    fields->addRow(QStringLiteral("HTTP time-out:"), httpTimeout_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(refresh);
    layout->addWidget(hideUpdate_);
    layout->addLayout(server);
    layout->addWidget(minimizeToTray_);
    layout->addWidget(save_, 0, Qt::AlignLeft);
    layout->addStretch();

    connect(save_, &QPushButton::clicked, this, &OptionsPage::SaveAndApply);
    connect(enableServer_, &QCheckBox::toggled, this, &OptionsPage::EnableServerChanged);
    // textEdited fires only on user typing, not on setText, so this label update never runs from
    // Show.
    connect(webPort_, &QLineEdit::textEdited, this, [this](const QString& port) {
        url_->setText(QString::fromStdString(ownAddress_) + ":" + port);
    });
}

QString OptionsPage::WebServerUrl(int port) const {
    return QString::fromStdString(ownAddress_) + ":" + QString::number(port) + "/manager";
}

void OptionsPage::Show(const ConsoleSettings& settings) {
    scanTimeout_->setValue(settings.scanTimeoutMs);
    udpTimeout_->setValue(settings.udpTimeoutMs);
    httpTimeout_->setValue(settings.httpTimeoutMs);
    refreshTime_->setValue(settings.refreshTimeMs);
    autoRefresh_->setChecked(settings.autoRefresh);
    hideUpdate_->setChecked(settings.hideUpdate);
    enableServer_->setChecked(settings.enableWebServer);
    webPort_->setText(QString::number(settings.webServerPort));
    // Show sets the label itself because setText on the port field does not emit textEdited.
    url_->setText(WebServerUrl(settings.webServerPort));
    minimizeToTray_->setChecked(settings.trayMinimize);
    // Called directly because setChecked emits toggled only when the state changes; if the box
    // already held the value, the enabled states would otherwise stay as they were.
    EnableServerChanged();
}

ConsoleSettings OptionsPage::Read(const ConsoleSettings& stored) const {
    // Starting from a copy of stored keeps every setting this page has no control for.
    ConsoleSettings settings = stored;
    settings.scanTimeoutMs = scanTimeout_->value();
    settings.udpTimeoutMs = udpTimeout_->value();
    settings.httpTimeoutMs = httpTimeout_->value();
    settings.refreshTimeMs = refreshTime_->value();
    settings.autoRefresh = autoRefresh_->isChecked();
    settings.hideUpdate = hideUpdate_->isChecked();
    settings.enableWebServer = enableServer_->isChecked();
    // Example: "8080" parses with number true and lies within 1..kConsolePortMost, so it is taken.
    // An empty field fails to parse, and "0" is out of range, so in both cases the stored port is
    // kept.
    bool number = false;
    const int port = webPort_->text().toInt(&number);
    if (number && port >= 1 && port <= kConsolePortMost) settings.webServerPort = port;
    settings.trayMinimize = minimizeToTray_->isChecked();
    return settings;
}

// Only the port label, the port field and the URL label follow the check box; the check box itself
// stays enabled.
void OptionsPage::EnableServerChanged() {
    const bool on = enableServer_->isChecked();
    portLabel_->setEnabled(on);
    webPort_->setEnabled(on);
    url_->setEnabled(on);
}

}  // namespace ostrel
