#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <string>

#include "gui/workstation/lock/lock_form_services.h"
#include "gui/workstation/lock/lock_html_page.h"

class QNetworkAccessManager;
class QWidget;

namespace ostrel {

// The weather-map customiser (F10): asks for the code, fetches the service's forecast page, shows
// its radar page in the lock page's browser with the instruction panel, and on "Use this map"
// writes the map's image tag between the layout's map markers.
class LockWeatherMap : public QObject {
    Q_OBJECT
public:
    struct Links {
        std::function<void()> refresh;
        std::function<void()> focusBox;
    };

    LockWeatherMap(QWidget& panel, LockHtmlPage& page, const LockFormServices& services,
                   Links links);
    ~LockWeatherMap() override;

    void Start();

private:
    void AskCode();
    void Fetch(const std::string& address, const std::string& search);
    void UseThisMap();
    void Cancel();
    // Puts noBrowserScrollBars back as it was before the customiser switched it off.
    void RestoreScrollBars();
    void ShowBox(const std::string& text, const char* caption);

    QWidget& surface_;
    LockHtmlPage& page_;
    const LockFormServices& services_;
    Links links_;
    QNetworkAccessManager* network_;
    QWidget* panel_;
    bool savedScrollBars_ = false;
    bool scrollBarsSaved_ = false;
};

}  // namespace ostrel
