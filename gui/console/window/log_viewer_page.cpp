/*
 * Shows a calendar beside a read-only text box for the current computer's logs. Turning to a
 * month, or pressing the load button, asks the workstation which days of that month have logs and
 * bolds them. Clicking a day fetches that day's log and shows it without its HTML wrapper. Both
 * requests go through the network asynchronously and drop any reply that arrives after the page is
 * gone.
 */
#include "gui/console/window/log_viewer_page.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextCharFormat>
#include <QVBoxLayout>

#include "core/common/date_format.h"
#include "core/common/text_helpers.h"

namespace ostrel {

namespace {

// Only year, month and day are set; the other fields keep their defaults before formatting.
std::string ShortDate(const QDate& date) {
    LocalDateTime moment;
    moment.year = date.year();
    moment.month = date.month();
    moment.day = date.day();
    return FormatShortDate(moment);
}

}  // namespace

LogViewerPage::LogViewerPage(ConsoleWindowContext& context, QWidget* parent)
    : QWidget(parent),
      context_(context),
      calendar_(new QCalendarWidget(this)),
      log_(new QPlainTextEdit(this)) {
    calendar_->setSelectedDate(QDate::currentDate());
    log_->setReadOnly(true);
    auto* load = new QPushButton(QStringLiteral("Load Logs From Computer"), this);
    auto* left = new QVBoxLayout;
    left->addWidget(calendar_);
    left->addWidget(load);
    left->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(log_, 1);
    connect(load, &QPushButton::clicked, this, &LogViewerPage::LoadLogsFromComputer);
    connect(calendar_, &QCalendarWidget::clicked, this, &LogViewerPage::ShowLogOf);
    // Turning to another month reloads its days, so the bold marks follow the month shown.
    connect(calendar_, &QCalendarWidget::currentPageChanged, this,
            &LogViewerPage::LoadLogsFromComputer);
}

void LogViewerPage::LoadLogsFromComputer() {
    const std::optional<TComputer> current = context_.Current();
    if (!current) return;
    const int year = calendar_->yearShown();
    const int month = calendar_->monthShown();
    QPointer<LogViewerPage> self(this);
    // The month is requested by its first day.
    context_.Network().RunCommand(
        current->internalIp, ListLogsRequest(ShortDate(QDate(year, month, 1))),
        [self, year, month](const HttpOutcome& outcome) {
            if (!self || outcome.end != QueryEnd::kReply) return;
            const std::vector<int> days = LogListDays(outcome.reply->body);
            self->context_.Log().LogLine("length(dayshere) = " + std::to_string(days.size()) +
                                         ", BOLDING");
            self->BoldDays(year, month, days);
        });
}

void LogViewerPage::BoldDays(int year, int month, const std::vector<int>& days) {
    // A reply for a month no longer shown is dropped, so a late answer cannot bold the wrong
    // month.
    if (calendar_->yearShown() != year || calendar_->monthShown() != month) return;
    // A null date clears every format, which removes the marks of the previous month.
    calendar_->setDateTextFormat(QDate(), QTextCharFormat());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    for (const int day : days) {
        const QDate date(year, month, day);
        // Days that do not exist in the month, such as 31 in April, are skipped.
        if (date.isValid()) calendar_->setDateTextFormat(date, bold);
    }
}

void LogViewerPage::ShowLogOf(const QDate& date) {
    context_.Log().LogLine("Calendar click");
    const std::optional<TComputer> current = context_.Current();
    if (!current) return;
    QPointer<LogViewerPage> self(this);
    context_.Network().RunCommand(
        current->internalIp, GetLogRequest(ShortDate(date)), [self](const HttpOutcome& outcome) {
            if (!self || outcome.end != QueryEnd::kReply) return;
            // Removes the exact wrapper text around the log body; a body without it is shown
            // unchanged.
            std::string text = ReplaceAllExact(outcome.reply->body, "<HTML><BODY><B>200", "");
            text = ReplaceAllExact(text, "</B></BODY></HTML>", "");
            self->log_->setPlainText(QString::fromStdString(text));
        });
}

}  // namespace ostrel
