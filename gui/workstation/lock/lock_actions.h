#pragma once

#include <QObject>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/workstation/lock/relock_countdown.h"
#include "core/workstation/lock/slf_plugins.h"
#include "gui/workstation/lock/help_strip.h"
#include "gui/workstation/lock/lock_form_services.h"
#include "gui/workstation/lock/ostrel_bar.h"

namespace ostrel {

// What the lock form's bar, menu and shortcuts do besides notes: power, the browser's address,
// help, the console page, the network, the options and layout items, and locking again after an
// unlock (now or at the end of a countdown).
class LockActions : public QObject {
public:
    LockActions(QWidget& form, OstrelBar& bar, HelpStrip& helpStrip, LockSession& session,
                LockDesktop& desktop, PluginHost& plugins, const LockFormServices& services,
                const std::string& programFolder, std::function<void()> focusBox,
                std::function<bool(const std::string& url)> showPage);

    // A new screen: no countdown, a blank browser history.
    void Reset();
    void Navigate(const std::string& url);
    void HelpBack();
    void ShowHelpContents() { Navigate(helpIndexUrl_); }

    void MonitorOff();
    void Sleep(AuthAction action);
    void GoToUrl();
    void ShowUrl();
    void ChangeLayout(const std::string& path);
    void Unlock();
    // Counts down to locking again.
    void StartRelockCountdown();

    // F1: the user's manual, as the menu item.
    void ShowHelp();
    // Help pages shipped with the program, shown in the lock screen's browser with the help
    // strip to leave them.
    void ShowLayoutGuide();
    void ShowReadme();
    void VisitHomepage();
    void About();
    void Options();
    void DeployOptions();
    void Refresh();
    void EditLayoutCode();
    void LayoutTitleLine();

    void NetworkClick();
    void ConsoleToggleClick();
    void HelpClick();

private:
    // Opens the input box of the lock screen; `answered` takes the text once it is confirmed.
    void AskText(const QString& prompt, const QString& text,
                 std::function<void(const QString&)> answered);
    void ShowHelpPage(const std::string& url);

    QWidget& form_;
    OstrelBar& bar_;
    HelpStrip& helpStrip_;
    LockSession& session_;
    LockDesktop& desktop_;
    PluginHost& plugins_;
    const LockFormServices& services_;
    const std::string programFolder_;
    const std::string helpIndexUrl_;
    std::function<void()> focusBox_;
    // Shows the address in the lock screen's browser; false when the browser refused it.
    std::function<bool(const std::string& url)> showPage_;
    // The addresses the lock screen's browser has shown, the current one last.
    std::vector<std::string> browserHistory_;
    QTimer relockTimer_;
    RelockCountdown relockCountdown_;
};

}  // namespace ostrel
