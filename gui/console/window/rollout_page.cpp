/*
 * Sends one command request to a list of computers in turn, waiting for each reply before sending
 * the next. Walk snapshots the rows and the request, SendNext sends to rows_[next_], and the reply
 * callback advances next_ and then either continues or calls Finish. Running is simply next_ <
 * rows_.size(), so Finish ends a walk by moving next_ to the end. walk_ counts walks, so a reply
 * that arrives after Stop, or after a new walk has begun, is ignored.
 */
#include "gui/console/window/rollout_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace ostrel {

RolloutPage::RolloutPage(ConsoleWindowContext& context, QWidget* parent)
    : QWidget(parent),
      context_(context),
      stop_(new QPushButton(QStringLiteral("Stop"), this)),
      progress_(new QProgressBar(this)),
      status_(new QLabel(this)) {
    auto* layout = new QVBoxLayout(this);
    // Start buttons are gathered in starters_ so that Walk and Finish can disable and re-enable
    // them together.
    const auto add = [&](const char* caption, void (RolloutPage::*handler)()) {
        auto* button = new QPushButton(QString::fromLatin1(caption), this);
        connect(button, &QPushButton::clicked, this, handler);
        layout->addWidget(button, 0, Qt::AlignLeft);
        starters_.push_back(button);
    };
    add("Run update script on all computers", &RolloutPage::UpdateAll);
    add("Run update script on selected computers", &RolloutPage::UpdateSelected);
    add("Put all Computers to Sleep", &RolloutPage::SleepAll);
    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(progress_, 1);
    progressRow->addWidget(stop_);
    layout->addLayout(progressRow);
    layout->addWidget(status_);
    layout->addStretch();
    // No walk is running at first (next_ 0 equals an empty rows_), so Stop starts disabled.
    stop_->setEnabled(false);
    progress_->setValue(0);
    connect(stop_, &QPushButton::clicked, this, &RolloutPage::Stop);
}

void RolloutPage::UpdateAll() {
    Walk(context_.All(), RunUpdateScriptRequest(context_.Settings().hideUpdate));
}

void RolloutPage::UpdateSelected() {
    Walk(context_.Selected(), RunUpdateScriptRequest(context_.Settings().hideUpdate));
}

void RolloutPage::SleepAll() {
    Walk(context_.All(), StandbyRequest());
}

void RolloutPage::Walk(std::vector<TComputer> rows, CommandRequest request) {
    // A start while a walk is running is ignored, even when a start method is called directly
    // rather than through its disabled button.
    if (Running()) return;
    rows_ = std::move(rows);
    next_ = 0;
    // Bumped before anything is sent, so replies still in flight from an earlier walk no longer
    // match.
    ++walk_;
    request_ = std::move(request);
    progress_->setRange(0, static_cast<int>(rows_.size()));
    progress_->setValue(0);
    // An empty list ends at once through Finish with a 0..0 range, and nothing is sent.
    if (rows_.empty()) {
        Finish(QStringLiteral("No computers to walk."));
        return;
    }
    for (QPushButton* button : starters_) button->setEnabled(false);
    stop_->setEnabled(true);
    SendNext();
}

void RolloutPage::SendNext() {
    if (!Running()) return;
    const TComputer& row = rows_[next_];
    status_->setText(QString::fromStdString("Telling " + row.computerName + " to update..."));
    context_.Log().LogLine("Telling " + row.computerName + " to update...");
    // self becomes null if the page is destroyed before the reply arrives, and the callback then
    // does nothing.
    QPointer<RolloutPage> self(this);
    const int walk = walk_;
    // Example with three rows: after the second reply next_ is 2 and the walk is still running, so
    // the third request is sent. After the third reply next_ is 3, Running is false, and the
    // status reads "Done: 3 computers." A reply that fails ends the walk, and the remaining rows
    // are never sent.
    context_.Send(row.internalIp, request_, [self, walk](bool replied, const HttpOutcome&) {
        if (!self || self->walk_ != walk || !self->Running()) return;
        ++self->next_;
        self->progress_->setValue(static_cast<int>(self->next_));
        if (!replied) {
            self->Finish(QStringLiteral("Stopped: a computer could not be reached."));
        } else if (!self->Running()) {
            self->Finish(QStringLiteral("Done: %1 computers.").arg(self->rows_.size()));
        } else {
            self->SendNext();
        }
    });
}

void RolloutPage::Stop() {
    // Stop does not cancel the request in flight; its reply is dropped because Running is then
    // false. next_ counts the replies received.
    if (Running())
        Finish(QStringLiteral("Stopped after %1 of %2 computers.").arg(next_).arg(rows_.size()));
}

void RolloutPage::Finish(const QString& text) {
    // Moving next_ to the end is what makes Running false.
    next_ = rows_.size();
    status_->setText(text);
    for (QPushButton* button : starters_) button->setEnabled(true);
    stop_->setEnabled(false);
}

}  // namespace ostrel
