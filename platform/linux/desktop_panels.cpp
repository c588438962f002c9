/*
 * Hides the desktop's dock windows by unmapping them, and keeps their ids in a file under
 * $XDG_RUNTIME_DIR with one decimal id per line. Hide merges the ids already on file with the
 * docks it finds now and rewrites the whole file atomically. ShowAgain maps each recorded id that
 * is still a dock, then deletes the file. Because of this, a later agent brings back panels that
 * an earlier one hid.
 */
#include "platform/linux/desktop_panels.h"

#include <cstdlib>

#include "core/common/ini_file.h"
#include "core/common/text_helpers.h"

namespace ostrel {

namespace {

constexpr const char* kRecordFile = "ostrel3-hidden-panels";

}  // namespace

std::string DesktopPanels::RecordPath() const {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0') return {};
    return std::string(runtime) + "/" + kRecordFile;
}

std::set<xcb_window_t> DesktopPanels::Recorded() const {
    std::set<xcb_window_t> panels;
    const std::string path = RecordPath();
    if (path.empty()) return panels;
    for (const std::string& line : SplitText(files_.ReadFile(path).value_or(""), "\n")) {
        // Lines that do not parse, or that give zero or less, are skipped, so a damaged file loses
        // only its bad lines.
        if (const auto id = ParseProfileInteger(line); id && *id > 0) {
            panels.insert(static_cast<xcb_window_t>(*id));
        }
    }
    return panels;
}

DesktopPanels::Hidden DesktopPanels::Hide() {
    std::set<xcb_window_t> panels = Recorded();
    for (xcb_window_t window : windows_.ClientWindows()) {
        if (!windows_.IsDock(window)) continue;
        windows_.Unmap(window);
        panels.insert(window);
    }
    // A set, so a panel already on file and found again now is counted once; count also includes
    // recorded ids whose windows may no longer exist.
    Hidden hidden{panels.size(), true};
    const std::string path = RecordPath();
    // With no panels the file is left as it is; without a runtime directory nothing is written and
    // kept stays true.
    if (panels.empty() || path.empty()) return hidden;
    std::string text;
    for (xcb_window_t window : panels) text += std::to_string(window) + "\n";
    hidden.kept = files_.WriteFileAtomic(path, text);
    return hidden;
}

bool DesktopPanels::ShowAgain() {
    const std::set<xcb_window_t> hidden = Recorded();
    // With nothing recorded it goes on even without a display, so a leftover empty file is still
    // removed.
    if (!hidden.empty() && !windows_.HasDisplay()) return false;
    // Ids of a display that is gone may name other windows now: panels only.
    for (xcb_window_t window : hidden) {
        if (windows_.IsDock(window)) windows_.Map(window);
    }
    const std::string path = RecordPath();
    if (!path.empty() && files_.FileExists(path)) files_.DeleteFile(path);
    return true;
}

}  // namespace ostrel
