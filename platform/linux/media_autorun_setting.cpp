/*
 * Reads and writes boolean keys of the GNOME media-handling schema by running the gsettings tool,
 * and converts automount-open to and from the Windows NoDriveTypeAutoRun mask. Get and Set both go
 * through RunGsettings. That helper turns a failed start, a run longer than kRunTimeoutMs or a
 * non-zero exit into an empty result, and hands back a reason only when Set asks for one.
 */
#include "platform/linux/media_autorun_setting.h"

#include <QProcess>

namespace ostrel {

namespace {

constexpr const char* kSchema = "org.gnome.desktop.media-handling";
constexpr int kRunTimeoutMs = 3000;
constexpr int kRemovableDrives = 0x04;
// The Windows default mask, which keeps removable drives from auto-running.
constexpr int kWindowsDefaultMask = 0x95;

// Runs gsettings with the arguments; its output, or nothing when it failed (and why in `failure`).
std::optional<QByteArray> RunGsettings(const QStringList& arguments,
                                       std::string* failure = nullptr) {
    QProcess gsettings;
    gsettings.start("gsettings", arguments);
    // Lets each failure path store its reason only when the caller asked for one, and still return
    // an empty optional.
    const auto failed = [failure](std::string why) {
        if (failure != nullptr) *failure = std::move(why);
        return std::nullopt;
    };
    if (!gsettings.waitForStarted(kRunTimeoutMs)) return failed("gsettings could not be started");
    if (!gsettings.waitForFinished(kRunTimeoutMs)) {
        // A gsettings that hangs is killed and waited for before the failure is reported, so no
        // child is left running past the call.
        gsettings.kill();
        gsettings.waitForFinished();
        return failed("gsettings did not finish");
    }
    if (gsettings.exitStatus() != QProcess::NormalExit || gsettings.exitCode() != 0) {
        const QByteArray error = gsettings.readAllStandardError().trimmed();
        // Only the first line of the trimmed standard error goes into the reason.
        return failed("gsettings failed: " + error.left(error.indexOf('\n')).toStdString());
    }
    return gsettings.readAllStandardOutput().trimmed();
}

}  // namespace

std::optional<bool> MediaAutorunSetting::Get(const char* key) const {
    const auto output = RunGsettings({"get", kSchema, key});
    // Any output other than exactly true or false counts as no setting.
    if (!output || (*output != "true" && *output != "false")) return std::nullopt;
    return *output == "true";
}

std::optional<std::string> MediaAutorunSetting::Set(const char* key, bool value) {
    std::string failure;
    if (RunGsettings({"set", kSchema, key, value ? "true" : "false"}, &failure))
        return std::nullopt;
    return failure;
}

int GlobalAutoRunFromAutomountOpen(bool automountOpen) {
    // Worked: true gives 0x95 & ~0x04 = 0x91 and false keeps 0x95. AutomountOpenFromGlobalAutoRun
    // maps 0x91 back to true and 0x95 back to false.
    return automountOpen ? kWindowsDefaultMask & ~kRemovableDrives : kWindowsDefaultMask;
}

bool AutomountOpenFromGlobalAutoRun(int noDriveTypeAutoRun) {
    return (noDriveTypeAutoRun & kRemovableDrives) == 0;
}

}  // namespace ostrel
