/*
 * Turns the current settings into a security event policy and passes each reported event on to
 * ReportSecurityEvent.
 */
#include "core/common/security_event_reporter.h"

namespace ostrel {

SecurityEventPolicy SecurityEventPolicyOf(const TOstrelSettings& settings) {
    return {settings.LogBadPasswords, settings.reportSecurityEvents, settings.MasterIP};
}

SecurityEventReporter::SecurityEventReporter(const OstrelSettingsStore& settings, EventLog& log,
                                             DatagramSender& sender)
    : settings_(settings), log_(log), sender_(sender) {}

void SecurityEventReporter::Report(const std::string& text) const {
    // A fresh snapshot per call lets changed settings apply to the next event.
    ReportSecurityEvent(log_, SecurityEventPolicyOf(*settings_.Get()), sender_, text);
}

}  // namespace ostrel
