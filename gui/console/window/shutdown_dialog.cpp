/*
 * Collects shutdown choices in a dialog. It has one radio button for each entry of
 * ShutdownChoices, grouped in actions_, plus force, comment and time-out controls. Options reads
 * all the controls into a ShutdownOptions whenever it is called.
 */
#include "gui/console/window/shutdown_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace ostrel {

ShutdownDialog::ShutdownDialog(QWidget* parent)
    : QDialog(parent),
      actions_(new QButtonGroup(this)),
      force_(new QCheckBox(QStringLiteral("Force applications to close without warning"), this)),
      withComment_(new QCheckBox(QStringLiteral("Shutdown comment"), this)),
      comment_(new QLineEdit(this)),
      withTimeout_(new QCheckBox(QStringLiteral("Set timeout for shutdown to"), this)),
      seconds_(new QSpinBox(this)) {
    setWindowTitle(QStringLiteral("Shutdown"));
    auto* actionBox = new QGroupBox(QStringLiteral("Action"), this);
    auto* actionLayout = new QVBoxLayout(actionBox);
    for (const ShutdownChoiceName& named : ShutdownChoices()) {
        // The caption is built from its data and size, so it need not end in a null character.
        auto* radio = new QRadioButton(
            QString::fromLatin1(named.caption.data(), static_cast<qsizetype>(named.caption.size())),
            actionBox);
        // The button id is the choice's integer value, so Options can cast checkedId back to a
        // ShutdownChoice.
        actions_->addButton(radio, static_cast<int>(named.choice));
        actionLayout->addWidget(radio);
    }
    // These limits cap what the user can enter: the comment length, and seconds from 0 to
    // kShutdownSecondsMax.
    comment_->setMaxLength(kShutdownCommentLength);
    seconds_->setRange(0, kShutdownSecondsMax);
    auto* timeout = new QHBoxLayout;
    timeout->addWidget(withTimeout_);
    timeout->addWidget(seconds_);
    timeout->addWidget(new QLabel(QStringLiteral("seconds"), this));
    timeout->addStretch();
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    // Because accepted and rejected are tied to accept and reject, exec returns Accepted only
    // through OK.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(actionBox);
    layout->addWidget(force_);
    layout->addWidget(withComment_);
    layout->addWidget(comment_);
    layout->addLayout(timeout);
    layout->addWidget(buttons);
}

ShutdownOptions ShutdownDialog::Options() const {
    ShutdownOptions options;
    // With no radio button checked, checkedId is -1, so options.action keeps the default from
    // ShutdownOptions.
    if (actions_->checkedId() >= 0)
        options.action = static_cast<ShutdownChoice>(actions_->checkedId());
    options.force = force_->isChecked();
    options.withComment = withComment_->isChecked();
    // The comment and the seconds are read even when their boxes are unchecked; withComment and
    // withTimeout tell which of them apply.
    options.comment = comment_->text().toStdString();
    options.withTimeout = withTimeout_->isChecked();
    options.seconds = seconds_->value();
    return options;
}

}  // namespace ostrel
