/*
 * Sends one security event to the trace, the daily log and the master computer as the policy
 * allows.
 */
#include "core/common/security_event.h"

#include "core/protocol/remote_protocol.h"

namespace ostrel {

void ReportSecurityEvent(EventLog& log, const SecurityEventPolicy& policy, DatagramSender& sender,
                         const std::string& text) {
    const std::string line = "Security Event: " + text;
    log.DebugLog(line);
    if (policy.logBadPasswords) log.WriteLog(line);
    if (policy.reportSecurityEvents) {
        sender.SendDatagram(policy.masterIp, kMasterEventPort,
                            std::string(kSecurityEventPrefix) + text);
        // The send trace is built only when debug logging is on.
        if (log.DebugEnabled()) log.DebugLog("UDP SEND to " + policy.masterIp);
    }
}

}  // namespace ostrel
