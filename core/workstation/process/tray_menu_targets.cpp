/*
 * Builds the paths and web addresses the tray menu opens. Each is one of the TrayFolders, which
 * end with "/", or the site address, with a fixed name appended.
 */
#include "core/workstation/process/tray_menu_targets.h"

#include "core/common/event_log.h"
#include "core/workstation/admin/update_script.h"

namespace ostrel {

std::string UpdateScriptPath(const TrayFolders& folders) {
    return folders.ownFiles + kUpdateScriptName;
}

std::string LogsFolder(const TrayFolders& folders) {
    return folders.data + "Logs/";
}

std::string TodaysLogPath(const TrayFolders& folders, const LocalDateTime& now) {
    // The log's file name comes from DailyLogFileName for the given local date.
    return LogsFolder(folders) + DailyLogFileName(now);
}

std::string DeployFolder(const TrayFolders& folders) {
    return folders.home + "OstrelDeploy/";
}

std::string HelpIndexPath(const TrayFolders& folders) {
    return folders.program + "htmlhelp/index.html";
}

std::string MakerPage(const std::string& page) {
    // An empty page gives the site's home address.
    return kMakerSite + page;
}

}  // namespace ostrel
