#include "gui/workstation/lock/ostrel_bar.h"

#include <QEvent>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "core/common/colour_text.h"
#include "core/common/font_text.h"
#include "core/workstation/lock/html_commands.h"
#include "gui/workstation/lock/qt_font_colour.h"

namespace ostrel {

namespace {

constexpr int kMargin = 5;
constexpr int kMenuButtonWidth = 124;
constexpr int kMenuButtonHeight = 36;
constexpr int kSmallButton = 28;
// The notebook starts where the buttons end; it is this much narrower than the bar.
constexpr int kNotebookLeft = 266;
constexpr int kNotebookSlack = 271;
constexpr int kNotebookMargin = 15;
constexpr int kSysInfoWidth = 190;
constexpr int kConsoleLimit = 100000;
// The status panel's labels that the status timer fills.
constexpr const char* kStatusLabels[] = {"lblAppIdle", "lblCpuLoad", "lblSysTime",
                                         "lblBatteryLife"};
const char* const kButtonStyle =
    "QToolButton { color: white; font: bold; background: transparent; border: 1px solid gray; "
    "padding: 2px; } QToolButton:hover { color: lime; border-color: lime; } "
    "QToolButton:pressed, QToolButton:checked { background: rgba(255, 255, 255, 40); }";

// A padlock, shut or open, for the menu button.
QIcon LockGlyph(bool locked) {
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(locked ? QColor(255, 210, 0) : QColor(0, 220, 0), 2.5));
    QPainterPath shackle;
    const qreal right = locked ? 17 : 21;
    shackle.moveTo(7, 12);
    shackle.lineTo(7, 8);
    shackle.arcTo(7, 2, right - 7, 10, 180, -180);
    if (locked) shackle.lineTo(right, 12);
    painter.drawPath(shackle);
    painter.setPen(Qt::NoPen);
    painter.setBrush(locked ? QColor(255, 210, 0) : QColor(0, 220, 0));
    painter.drawRoundedRect(QRectF(4, 11, 16, 11), 2, 2);
    return QIcon(pixmap);
}

}  // namespace

OstrelBar::OstrelBar(QWidget* parent, const LayoutBrowserFactory& miniBrowsers)
    : QWidget(parent) {
    setObjectName("panBottom");
    setFixedHeight(kHeight);
    setAutoFillBackground(true);

    menuButton_ = AddButton("tbOstrel", "Ostrel Menu", "Ostrel Menu");
    menuButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    menuButton_->setIconSize(QSize(20, 20));
    menuButton_->setEnabled(false);
    menuButton_->setGeometry(kMargin, kMargin, kMenuButtonWidth, kMenuButtonHeight);
    SetLockedGlyph(true);

    const QStyle* look = style();
    minimizeButton_ = AddButton("tbMinimize", "_", "Minimize the Ostrel Bar");
    optionsButton_ = AddButton("ToolbarButton973", QString(), "Options");
    optionsButton_->setIcon(look->standardIcon(QStyle::SP_FileDialogDetailedView));
    networkButton_ = AddButton("imgNetworkConnection", QString(), QString());
    consoleToggle_ = AddButton("tbConsoleToggle", QString(), QString());
    helpButton_ = AddButton("ToolbarButton972", "?", "Show Ostrel Help");
    const QList<QToolButton*> small = {minimizeButton_, optionsButton_, networkButton_,
                                       consoleToggle_, helpButton_};
    int left = kMargin;
    for (QToolButton* button : small) {
        button->setGeometry(left, kMargin + kMenuButtonHeight + 6, kSmallButton, kSmallButton);
        left += kSmallButton + 4;
    }
    SetNetworkIndicator(false);

    pages_ = new QStackedWidget(this);
    pages_->setObjectName("nb2");
    LayoutBrowserHooks hooks;
    hooks.beforeNavigate = [this](const QUrl& target) { return MiniBrowserNavigates(target); };
    hooks.places = [this] { return BrowserPlaces{{miniBrowserPage_}, {}}; };
    hooks.navigating = [this](const QUrl&) { miniBrowser_->Widget()->setCursor(Qt::BusyCursor); };
    hooks.rendererEnded = [this] {
        miniBrowser_->Navigate(QUrl::fromLocalFile(QString::fromStdString(miniBrowserPage_)));
    };
    hooks.contextMenu = [this] { emit miniBrowserContextMenu(); };
    hooks.loaded = [this](const QUrl&) { miniBrowser_->Widget()->unsetCursor(); };
    miniBrowser_ = miniBrowsers(pages_, std::move(hooks));
    QWidget* miniBrowserView = miniBrowser_->Widget();
    miniBrowserView->setObjectName("browser2");
    miniBrowserView->setFocusPolicy(Qt::NoFocus);
    miniBrowserView->installEventFilter(this);
    console_ = new QPlainTextEdit(pages_);
    console_->setObjectName("Memo1");
    console_->setReadOnly(true);
    console_->setFocusPolicy(Qt::NoFocus);
    console_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    console_->setFrameShape(QFrame::NoFrame);
    console_->viewport()->installEventFilter(this);
    pages_->addWidget(miniBrowserView);
    pages_->addWidget(console_);
    // The console never grows past its limit: it starts again empty.
    connect(console_, &QPlainTextEdit::textChanged, this, [this] {
        if (console_->document()->characterCount() > kConsoleLimit) console_->clear();
    });

    statusPanel_ = new QWidget(this);
    statusPanel_->setObjectName("panSysInfo");
    auto* column = new QVBoxLayout(statusPanel_);
    column->setContentsMargins(4, 2, 4, 2);
    column->setSpacing(0);
    for (const char* name : kStatusLabels) {
        auto* label = new QLabel(statusPanel_);
        label->setObjectName(name);
        label->setStyleSheet("color: white;");
        column->addWidget(label);
    }
    timeToLock_ = new QLabel(statusPanel_);
    timeToLock_->setObjectName("lblTimeToLock");
    timeToLock_->setStyleSheet("color: yellow; font: bold;");
    timeToLock_->hide();
    column->addWidget(timeToLock_);
    statusPanel_->hide();

    connect(menuButton_, &QToolButton::clicked, this, &OstrelBar::menuClicked);
    connect(minimizeButton_, &QToolButton::clicked, this, &OstrelBar::minimizeClicked);
    connect(optionsButton_, &QToolButton::clicked, this, &OstrelBar::optionsClicked);
    connect(networkButton_, &QToolButton::clicked, this, &OstrelBar::networkClicked);
    connect(consoleToggle_, &QToolButton::clicked, this, &OstrelBar::consoleToggleClicked);
    connect(helpButton_, &QToolButton::clicked, this, &OstrelBar::helpClicked);
    installEventFilter(this);
    LayOut();
}

OstrelBar::~OstrelBar() = default;

QToolButton* OstrelBar::AddButton(const QString& name, const QString& text, const QString& hint) {
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(hint);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(kButtonStyle);
    return button;
}

bool OstrelBar::SetColour(const std::string& colourText) {
    const auto colour = ParseColourText(colourText);
    if (!colour) return false;
    QPalette barPalette = palette();
    if (const auto qcolour = ToQColor(*colour, barPalette)) {
        barPalette.setColor(QPalette::Window, *qcolour);
        setPalette(barPalette);
    }
    return true;
}

bool OstrelBar::SetConsoleFont(const std::string& fontText) {
    const auto font = ParseFontText(fontText);
    if (!font) return false;
    console_->setFont(ToQFont(*font));
    QPalette memoPalette = console_->palette();
    if (const auto qcolour = ToQColor(font->colour, memoPalette)) {
        memoPalette.setColor(QPalette::Text, *qcolour);
    }
    memoPalette.setColor(QPalette::Base, palette().color(QPalette::Window));
    console_->setPalette(memoPalette);
    return true;
}

void OstrelBar::ShowConsolePage(bool console) {
    pages_->setCurrentWidget(console ? static_cast<QWidget*>(console_) : miniBrowser_->Widget());
}

bool OstrelBar::ConsoleShowing() const {
    return pages_->currentWidget() == console_;
}

void OstrelBar::SetConsoleToggle(bool consoleShowing) {
    const QStyle* look = style();
    consoleToggle_->setIcon(look->standardIcon(consoleShowing ? QStyle::SP_DirHomeIcon
                                                              : QStyle::SP_FileDialogListView));
    consoleToggle_->setToolTip(consoleShowing ? "Minibrowser" : "Console");
}

void OstrelBar::SetNetworkIndicator(bool suspended) {
    const QStyle* look = style();
    networkButton_->setIcon(
        look->standardIcon(suspended ? QStyle::SP_BrowserStop : QStyle::SP_DriveNetIcon));
    networkButton_->setToolTip(suspended ? "Network suspended, click to resume"
                                         : "Network is normal, click to suspend");
}

void OstrelBar::ShowSysInfoPanel(bool show) {
    statusPanel_->setVisible(show);
}

void OstrelBar::ClearStatusLabels() {
    for (const char* name : kStatusLabels) {
        if (auto* label = statusPanel_->findChild<QLabel*>(name)) label->clear();
    }
}

void OstrelBar::ShowStatus(const StatusPanelTexts& texts) {
    const std::pair<const char*, const std::string&> labels[] = {{"lblAppIdle", texts.appIdle},
                                                                 {"lblCpuLoad", texts.cpuLoad},
                                                                 {"lblSysTime", texts.sysTime},
                                                                 {"lblBatteryLife", texts.battery}};
    for (const auto& [name, text] : labels) {
        if (auto* label = statusPanel_->findChild<QLabel*>(name)) {
            label->setText(QString::fromStdString(text));
        }
    }
}

void OstrelBar::LayOut() {
    const int barHeight = height();
    pages_->setGeometry(kNotebookLeft, kMargin, std::max(0, width() - kNotebookSlack),
                        std::max(0, barHeight - kNotebookMargin));
    statusPanel_->setGeometry(width() - kSysInfoWidth - kMargin, kMargin, kSysInfoWidth,
                              std::max(0, barHeight - 2 * kMargin));
    statusPanel_->raise();
}

void OstrelBar::OpenMiniBrowser(const QString& url) {
    const QUrl address(url);
    // A program folder without the page keeps the bar's own blank page.
    if (address.isLocalFile() && !QFileInfo::exists(address.toLocalFile())) return;
    if (address.isLocalFile()) miniBrowserPage_ = address.toLocalFile().toStdString();
    miniBrowser_->Navigate(address);
}

void OstrelBar::SetLockedGlyph(bool locked) {
    menuButton_->setIcon(LockGlyph(locked));
}

void OstrelBar::SetHeight(int height) {
    setFixedHeight(height);
    console_->setVerticalScrollBarPolicy(height == kTallHeight ? Qt::ScrollBarAsNeeded
                                                               : Qt::ScrollBarAlwaysOff);
    pages_->setVisible(height > kCollapsedHeight);
    LayOut();
}

void OstrelBar::ToggleCollapsed() {
    if (height() == kHeight) {
        SetHeight(kCollapsedHeight);
    } else if (height() == kCollapsedHeight) {
        SetHeight(kHeight);
    }
}

void OstrelBar::ToggleTall() {
    if (height() == kHeight) {
        SetHeight(kTallHeight);
    } else if (height() == kTallHeight) {
        SetHeight(kHeight);
    }
}

void OstrelBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOut();
}

bool OstrelBar::eventFilter(QObject* watched, QEvent* event) {
    const bool onMemo = watched == console_->viewport();
    if (event->type() == QEvent::Enter) menuButton_->setDown(false);
    if (!onMemo && watched != this) return QWidget::eventFilter(watched, event);
    if (event->type() != QEvent::MouseButtonDblClick) return false;
    if (onMemo) {
        ToggleTall();
    } else {
        ToggleCollapsed();
    }
    return true;
}

bool OstrelBar::MiniBrowserNavigates(const QUrl& target) {
    const QString address = target.toString();
    if (GoesToLockPage(address.toStdString())) {
        emit pageLinkClicked(address);
        return false;
    }
    return true;
}

}  // namespace ostrel
