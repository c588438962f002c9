/*
 * Loads an SLF layout onto the surface. The previous layout's plug-ins are stopped and every
 * control is hidden; then the file is read and parsed, and its controls are applied in order.
 * Plug-in sections are started through the plug-in host instead of being applied. Errors come up
 * as message boxes and end the load without throwing.
 */
#include "core/workstation/lock/slf_loader.h"

namespace ostrel {

namespace {

// Errors of a layout come up while the lock screen covers everything.
void ShowError(Dialogs& dialogs, const std::string& text) {
    dialogs.ShowMessageBox({text, "", MessageIcon::kError, MessageButtons::kOk, true});
}

// Starts the plug-in of the section; when it cannot run, the failure is reported and a red box
// takes its place.
void StartPlugin(const SlfControl& plugin, const SlfContext& context, SlfSurface& surface,
                 const SlfLoadServices& services) {
    const std::string program = PluginProgramPath(context.programFolder, plugin.fileName);
    // A plug-in without a width or height is started with 0 for it.
    const int width = plugin.width.value_or(0);
    const int height = plugin.height.value_or(0);
    const int result = services.plugins.Start(
        program, PluginStartParameters(plugin.left, plugin.top, width, height));
    if (result == kLaunchStarted) return;
    ShowError(services.dialogs, "The plug-in could not be started: " + program);
    // The error box is a copy of the section, so it keeps the plug-in's position and size;
    // whatever Apply returns for it is not checked.
    SlfControl errorBox = plugin;
    errorBox.kind = SlfControlKind::kGroupBox;
    errorBox.backColour = kClRed;
    errorBox.caption = PluginErrorCaption(result);
    surface.Apply(errorBox);
}

}  // namespace

void LoadSLFLayout(const std::string& path, const SlfContext& context, SlfSurface& surface,
                   const SlfLoadServices& services) {
    // Stopping first also clears the host's list, so the next load stops only the plug-ins this
    // layout starts.
    services.plugins.UnloadPlugins();
    surface.HideAll();
    const auto text = services.fileSystem.ReadFile(path);
    if (!text) {
        ShowError(services.dialogs, "The layout " + path + " cannot be read.");
        return;
    }
    const SlfLayout layout = ParseSlfLayout(*text, context, services.fileSystem);
    for (const SlfControl& control : layout.controls) {
        if (control.kind == SlfControlKind::kPlugin) {
            StartPlugin(control, context, surface, services);
            continue;
        }
        // The first control the surface cannot build ends the load. Controls built before it stay,
        // and the parse error, if any, is not shown.
        if (const auto error = surface.Apply(control)) {
            ShowError(services.dialogs, "Error in layout " + path + ": " +
                                            SlfKeyError(control.section, "filename", *error));
            return;
        }
    }
    // A parse error is shown only after every control read before it has been applied.
    if (layout.error) ShowError(services.dialogs, "Error in layout " + path + ": " + *layout.error);
}

}  // namespace ostrel
