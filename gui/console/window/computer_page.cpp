/*
 * Builds the "Computer" page and turns each toolbar, button and menu action into a command for the
 * row the shared context reports as current. Commands go through SendToCurrent, which sends via
 * the context and refreshes that computer once it replies. Wake-up and remote desktop use the
 * platform services instead. When the selection changes, ShowRow redraws the buttons and details,
 * and ListLayouts asks the workstation for its layout files, whose paths feed the two layout
 * buttons. Every handler reads the current row afresh and does nothing when no row is current.
 */
#include "gui/console/window/computer_page.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/console/computer_columns.h"
#include "core/console/computer_state.h"
#include "core/console/power/remote_desktop.h"
#include "core/console/power/wake_packets.h"
#include "core/console/power/wake_sender.h"
#include "gui/console/window/leave_message_dialog.h"
#include "gui/console/window/shutdown_dialog.h"

namespace ostrel {

namespace {

// Halt shows this in an Ok/Cancel warning; the text carries its own CRLF line breaks.
constexpr const char* kHaltWarning =
    "This will forcibly terminate Ostrel, in case of emergency only. The Windows taskbar may "
    "vanish \r\non the remote computer. To restore it, relaunch Ostrel on the remote computer, "
    "or reboot the system.\r\n\r\nProceed?";

// Converts by explicit length, so a view with no terminating zero is read correctly.
QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

ComputerPage::ComputerPage(ConsoleWindowContext& context, PowerServices power, QWidget* parent)
    : QWidget(parent),
      context_(context),
      power_(power),
      toolbar_(new QToolBar(this)),
      lock_(nullptr),
      layouts_(new QComboBox(this)),
      details_(new QLabel(this)) {
    // Each action added here goes into rowActions_, so ShowRow can enable or disable all of them
    // together by whether a row is current.
    const auto add = [this](const char* caption, void (ComputerPage::*handler)()) {
        QAction* action = toolbar_->addAction(QString::fromLatin1(caption));
        connect(action, &QAction::triggered, this, handler);
        rowActions_.push_back(action);
        return action;
    };
    lock_ = add("Lock", &ComputerPage::LockOrUnlock);
    add("Leave Message", &ComputerPage::LeaveMessage);
    add("Run Update Script", &ComputerPage::RunUpdateScript);
    // The log action has no handler on this page; it emits ViewLogsAsked for the window to act on,
    // yet it is still enabled and disabled with the row actions.
    QAction* logs = toolbar_->addAction(QStringLiteral("View Log Files"));
    connect(logs, &QAction::triggered, this, &ComputerPage::ViewLogsAsked);
    rowActions_.push_back(logs);
    add("Standby", &ComputerPage::StandBy);
    add("Hibernate", &ComputerPage::Hibernate);
    add("View Update Script", &ComputerPage::ViewUpdateScript);
    add("Halt Ostrel", &ComputerPage::Halt);
    add("Shutdown", &ComputerPage::Shutdown);

    auto* changeAndLock = new QPushButton(QStringLiteral("Change and lock now"), this);
    auto* changeTo = new QPushButton(QStringLiteral("Change to selected"), this);
    connect(changeAndLock, &QPushButton::clicked, this, &ComputerPage::ChangeAndLockNow);
    connect(changeTo, &QPushButton::clicked, this, &ComputerPage::ChangeToSelected);
    // Editable so a layout name can be typed; SendLayoutMatches then matches the typed text as a
    // substring of the full paths.
    layouts_->setEditable(true);
    layouts_->setMinimumContentsLength(24);
    auto* layoutRow = new QHBoxLayout;
    layoutRow->addWidget(new QLabel(QStringLiteral("Layout:"), this));
    layoutRow->addWidget(layouts_, 1);
    layoutRow->addWidget(changeAndLock);
    layoutRow->addWidget(changeTo);
    details_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    details_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    details_->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolbar_);
    layout->addLayout(layoutRow);
    layout->addWidget(details_, 1);
    // Puts the page in its first state: with no current row the actions are disabled and the
    // details ask for a selection.
    SelectionChanged();
}

void ComputerPage::SelectionChanged() {
    ShowRow();
    // Layouts are asked for only when a row is current; otherwise the box keeps its last list.
    if (const std::optional<TComputer> current = context_.Current()) ListLayouts(*current);
}

void ComputerPage::ShowRow() {
    const std::optional<TComputer> current = context_.Current();
    for (QAction* action : rowActions_) action->setEnabled(current.has_value());
    // LockOrUnlock later reads the same caption to choose between the unlock and lock command.
    lock_->setText(current ? Q(LockButtonCaption(*current)) : QStringLiteral("Lock"));
    if (!current) {
        details_->setText(QStringLiteral("Select a computer in the list."));
        return;
    }
    QString text;
    const auto columns = ComputerColumns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const std::string value = ComputerColumnText(*current, static_cast<int>(i));
        // Columns without a caption and empty values are skipped, so the details show only filled
        // fields.
        if (columns[i].caption.empty() || value.empty()) continue;
        // Values are HTML-escaped because the joined text uses <br>, which makes the label treat
        // it as rich text; captions go in as they are.
        text +=
            Q(columns[i].caption) + ": " + QString::fromStdString(value).toHtmlEscaped() + "<br>";
    }
    details_->setText(text);
}

void ComputerPage::SendToCurrent(const CommandRequest& request) {
    const std::optional<TComputer> current = context_.Current();
    if (!current) return;
    // The address is copied, since the current row may change before the reply arrives.
    const std::string address = current->internalIp;
    QPointer<ComputerPage> self(this);
    // The QPointer makes the callback do nothing once the page is gone. A refresh of that computer
    // follows only a reply, because Send has already shown any failure.
    context_.Send(address, request, [self, address](bool replied, const HttpOutcome&) {
        if (self && replied) self->context_.Network().RefreshComputer(address);
    });
}

void ComputerPage::LockOrUnlock() {
    const std::optional<TComputer> current = context_.Current();
    if (!current) return;
    // A caption of "Unlock" sends the unlock command; any other caption sends lock.
    SendToCurrent(LockButtonCaption(*current) == "Unlock" ? UnlockRequest() : LockRequest());
}

void ComputerPage::LeaveMessage() {
    if (!context_.Current()) return;
    LeaveMessageDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted) return;
    SendToCurrent(RemoteMessageRequest(dialog.From(), dialog.Subject(), dialog.Message()));
}

void ComputerPage::RunUpdateScript() {
    // Whether the script runs hidden follows the settings in force, not anything on the row.
    SendToCurrent(RunUpdateScriptRequest(context_.Settings().hideUpdate));
}

void ComputerPage::ViewUpdateScript() {
    SendToCurrent(ViewUpdateScriptRequest());
}

void ComputerPage::StandBy() {
    SendToCurrent(StandbyRequest());
}

void ComputerPage::Hibernate() {
    SendToCurrent(HibernateRequest());
}

void ComputerPage::Halt() {
    if (!context_.Current()) return;
    if (QMessageBox::warning(this, QStringLiteral("Warning"), QString::fromLatin1(kHaltWarning),
                             QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok) {
        return;
    }
    SendToCurrent(HaltRequest());
}

void ComputerPage::Shutdown() {
    if (!context_.Current()) return;
    ShutdownDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted) return;
    // The options chosen in the dialog become the command's flags text.
    SendToCurrent(ShutdownComputerRequest(ShutdownFlagsText(dialog.Options())));
}

void ComputerPage::WakeUp() {
    const std::optional<TComputer> current = context_.Current();
    if (!current) return;
    // The status text is shown before sending; a failed send replaces it with the wake error text.
    context_.showStatus(QString::fromStdString(WakeUpStatusText(current->mac)));
    if (SendWakeUp(power_.wake, current->mac).Failed()) context_.showStatus(Q(kWakeErrorText));
}

void ComputerPage::WakeOnLan() {
    const std::optional<TComputer> current = context_.Current();
    // Unlike WakeUp, this shows no status and ignores the outcome.
    if (current) SendWakeOnLan(power_.wake, current->mac);
}

void ComputerPage::RemoteDesktop(bool console) {
    const std::optional<TComputer> current = context_.Current();
    if (!current) return;
    const auto command = RemoteDesktopCommandFor(
        current->internalIp, console ? RemoteDesktopKind::kConsole : RemoteDesktopKind::kDesktop,
        power_.programs);
    // When no remote desktop client is found, the fact is both logged and shown in a box, and
    // nothing is launched.
    if (!command) {
        context_.Log().LogLine(std::string(kNoRemoteDesktopClient));
        QMessageBox::information(this, QStringLiteral("Ostrel Manager"), Q(kNoRemoteDesktopClient));
        return;
    }
    context_.Log().LogLine(RemoteDesktopCommandLine(*command));
    // Only a result other than kLaunchStarted is logged as a failure; the command line itself was
    // logged above.
    if (power_.launcher.Start(command->program, command->arguments) != kLaunchStarted) {
        context_.Log().LogLine("Could not start " + command->program);
    }
}

void ComputerPage::ListLayouts(const TComputer& computer) {
    // The row's layout name is copied so the callback can preselect it, whatever row is current
    // when the reply comes.
    const std::string layoutName = computer.layout;
    QPointer<ComputerPage> self(this);
    context_.Network().RunCommand(
        computer.internalIp, ListLayoutsRequest(), [self, layoutName](const HttpOutcome& outcome) {
            // Without a reply, the box and layoutPaths_ stay as they were.
            if (!self || outcome.end != QueryEnd::kReply) return;
            self->layoutPaths_ = LayoutListLines(outcome.reply->body);
            self->context_.Log().LogLine("Layouts returned: " +
                                         std::to_string(self->layoutPaths_.size()));
            self->layouts_->clear();
            for (const std::string& path : self->layoutPaths_) {
                // The box shows only file names, while layoutPaths_ keeps the full paths in the
                // same order.
                self->layouts_->addItem(QString::fromStdString(PathFileName(path)));
            }
            const int chosen = self->layouts_->findText(QString::fromStdString(layoutName));
            // The row's layout is preselected only when a file name matches it exactly.
            if (chosen >= 0) self->layouts_->setCurrentIndex(chosen);
        });
}

void ComputerPage::SendLayoutMatches(bool lock) {
    const std::optional<TComputer> current = context_.Current();
    const std::string text = layouts_->currentText().toStdString();
    if (!current || text.empty()) return;
    // Every path containing the text gets its own command. With paths "/l/Lab1" and "/l/Lab2" and
    // the text "Lab", two commands are sent; with no row or empty text, none is sent.
    for (const std::string& path : layoutPaths_) {
        if (path.find(text) == std::string::npos) continue;
        SendToCurrent(lock ? LockWithLayoutRequest(path) : ChangeLayoutRequest(path));
    }
}

void ComputerPage::ChangeAndLockNow() {
    SendLayoutMatches(true);
}

void ComputerPage::ChangeToSelected() {
    SendLayoutMatches(false);
}

}  // namespace ostrel
