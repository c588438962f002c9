/*
 * Builds and runs the console's main window. Settings come from the ini store in the config folder
 * into settings_, and ApplySettings pushes them to the options page, network timeouts, web server
 * and table sort; SaveSettings reads them back from the options page and the scan range edits. The
 * network, web server and shared window context are built before the pages, because each page
 * works through the context. Table selection, sort and model-reset signals drive the pages and the
 * stored sort column, and network signals update the table, the computer page and the thread
 * count. Start must follow construction to show the window, listen for events and run the first
 * discovery.
 */
#include "gui/console/window/manager_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "core/common/settings_store.h"
#include "core/console/descriptor_room.h"
#include "core/console/target_plan.h"
#include "core/protocol/remote_protocol.h"
#include "gui/console/window/log_viewer_page.h"
#include "gui/console/window/network_page.h"
#include "gui/console/window/options_page.h"
#include "gui/console/window/rollout_page.h"
#include "gui/console/window/users_page.h"

namespace ostrel {

namespace {

// maxInFlight is kMostQueriesInFlight as narrowed by the descriptor limit through QueriesInFlight;
// ownAddress keeps its default when the system reports no address.
ConsoleNetworkSettings NetworkSettingsOf(const ConsoleSettings& settings,
                                         const ManagerWindowServices& services) {
    const SystemInfo& system = services.system;
    ConsoleNetworkSettings network;
    network.maxInFlight = QueriesInFlight(kMostQueriesInFlight, services.descriptorLimit);
    network.scanTimeoutMs = settings.scanTimeoutMs;
    network.udpTimeoutMs = settings.udpTimeoutMs;
    network.httpTimeoutMs = settings.httpTimeoutMs;
    const std::string own = system.ComputerAddress();
    if (!own.empty()) network.ownAddress = own;
    return network;
}

// "lastCol": the column plus one, negative when sorted descending; -1, the default, unsorted.
int StoredColumn(int column, Qt::SortOrder order) {
    // Example: column 2 ascending stores 3 and descending stores -3; ApplySettings undoes it as
    // abs(-3) - 1 = 2, descending. Column 0 ascending stores 1, so 0 never comes from here.
    return order == Qt::AscendingOrder ? column + 1 : -(column + 1);
}

}  // namespace

// Members initialise in header declaration order, so store_ exists before settings_ loads from it,
// and log_ is created before network_ receives it below.
ManagerWindow::ManagerWindow(ManagerWindowServices services, QWidget* parent)
    : QMainWindow(parent),
      services_(services),
      store_(services.files, RegistryStorePath(services.system.ConfigFolder())),
      ownUsers_(services.files, services.system.MachineFolder() + "userlist.dat"),
      settings_(LoadConsoleSettings(store_)),
      log_(new ConsoleLogPanel),
      table_(new QTableView),
      pages_(new QTabWidget),
      tray_(new QSystemTrayIcon(this)),
      workers_(new QLabel) {
    setWindowTitle(QString::fromLatin1(kCaption));
    // network_ is built in the body because it needs settings_, the credentials, computers_ and
    // *log_; the web handler and server hold references to the log and network, so they follow it.
    network_ = std::make_unique<ConsoleNetwork>(NetworkSettingsOf(settings_, services),
                                                services.credentials, computers_, *log_);
    webHandler_ = std::make_unique<ManagerWebHandler>(
        WebConsole{services.files, services.system.ProgramFolder(), services.system.MachineFolder(),
                   services.system.OwnFilesFolder(), services.system.ComputerAddress(),
                   services.system.HostName(), *log_});
    web_ = std::make_unique<ManagerWebServer>(*webHandler_, *network_, computers_, *log_,
                                              ManagerWebServer::Options{});
    // The context is built before any page, since every page constructor below takes *context_.
    context_ =
        std::make_unique<ConsoleWindowContext>(*this, *network_, computers_, *log_, settings_);
    context_->showStatus = [this](const QString& text) { statusBar()->showMessage(text); };

    table_->setModel(&computers_);
    table_->setObjectName(QStringLiteral("ComputerList"));
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    table_->verticalHeader()->setVisible(false);
    table_->verticalHeader()->setDefaultSectionSize(22);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->setWordWrap(false);
    // A section of -1 starts the table unsorted; ApplySettings at the end of the constructor may
    // sort by the stored column.
    table_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    table_->setSortingEnabled(true);
    // The first callback yields the current row only while that row is also selected; the second
    // walks every model row and collects the selected ones in row order.
    context_->SetSelection(
        [this]() -> std::optional<TComputer> {
            const QModelIndex current = table_->currentIndex();
            if (!current.isValid() || !table_->selectionModel()->isRowSelected(current.row())) {
                return std::nullopt;
            }
            // The view shows the model directly, so a view row is also an index into
            // computers_.Computers().
            return computers_.Computers().At(static_cast<std::size_t>(current.row()));
        },
        [this] {
            std::vector<TComputer> rows;
            for (int row = 0; row < computers_.rowCount(); ++row) {
                if (table_->selectionModel()->isRowSelected(row)) {
                    rows.push_back(computers_.Computers().At(static_cast<std::size_t>(row)));
                }
            }
            return rows;
        });

    networkPage_ = new NetworkPage(*context_);
    computerPage_ = new ComputerPage(*context_, services.power);
    optionsPage_ = new OptionsPage(services.system.ComputerAddress());
    logViewerPage_ = new LogViewerPage(*context_);
    usersPage_ = new UsersPage(*context_, ownUsers_, dialogs_);
    rolloutPage_ = new RolloutPage(*context_);
    // Network is tab index 0, the page that Start and SaveAndApply return to.
    pages_->addTab(networkPage_, QStringLiteral("Network"));
    pages_->addTab(computerPage_, QStringLiteral("Computer"));
    pages_->addTab(optionsPage_, QStringLiteral("Options"));
    pages_->addTab(logViewerPage_, QStringLiteral("Log Viewer"));
    pages_->addTab(usersPage_, QStringLiteral("Users"));
    pages_->addTab(rolloutPage_, QStringLiteral("Roll-Out"));

    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(table_);
    splitter->addWidget(pages_);
    // Stretch 3:2 gives the table three fifths of the extra height; the log panel sits outside the
    // splitter, below it.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter, 1);
    layout->addWidget(log_);
    setCentralWidget(central);
    statusBar()->addPermanentWidget(workers_);
    BuildMenus();

    tray_->setToolTip(QStringLiteral("Ostrel Manager"));
    // Falls back to the standard computer icon when the application has no window icon.
    tray_->setIcon(QApplication::windowIcon().isNull()
                       ? style()->standardIcon(QStyle::SP_ComputerIcon)
                       : QApplication::windowIcon());
    connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
        if (r == QSystemTrayIcon::DoubleClick || r == QSystemTrayIcon::Trigger) RestoreFromTray();
    });

    // Both the current-row and the selection signals go to CurrentRowChanged, so the computer page
    // and the users box follow either kind of change.
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &ManagerWindow::CurrentRowChanged);
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ManagerWindow::CurrentRowChanged);
    connect(table_->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            &ManagerWindow::SortOrderChanged);
    connect(table_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // Items are enabled for the present selection just before the menu pops up.
        EnableRowItems(contextMenu_);
        contextMenu_->popup(table_->viewport()->mapToGlobal(at));
    });
    // Across a reset, rows may move, so the selection is saved by computer name before it and
    // reapplied after.
    connect(&computers_, &QAbstractItemModel::modelAboutToBeReset, this,
            &ManagerWindow::KeepSelection);
    connect(&computers_, &QAbstractItemModel::modelReset, this, &ManagerWindow::RestoreSelection);
    connect(network_.get(), &ConsoleNetwork::DiscoveryFinished, this,
            &ManagerWindow::DiscoveryFinished);
    connect(network_.get(), &ConsoleNetwork::ComputerMerged, this, [this](int row) {
        // The computer page is refreshed only when the merged row is the current one.
        if (row == table_->currentIndex().row()) computerPage_->ShowRow();
    });
    connect(network_.get(), &ConsoleNetwork::ComputerUnreachable, this,
            [this](const QString& address) { computers_.MarkUnreachable(address.toStdString()); });
    connect(network_.get(), &ConsoleNetwork::WorkersChanged, this,
            [this](int count) { workers_->setText(QStringLiteral("Threads: %1").arg(count)); });
    connect(networkPage_, &NetworkPage::ScanGroupClicked, this,
            [this] { log_->SetPanelHeight(ConsoleLogPanel::kScanHeight); });
    connect(optionsPage_, &OptionsPage::SaveAndApply, this, &ManagerWindow::SaveAndApply);
    connect(computerPage_, &ComputerPage::ViewLogsAsked, this,
            [this] { pages_->setCurrentWidget(logViewerPage_); });

    // Runs last, once the options page, network and web server it configures all exist.
    ApplySettings();
    resize(1100, 720);
}

ManagerWindow::~ManagerWindow() = default;

void ManagerWindow::Start() {
    show();
    pages_->setCurrentIndex(0);
    log_->ToggleSize();
    log_->LogLine(kReadyLine);
    // The event listener is created only here, so security and power events are taken in only
    // after Start.
    events_ = std::make_unique<EventListener>(*log_);
    events_->Listen(kMasterEventPort);
    network_->BroadcastDiscovery();
}

void ManagerWindow::LoadSettings() {
    // Rereads the file and replaces every in-memory setting, including a sort column not yet
    // saved; SaveAndApply saves first for that reason.
    store_.Reload();
    settings_ = LoadConsoleSettings(store_);
}

void ManagerWindow::ApplySettings() {
    optionsPage_->Show(settings_);
    network_->SetTimeouts(settings_.scanTimeoutMs, settings_.udpTimeoutMs, settings_.httpTimeoutMs);
    network_->SetAutoRefresh(settings_.autoRefresh, settings_.refreshTimeMs);
    web_->SetHideUpdate(settings_.hideUpdate);
    web_->Apply(settings_.enableWebServer, static_cast<quint16>(settings_.webServerPort));
    // -1 and 0 leave the table order alone; otherwise e.g. 4 sorts column 3 ascending.
    if (settings_.lastColumn != -1 && settings_.lastColumn != 0) {
        const int column = std::abs(settings_.lastColumn) - 1;
        const Qt::SortOrder order =
            settings_.lastColumn > 0 ? Qt::AscendingOrder : Qt::DescendingOrder;
        table_->sortByColumn(column, order);
    }
}

bool ManagerWindow::SaveSettings() {
    // The options page fills its fields on top of the current settings_, so values it does not
    // show, such as lastColumn, are kept; the scan range comes from the network page.
    ConsoleSettings values = optionsPage_->Read(settings_);
    values.startIp = networkPage_->StartEdit()->text().toStdString();
    values.endIp = networkPage_->EndEdit()->text().toStdString();
    // settings_ takes the new values even when the write below fails.
    settings_ = values;
    return SaveConsoleSettings(store_, settings_);
}

void ManagerWindow::SaveAndApply() {
    if (!SaveSettings()) log_->LogLine("Settings could not be saved: " + store_.Path());
    // After the save, settings_ is reread from the store, so it ends as whatever the file holds;
    // "Settings saved." is logged in either case.
    LoadSettings();
    ApplySettings();
    pages_->setCurrentIndex(0);
    log_->LogLine("Settings saved.");
}

void ManagerWindow::BuildMenus() {
    QMenu* refresh = menuBar()->addMenu(QStringLiteral("Refresh Now"));
    QAction* refreshNow = refresh->addAction(QStringLiteral("Refresh Now"));
    connect(refreshNow, &QAction::triggered, this, [this] {
        // Ignored while a discovery runs; the busy cursor set here is cleared in
        // DiscoveryFinished.
        if (network_->DiscoveryRunning()) return;
        QApplication::setOverrideCursor(Qt::BusyCursor);
        network_->BroadcastDiscovery();
    });
    computerMenu_ = menuBar()->addMenu(QStringLiteral("Computer"));
    FillComputerMenu(computerMenu_, false);
    // The menu's row items are enabled each time it opens.
    connect(computerMenu_, &QMenu::aboutToShow, this, [this] { EnableRowItems(computerMenu_); });
    QMenu* users = menuBar()->addMenu(QStringLiteral("Users"));
    connect(users->addAction(QStringLiteral("Users")), &QAction::triggered, this,
            [this] { pages_->setCurrentWidget(usersPage_); });
    QMenu* options = menuBar()->addMenu(QStringLiteral("Options"));
    connect(options->addAction(QStringLiteral("Options")), &QAction::triggered, this,
            &ManagerWindow::ShowOptionsPage);
    QMenu* launch = menuBar()->addMenu(QStringLiteral("Launch Ostrel"));
    connect(launch->addAction(QStringLiteral("Launch Ostrel")), &QAction::triggered, this,
            &ManagerWindow::LaunchOstrel);
    QMenu* help = menuBar()->addMenu(QStringLiteral("Help"));
    // "Contents" shows this machine's MAC address in the status bar.
    connect(help->addAction(QStringLiteral("Contents")), &QAction::triggered, this,
            &ManagerWindow::ShowOwnMac);
    connect(help->addAction(QStringLiteral("About")), &QAction::triggered, this, [this] {
        QMessageBox::about(this, QStringLiteral("About Ostrel Manager"),
                           QString::fromLatin1(kCaption));
    });
    contextMenu_ = new QMenu(this);
    FillComputerMenu(contextMenu_, true);
}

void ManagerWindow::FillComputerMenu(QMenu* menu, bool context) {
    // Every item is marked as needing a row through its data; "Refresh" is reset to false, so it
    // stays enabled. The context flag adds "Refresh this computer" and "Wake On Lan" and changes
    // three captions.
    ComputerPage* page = computerPage_;
    const auto item = [&](const char* caption, auto handler) {
        QAction* action = menu->addAction(QString::fromLatin1(caption));
        connect(action, &QAction::triggered, this, handler);
        action->setData(true);  // needs a row
        return action;
    };
    item("Refresh", [this] { network_->BroadcastDiscovery(); })->setData(false);
    if (context) {
        item("Refresh this computer", [this] {
            // Refreshes only when a selected current row exists.
            if (const auto row = context_->Current()) network_->RefreshComputer(row->internalIp);
        });
    }
    item("Remote Desktop", [page] { page->RemoteDesktop(false); });
    item("Remote Console", [page] { page->RemoteDesktop(true); });
    item("Lock Computer", [page] { page->LockOrUnlock(); });
    item("Leave Message...", [page] { page->LeaveMessage(); });
    item("View Log Files...", [this] { pages_->setCurrentWidget(logViewerPage_); });
    item(context ? "Shutdown..." : "Shut down...", [page] { page->Shutdown(); });
    item(context ? "Stand BY" : "Stand By", [page] { page->StandBy(); });
    item(context ? "Wake Up" : "Wake-Up", [page] { page->WakeUp(); });
    if (context) item("Wake On Lan", [page] { page->WakeOnLan(); });
}

void ManagerWindow::EnableRowItems(QMenu* menu) {
    const bool row = context_->Current().has_value();
    for (QAction* action : menu->actions()) {
        // An item is enabled when it needs no row or when context_->Current() finds a selected
        // current row.
        action->setEnabled(!action->data().toBool() || row);
    }
}

void ManagerWindow::ShowOptionsPage() {
    pages_->setCurrentWidget(optionsPage_);
    // Each call raises the minimum to the larger of minimum and height, plus 10: with height 300
    // and minimum 0 it becomes 310.
    pages_->setMinimumHeight(std::max(pages_->minimumHeight(), pages_->height()) + 10);
}

void ManagerWindow::LaunchOstrel() {
    // The location is read from sAppLocation under the registry root's "General" key; an empty or
    // absent path only logs and returns.
    const std::string program =
        store_.ReadString(std::string(kRegistryRoot) + "General", "sAppLocation", "");
    if (program.empty() || !services_.files.FileExists(program)) {
        log_->LogLine("Ostrel's program is not known yet: it is written when a lock ends.");
        return;
    }
    services_.power.launcher.Start(program, {});
}

void ManagerWindow::ShowOwnMac() {
    statusBar()->showMessage(QString::fromStdString(services_.system.MacAddress()));
}

void ManagerWindow::CurrentRowChanged() {
    computerPage_->SelectionChanged();
    usersPage_->RebuildComputerBox();
}

void ManagerWindow::SortOrderChanged(int column, Qt::SortOrder order) {
    // A column of -1, meaning the indicator was cleared, leaves the stored column unchanged.
    if (column >= 0) settings_.lastColumn = StoredColumn(column, order);
}

void ManagerWindow::DiscoveryFinished() {
    while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
    const int column = table_->horizontalHeader()->sortIndicatorSection();
    // Re-sorts the model by the header's present indicator, so rows gathered during discovery
    // follow it.
    if (column >= 0) computers_.sort(column, table_->horizontalHeader()->sortIndicatorOrder());
    usersPage_->RebuildComputerBox();
    // The discovered computers' names are written under the data folder.
    KeepDiscoveredNames(services_.files, services_.system.DataFolder(), computers_.Computers());
}

void ManagerWindow::KeepSelection() {
    keptSelection_.clear();
    // Names go into a set, so duplicates collapse; the current name is empty when no valid current
    // index exists.
    for (const TComputer& computer : context_->Selected()) {
        keptSelection_.insert(computer.computerName);
    }
    const QModelIndex current = table_->currentIndex();
    keptCurrent_ =
        current.isValid()
            ? computers_.Computers().At(static_cast<std::size_t>(current.row())).computerName
            : std::string();
}

void ManagerWindow::RestoreSelection() {
    QItemSelection selection;
    for (const std::string& name : keptSelection_) {
        // Kept names no longer in the list are skipped.
        if (const auto row = computers_.Computers().IndexOfName(name)) {
            const QModelIndex index = computers_.index(static_cast<int>(*row), 0);
            selection.select(index, index);
        }
    }
    QItemSelectionModel* model = table_->selectionModel();
    // An empty kept name or one no longer found leaves the current index as the reset left it;
    // NoUpdate moves it without touching the selection.
    if (const auto row = computers_.Computers().IndexOfName(keptCurrent_);
        row && !keptCurrent_.empty()) {
        model->setCurrentIndex(computers_.index(static_cast<int>(*row), 0),
                               QItemSelectionModel::NoUpdate);
    }
    // ClearAndSelect with Rows replaces the whole selection with the kept rows, in full width.
    model->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ManagerWindow::RestoreFromTray() {
    tray_->hide();
    showNormal();
    activateWindow();
}

void ManagerWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Acts only on a change into the minimised state with tray minimising on and a system tray
    // present.
    if (event->type() != QEvent::WindowStateChange || !isMinimized() || !settings_.trayMinimize ||
        !QSystemTrayIcon::isSystemTrayAvailable()) {
        return;
    }
    tray_->show();
    // The hide is queued so it runs after the state change has been handled; RestoreFromTray
    // reverses it.
    QMetaObject::invokeMethod(this, &QWidget::hide, Qt::QueuedConnection);
}

void ManagerWindow::closeEvent(QCloseEvent* event) {
    // Closing is refused while a discovery runs.
    if (network_->DiscoveryRunning()) {
        event->ignore();
        return;
    }
    // Settings, including the sort column, are saved on close; a failed write is only logged, and
    // the window still closes.
    if (!SaveSettings()) log_->LogLine("Settings could not be saved: " + store_.Path());
    event->accept();
}

}  // namespace ostrel
