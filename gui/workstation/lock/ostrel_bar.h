#pragma once

#include <QLabel>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QToolButton>
#include <QWidget>
#include <memory>
#include <string>

#include "core/workstation/lock/status_panel.h"
#include "gui/workstation/lock/layout_browser.h"

namespace ostrel {

// The Ostrel bar along the bottom of the lock screen: the menu button, the small buttons, the
// status panel and a notebook whose page 0 is the mini-browser and page 1 the console. It owns
// its widgets and their looks; the lock form decides what its buttons do. The mini-browser is a
// web view when the lock runs the web engine anyway, else a light text browser.
class OstrelBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 85;
    static constexpr int kCollapsedHeight = 6;
    static constexpr int kTallHeight = 340;

    // The mini-browser comes from the factory (the web engine's or the text browser).
    OstrelBar(QWidget* parent, const LayoutBrowserFactory& miniBrowsers);
    ~OstrelBar() override;

    QToolButton* MenuButton() const { return menuButton_; }
    QPlainTextEdit* Console() const { return console_; }
    LayoutBrowser& MiniBrowser() const { return *miniBrowser_; }
    QLabel* TimeToLock() const { return timeToLock_; }

    // The bar's colour and the console's font from their settings texts; false when unreadable.
    bool SetColour(const std::string& colourText);
    bool SetConsoleFont(const std::string& fontText);
    void ShowConsolePage(bool console);
    bool ConsoleShowing() const;
    // Glyph and hint of the console toggle for the page that shows.
    void SetConsoleToggle(bool consoleShowing);
    void SetNetworkIndicator(bool suspended);
    void ShowSysInfoPanel(bool show);
    void ClearStatusLabels();
    void ShowStatus(const StatusPanelTexts& texts);
    // The status panel at the right end, the notebook as wide as the bar allows.
    void LayOut();
    // The mini-browser shows the page; a local page is then the only file it shows.
    void OpenMiniBrowser(const QString& url);
    void SetLockedGlyph(bool locked);

    void SetHeight(int height);
    // A double click on the bar: collapsed and normal swap.
    void ToggleCollapsed();
    // A double click on the console: normal and tall swap.
    void ToggleTall();

signals:
    void menuClicked();
    void minimizeClicked();
    void optionsClicked();
    void networkClicked();
    void consoleToggleClicked();
    void helpClicked();
    // A mini-browser link whose address ends with "#": it is meant for the lock screen's page.
    void pageLinkClicked(const QString& url);
    // The mini-browser's context menu was asked for (and suppressed).
    void miniBrowserContextMenu();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* AddButton(const QString& name, const QString& text, const QString& hint);
    bool MiniBrowserNavigates(const QUrl& target);

    QToolButton* menuButton_;
    QToolButton* minimizeButton_;
    QToolButton* optionsButton_;
    QToolButton* networkButton_;
    QToolButton* consoleToggle_;
    QToolButton* helpButton_;
    QStackedWidget* pages_;
    std::unique_ptr<LayoutBrowser> miniBrowser_;
    // The local page the mini-browser was opened on.
    std::string miniBrowserPage_;
    QPlainTextEdit* console_;
    QWidget* statusPanel_;
    QLabel* timeToLock_;
};

}  // namespace ostrel
