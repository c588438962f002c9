/*
 * Turns power-broadcast event numbers into readable text and reports them. HandlePowerEvent writes
 * the text to the console. When reportPowerEvents is set, it also calls ReportPowerEvent, which
 * sends the prefixed text as a datagram to the master computer's event port.
 */
#include "core/workstation/process/tray_power_events.h"

#include <array>
#include <utility>

#include "core/platform/sleep_events.h"
#include "core/protocol/remote_protocol.h"

namespace ostrel {

namespace {

constexpr std::array<std::pair<int, std::string_view>, 6> kPowerTexts{{
    {kPowerQuerySuspendFailed, "Suspension request failed..."},
    {kPowerSuspend, "System is suspending..."},
    {kPowerResumeCritical, "System is resuming operations after a critical suspension..."},
    {kPowerResumeSuspend, "System is resuming operations after suspending..."},
    {kPowerBatteryLow, "Battery is low."},
    {kPowerResumeAutomatic, "System is resuming automatically after an event..."},
}};

}  // namespace

std::string_view PowerEventText(int event) {
    // A linear search of the table; the first entry with the number wins.
    for (const auto& [number, text] : kPowerTexts) {
        if (number == event) return text;
    }
    // An unknown number gives an empty view. HandlePowerEvent still logs it as an empty line and
    // may report a bare prefix.
    return {};
}

void ReportPowerEvent(EventLog& log, const std::string& masterIp, DatagramSender& sender,
                      std::string_view text) {
    sender.SendDatagram(masterIp, kMasterEventPort,
                        std::string(kPowerEventPrefix) + std::string(text));
    // The trace is written after the send, since the send's result is not read.
    if (log.DebugEnabled()) log.DebugLog("UDP SEND to " + masterIp);
}

void HandlePowerEvent(int event, const TOstrelSettings& settings, EventLog& log,
                      DatagramSender& sender) {
    const std::string_view text = PowerEventText(event);
    log.ConsoleLog(std::string(text));
    if (settings.reportPowerEvents) ReportPowerEvent(log, settings.MasterIP, sender, text);
}

}  // namespace ostrel
