/*
 * Builds the Network tab: a "Refresh Now" button that broadcasts discovery, and a group with start
 * and end address edits, Scan and Stop buttons, a progress bar and a figures label. StartScan asks
 * the network for a range scan, then a 250 ms timer polls ScanProgress until the network's
 * ScanFinished reaches Finished, which restores the buttons. Presses on the group box are reported
 * as ScanGroupClicked through an event filter.
 */
#include "gui/console/window/network_page.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace ostrel {

NetworkPage::NetworkPage(ConsoleWindowContext& context, QWidget* parent)
    : QWidget(parent),
      context_(context),
      group_(new QGroupBox(QStringLiteral("Manual Network Scan"), this)),
      start_(new QLineEdit(group_)),
      end_(new QLineEdit(group_)),
      scan_(new QPushButton(QStringLiteral("Scan"), group_)),
      cancel_(new QPushButton(QStringLiteral("Stop"), group_)),
      progress_(new QProgressBar(group_)),
      figures_(new QLabel(group_)) {
    // Digits, ".", "*" only.
    auto* addressChars =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.*]*")), this);
    // One validator serves both edits and only limits the characters; the range itself is judged
    // by RangeScan, whose error lands in the figures label.
    start_->setValidator(addressChars);
    end_->setValidator(addressChars);
    // The edits start from the saved range, and SaveSettings reads them back.
    start_->setText(QString::fromStdString(context.Settings().startIp));
    end_->setText(QString::fromStdString(context.Settings().endIp));
    cancel_->setEnabled(false);
    progress_->setVisible(false);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Start address:"), start_);
    fields->addRow(QStringLiteral("End address:"), end_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(scan_);
    buttons->addWidget(cancel_);
    buttons->addWidget(progress_, 1);
    auto* groupLayout = new QVBoxLayout(group_);
    groupLayout->addLayout(fields);
    groupLayout->addLayout(buttons);
    groupLayout->addWidget(figures_);
    group_->installEventFilter(this);

    auto* discover = new QPushButton(QStringLiteral("Refresh Now"), this);
    connect(discover, &QPushButton::clicked, this, &NetworkPage::Discover);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(discover, 0, Qt::AlignLeft);
    layout->addWidget(group_);
    layout->addStretch();

    connect(scan_, &QPushButton::clicked, this, &NetworkPage::StartScan);
    // Stop goes straight to the network; the page learns of the end only through ScanFinished.
    connect(cancel_, &QPushButton::clicked, &context.Network(), &ConsoleNetwork::CancelScan);
    connect(&context.Network(), &ConsoleNetwork::ScanFinished, this, &NetworkPage::Finished);
    tick_.setInterval(250);
    connect(&tick_, &QTimer::timeout, this, &NetworkPage::ShowProgress);
}

void NetworkPage::Discover() {
    context_.Network().BroadcastDiscovery();
}

void NetworkPage::StartScan() {
    // A second press while a scan runs does nothing.
    if (context_.Network().ScanRunning()) return;
    std::string error;
    if (!context_.Network().RangeScan(start_->text().toStdString(), end_->text().toStdString(),
                                      &error)) {
        figures_->setText(QString::fromStdString(error));
        return;
    }
    // RangeScan can succeed without starting any query; the buttons then stay as they are.
    if (!context_.Network().ScanRunning()) return;  // nothing to ask
    // The clock starts before the first ShowProgress, so elapsed time counts from here.
    clock_.start();
    scan_->setEnabled(false);
    cancel_->setEnabled(true);
    progress_->setVisible(true);
    ShowProgress();
    tick_.start();
}

void NetworkPage::ShowProgress() {
    const ProgressFigures figures = context_.Network().ScanProgress(clock_.elapsed());
    // A maximum of at least 1 keeps a zero total from turning the bar into Qt's busy indicator.
    progress_->setMaximum(static_cast<int>(std::max<std::uint64_t>(figures.total, 1)));
    progress_->setValue(static_cast<int>(figures.done));
    figures_->setText(QString::fromStdString(ProgressLine(figures)));
}

void NetworkPage::Finished() {
    // Ignored when the timer is idle, i.e. no scan was started from this page; the last
    // ShowProgress leaves the closing figures in the label.
    if (!tick_.isActive()) return;
    ShowProgress();
    tick_.stop();
    scan_->setEnabled(true);
    cancel_->setEnabled(false);
    progress_->setVisible(false);
}

bool NetworkPage::eventFilter(QObject* watched, QEvent* event) {
    // The press is never consumed; it passes on to the normal handling.
    if (watched == group_ && event->type() == QEvent::MouseButtonPress) emit ScanGroupClicked();
    return QWidget::eventFilter(watched, event);
}

}  // namespace ostrel
