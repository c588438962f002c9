#include "gui/workstation/lock/lock_weather_map.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/workstation/lock/weather_map.h"
#include "gui/common/form_helpers.h"

namespace ostrel {

namespace {

constexpr int kRadarSettleMs = 3300;

}  // namespace

LockWeatherMap::LockWeatherMap(QWidget& panel, LockHtmlPage& page, const LockFormServices& services,
                               Links links)
    : surface_(panel),
      page_(page),
      services_(services),
      links_(std::move(links)),
      network_(new QNetworkAccessManager(this)),
      panel_(new QWidget(&panel)) {
    panel_->setObjectName("panWUG");
    panel_->setAutoFillBackground(true);
    panel_->setStyleSheet(
        "QWidget#panWUG { background: black; } QLabel { color: yellow; "
        "font-weight: bold; }");
    auto* layout = new QVBoxLayout(panel_);
    auto* caption = new QLabel("Weather map", panel_);
    caption->setStyleSheet("font-size: 16pt;");
    layout->addWidget(caption);
    auto* instruction = new QLabel(
        "Adjust the map on the weather service's page: choose the area, the animation and the "
        "storm options you want. Then use this map for the lock screen.",
        panel_);
    instruction->setWordWrap(true);
    layout->addWidget(instruction);
    auto* buttons = new QHBoxLayout;
    auto* use = new QPushButton("Use this map", panel_);
    use->setObjectName("btnWUGusemap");
    auto* cancel = new QPushButton("Cancel", panel_);
    cancel->setObjectName("btnWUGcancel");
    buttons->addWidget(use);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    panel_->setFixedSize(360, 150);
    panel_->hide();
    connect(use, &QPushButton::clicked, this, &LockWeatherMap::UseThisMap);
    connect(cancel, &QPushButton::clicked, this, &LockWeatherMap::Cancel);
}

LockWeatherMap::~LockWeatherMap() = default;

void LockWeatherMap::Start() {
    if (!page_.Showing()) {  // an SLF layout has no HTML
        ShowBox(MissingMapMarkersText(), "Warning");
        return;
    }
    page_.PageHtml([this](const QString& html) {
        if (html.toStdString().find(kMapStartMarker) == std::string::npos) {
            ShowBox(MissingMapMarkersText(), "Warning");
            return;
        }
        AskCode();
    });
}

void LockWeatherMap::AskCode() {
    auto* box = new QInputDialog(&surface_);
    box->setWindowFlags(box->windowFlags() | Qt::WindowStaysOnTopHint);
    box->setWindowTitle("Weather customizer");
    box->setLabelText("Enter in your ZIP code");
    connect(box, &QDialog::rejected, this, [this] { links_.focusBox(); });
    connect(box, &QDialog::accepted, this, [this, box] {
        const std::string search = services_.settings.Get()->WeatherSearch;
        const std::optional<std::string> address =
            ForecastQueryAddress(search, box->textValue().toStdString());
        if (!address) {
            ShowBox(
                "No weather service is set: the setting WeatherSearch needs its address, "
                "with \"*\" for the code.",
                "Warning");
            return;
        }
        Fetch(*address, search);
    });
    OpenModal(box);
}

void LockWeatherMap::Fetch(const std::string& address, const std::string& search) {
    services_.log.DebugLog("Go: " + address + std::to_string(services_.clock.TickMs()));
    savedScrollBars_ = services_.settings.Get()->noBrowserScrollBars;
    scrollBarsSaved_ = true;
    services_.settings.Modify([](TOstrelSettings& s) { s.noBrowserScrollBars = false; });
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QNetworkReply* reply = network_->get(QNetworkRequest(QUrl(QString::fromStdString(address))));
    connect(reply, &QNetworkReply::finished, this, [this, reply, search] {
        reply->deleteLater();
        QApplication::restoreOverrideCursor();
        if (reply->error() != QNetworkReply::NoError) {
            RestoreScrollBars();
            ShowBox(reply->errorString().toStdString(), "Ostrel");
            return;
        }
        const std::string radar = RadarPageAddress(search, reply->readAll().toStdString());
        services_.log.DebugLog("url 2: " + radar);
        page_.Navigate(QUrl(QString::fromStdString(radar)));
        QTimer::singleShot(kRadarSettleMs, this, [this] {
            panel_->move(0, 0);
            panel_->show();
            panel_->raise();
        });
    });
}

void LockWeatherMap::UseThisMap() {
    RestoreScrollBars();
    services_.log.DebugLog("PanWUG click");
    page_.PageHtml([this](const QString& html) {
        const std::optional<std::string> map = MapImageAddress(html.toStdString());
        if (!map) {
            ShowBox("No weather map was found on this page; the layout is unchanged.", "Ostrel");
            return;
        }
        services_.log.DebugLog("pos1:" + *map);
        links_.refresh();
        panel_->hide();
        services_.settings.Modify([&map](TOstrelSettings& s) { s.WeatherMap = *map; });
        const std::string layoutFile = services_.settings.Get()->LayoutFile;
        const std::optional<std::string> layout = services_.files.ReadFile(layoutFile);
        const std::optional<std::string> changed =
            layout ? LayoutWithMap(*layout, *map) : std::nullopt;
        if (!changed || !services_.files.WriteFileAtomic(layoutFile, *changed)) {
            ShowBox("The map could not be written into " + layoutFile + ".", "Ostrel");
            return;
        }
        links_.refresh();
    });
}

void LockWeatherMap::Cancel() {
    services_.log.DebugLog("Wizard cancelled.");
    RestoreScrollBars();
    panel_->hide();
    links_.refresh();
}

void LockWeatherMap::RestoreScrollBars() {
    if (!scrollBarsSaved_) return;
    scrollBarsSaved_ = false;
    services_.settings.Modify(
        [saved = savedScrollBars_](TOstrelSettings& s) { s.noBrowserScrollBars = saved; });
}

void LockWeatherMap::ShowBox(const std::string& text, const char* caption) {
    services_.dialogs.ShowMessageBox(
        {text, caption, MessageIcon::kInformation, MessageButtons::kOk, true});
}

}  // namespace ostrel
