/*
 * Runs the process start. It logs the arguments, then tries in turn the "/r" stop request, a
 * screen-saver preview and a hand-over to a running instance. Only when all of these pass does it
 * claim the first-instance slot, create the controller and run the message loop. Every early path
 * exits with 0.
 */
#include "core/workstation/process/process_entry.h"

#include <limits>

#include "core/workstation/process/command_line.h"
#include "core/workstation/process/instance_messages.h"

namespace ostrel {

namespace {

// Draws the preview when one is asked for and none is drawing; true when it ran.
bool PreviewRan(const std::vector<std::string>& arguments, EventLog& log, EntryHost& host) {
    if (host.PreviewDrawing()) {
        log.EntryLog("dpr: preview drawing already");
        return false;
    }
    log.EntryLog("dpr: preview not drawing");
    // "/p" is looked for anywhere in the joined argument text. The window id, though, is read only
    // from the second argument.
    if (EntryArgumentText(arguments).find("/p") == std::string::npos) return false;
    const std::uint32_t windowId = arguments.size() > 1 ? PreviewWindowId(arguments[1]) : 0;
    // A zero id means no preview, and control falls through to the instance check.
    return windowId != 0 && host.RunPreview(windowId);
}

}  // namespace

std::uint32_t PreviewWindowId(const std::string& text) {
    constexpr std::uint64_t kLargest = std::numeric_limits<std::uint32_t>::max();
    std::uint64_t value = 0;
    for (const char c : text) {
        // Example: "4294967295" gives that value. "4294967296" passes the 32-bit maximum at its
        // last digit and gives 0, as do an empty string and any non-digit. The check after each
        // digit keeps the 64-bit value from overflowing.
        if (c < '0' || c > '9') return 0;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value > kLargest) return 0;
    }
    return static_cast<std::uint32_t>(value);
}

int RunProcessEntry(const std::vector<std::string>& arguments, EventLog& log,
                    InstanceChannel& channel, EntryHost& host) {
    log.EntryLog("");
    log.EntryLog("dpr: start! : " + EntryArgumentText(arguments));
    // "/r" counts only as the first argument. The process sends the terminate request and exits
    // whether or not the send reaches anyone.
    if (!arguments.empty() && arguments.front() == "/r") {
        log.EntryLog("dpr: /r in paramstr");
        if (!channel.SendToRunningInstance(kTerminateRequest)) {
            log.EntryLog("FindWindow resulted in 0!");
        }
        return 0;
    }
    if (PreviewRan(arguments, log, host)) return 0;
    // The preview is tried before the claim, so it can draw while another instance runs.
    if (!channel.ClaimFirstInstance()) {
        channel.SendToRunningInstance(kActivationMessage);
        log.EntryLog("dpr: AppIsRunning = true, so exit");
        return 0;
    }
    host.CreateController();
    log.EntryLog("Starting Ostrel");
    return host.RunMessageLoop();
}

}  // namespace ostrel
