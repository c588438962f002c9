#pragma once

#include <QObject>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/workstation/lock/html_tags.h"
#include "core/workstation/lock/slf_loader.h"
#include "core/workstation/lock/slf_plugins.h"
#include "gui/workstation/lock/layout_browser.h"
#include "gui/workstation/lock/lock_form_services.h"

class QWidget;

namespace ostrel {

// The lock form's HTML layout: the substituted copy of the layout in the browser, the page's
// command links turned into command words, the page's styling and its credentials' focus.
class LockHtmlPage : public QObject {
    Q_OBJECT
public:
    struct Links {
        std::function<void(const std::string& word)> postCommand;
        // The browser's suppressed context menu, counted for the menu gesture.
        std::function<void()> contextMenu;
        std::function<int()> messageCount;
    };

    LockHtmlPage(QWidget& panel, LockSession& session, PluginHost& plugins, SlfSurface& surface,
                 const LockFormServices& services, std::string programFolder,
                 std::string ownFilesFolder, Links links);
    ~LockHtmlPage() override;

    // There is a browser to show HTML layouts in.
    bool Available() const { return static_cast<bool>(services_.page.browsers); }
    // Writes the layout's copy and shows it over the layout panel; a layout that cannot be read
    // leaves the browser where it was.
    void Show();
    void Hide();
    bool Showing() const;
    // The object is the browser or one of its widgets.
    bool Contains(const QObject* object) const;
    // The browser, shown over the layout panel, goes to an address (the layout's copy, help
    // pages, an address typed in); the same rules apply as to a link in the page. False: the
    // address is refused (logged) and nothing changes.
    bool Navigate(const QUrl& address);
    // Focuses the page form's user name (multi-user) or password box.
    void FocusCredentials(bool multiUser);
    // The page's whole HTML, once read.
    void PageHtml(std::function<void(const QString& html)> done);
    // The processor load since the previous measurement (process-wide samples).
    int CpuLoad();

protected:
    // Keeps the browser over the whole layout panel.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The browser is made with the form when it is to show an HTML layout, so that the form has
    // its final surface before it is shown; else at its first page.
    void MakeBrowser();
    // A command link becomes its command word instead of a page.
    bool BeforeNavigate(const QUrl& target);
    // The browser goes to an admitted address: the layout is substituted anew, another page
    // ends the layout's plug-ins.
    void Navigating(const QUrl& target);
    void Loaded(const QUrl& url);
    std::optional<std::string> SwapLayout();
    // The target is the layout or its substituted copy.
    bool IsLayout(const QUrl& target, const std::string& layoutFile) const;
    HtmlTagValues TagValues(const std::string& pagePath);

    QWidget& panel_;
    LockSession& session_;
    PluginHost& plugins_;
    SlfSurface& surface_;
    const LockFormServices& services_;
    const std::string programFolder_;
    const std::string ownFilesFolder_;
    Links links_;
    std::unique_ptr<LayoutBrowser> browser_;
};

}  // namespace ostrel
