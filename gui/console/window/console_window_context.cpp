/*
 * Holds the window's shared services and the selection callbacks the list installs, and wraps
 * command sending so that failures are reported against the window.
 */
#include "gui/console/window/console_window_context.h"

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

namespace ostrel {

ConsoleWindowContext::ConsoleWindowContext(QWidget& window, ConsoleNetwork& network,
                                           ComputerTableModel& computers, ManagerLog& log,
                                           const ConsoleSettings& settings)
    : window_(window), network_(network), computers_(computers), log_(log), settings_(settings) {}

std::optional<TComputer> ConsoleWindowContext::Current() const {
    // Until SetSelection installs the callbacks, Current gives nothing and Selected gives an empty
    // list.
    return current_ ? current_() : std::nullopt;
}

std::vector<TComputer> ConsoleWindowContext::Selected() const {
    return selected_ ? selected_() : std::vector<TComputer>();
}

std::vector<TComputer> ConsoleWindowContext::All() const {
    return computers_.Computers().Items();
}

void ConsoleWindowContext::SetSelection(std::function<std::optional<TComputer>()> current,
                                        std::function<std::vector<TComputer>()> selected) {
    current_ = std::move(current);
    selected_ = std::move(selected);
}

void ConsoleWindowContext::Send(const std::string& address, const CommandRequest& request,
                                std::function<void(bool, const HttpOutcome&)> done) const {
    // The QPointer guards the message box against a window destroyed before the reply; with the
    // window gone a failure goes unreported, but done still runs.
    QPointer<QWidget> window(&window_);
    network_.RunCommand(address, request, [window, address, done](const HttpOutcome& outcome) {
        const bool replied = outcome.end == QueryEnd::kReply;
        if (!replied && window) {
            // A connect time-out gets its own fixed text; any other ending shows the outcome's
            // error text after the address.
            const QString reason = outcome.end == QueryEnd::kConnectTimeout
                                       ? QStringLiteral("Connection timed out.")
                                       : outcome.errorText;
            QMessageBox::warning(window, QStringLiteral("Ostrel Manager"),
                                 QString::fromStdString(address) + ": " + reason);
        }
        // Because the warning box is modal, done runs only after it is closed, for replies and
        // failures alike.
        if (done) done(replied, outcome);
    });
}

}  // namespace ostrel
