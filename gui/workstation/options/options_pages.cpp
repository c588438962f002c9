/*
 * Builds the options pages that are plain layouts of widgets, each wrapped by HeadedPage under its
 * heading. Widgets that edit a setting come from MappedControls by table name, so the dialog can
 * fill and take them later. Widgets the dialog must reach itself are handed back through
 * out-parameters or a DeploymentControls. Controls with no stored setting or no working tool
 * behind them are disabled or marked with a note. Dependent fields are tied to their check boxes
 * with signal connections here, while their first state is set by the dialog.
 */
#include "gui/workstation/options/options_pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/common/text_helpers.h"
#include "core/workstation/remote/remote_address.h"
#include "gui/common/form_helpers.h"

namespace ostrel {

namespace {

// Lets through only the keys an address pattern is typed with.
class AddressKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true swallows the event; anything that is not a key press goes to QObject's
    // handler.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl and Alt chords pass, so shortcuts such as copy and paste still reach the editor; so
        // do Return, Enter, Backspace and keys with no text.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
        switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Backspace:
                return false;
            default:
                break;
        }
        const QString text = key->text();
        if (text.isEmpty()) return false;  // arrows, Delete, Tab and the like
        const QChar c = text.front();
        // Only the first character of the key's text is judged: "1", "." and "*" are typed, while
        // "a" or "-" are swallowed.
        return !(c.isDigit() || c == '.' || c == '*');
    }
};

// A row of widgets, left-aligned.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    for (QWidget* widget : widgets) row->addWidget(widget);
    // The trailing stretch keeps the widgets at the left of the row.
    row->addStretch();
    return row;
}

QLabel* Label(const QString& text) {
    return new QLabel(text);
}

QLabel* Link(const QString& caption, const std::function<void()>& action) {
    // The caption is HTML-escaped before it goes into the anchor, so markup characters show as
    // text.
    auto* link = new QLabel(QString("<a href=\"#\">%1</a>").arg(caption.toHtmlEscaped()));
    // The label is the connection's context, so the connection ends with the label; an empty
    // action makes the link do nothing.
    QObject::connect(link, &QLabel::linkActivated, link, [action] {
        if (action) action();
    });
    return link;
}

QLabel* Note(const QString& text) {
    auto* note = new QLabel(text);
    note->setWordWrap(true);
    note->setStyleSheet("color: gray;");
    return note;
}

// One group box per unlock method, holding its wrapped text, up to two optional widgets under it,
// and a stretch that keeps them at the top.
QWidget* UnlockSubPage(const char* heading, const QString& text, QWidget* extra = nullptr,
                       QWidget* extra2 = nullptr) {
    auto* box = new QGroupBox(heading);
    auto* layout = new QVBoxLayout(box);
    auto* line = new QLabel(text);
    line->setWordWrap(true);
    layout->addWidget(line);
    if (extra != nullptr) layout->addWidget(extra);
    if (extra2 != nullptr) layout->addWidget(extra2);
    layout->addStretch();
    return box;
}

}  // namespace

QWidget* HeadedPage(const char* heading, QLayout* content) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* title = new QLabel(PlainCaption(heading));
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    title->setFont(bold);
    layout->addWidget(title);
    // addLayout moves the content layout into the page, and the final stretch keeps the content at
    // the top.
    layout->addLayout(content);
    layout->addStretch();
    return page;
}

void LimitToAddressPatterns(QWidget* box) {
    // The filter is parented to the box, so it is deleted along with the box.
    box->installEventFilter(new AddressKeyFilter(box));
}

QLabel* NotAvailableNote(const QString& tool) {
    return Note(tool + " is not available yet.");
}

QWidget* ExportButton(const char* caption, const std::function<void()>& openExport) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* button = new QPushButton(caption);
    button->setObjectName("btnStartExport");
    layout->addWidget(button);
    // With no export action, the button is disabled and a note says the export is not available.
    if (openExport) {
        QObject::connect(button, &QPushButton::clicked, row, openExport);
    } else {
        button->setEnabled(false);
        layout->addWidget(NotAvailableNote("The export"));
    }
    layout->addStretch();
    return row;
}

// Besides the page, hands the dialog the updates combo box and the current hot-key label through
// the two out-parameters, which must be non-null.
QWidget* GeneralPage(MappedControls& mapped, QComboBox** updates, QLabel** hotKeyLabel) {
    auto* layout = new QVBoxLayout;
    layout->addWidget(mapped.List("cboStartupMode"));
    layout->addLayout(Row({mapped.Check("chkIdleLock"), mapped.Number("spinLockTime"),
                           Label("seconds of no mouse or keyboard activity")}));
    auto* hotKey = new QGroupBox("Lock hot key");
    auto* hotKeyLayout = new QVBoxLayout(hotKey);
    hotKeyLayout->addLayout(
        Row({mapped.Check("chkCtrl"), mapped.Check("chkAlt"), mapped.Check("chkShift"),
             mapped.Check("chkWindows"), mapped.List("cboKey")}));
    *hotKeyLabel = new QLabel;
    (*hotKeyLabel)->setObjectName("lblHotkey");
    hotKeyLayout->addLayout(
        Row({Label("Current hot key:"), *hotKeyLabel, mapped.Make("hkHotkey")}));
    layout->addWidget(hotKey);
    *updates = new QComboBox;
    (*updates)->setObjectName("cboUpdates");
    // Each line of kUpdateChoices becomes one item; the dialog maps between the item index and the
    // update settings.
    for (const std::string& item : SplitText(kUpdateChoices, "\n")) {
        (*updates)->addItem(QString::fromStdString(item));
    }
    layout->addLayout(
        Row({Label("Updates:"), *updates, Label("Server:"), mapped.Text("edtUpdateServer")}));
    layout->addWidget(mapped.Check("chkHideStartupConsole"));
    return HeadedPage("General Settings", layout);
}

QWidget* SecurityPage(MappedControls& mapped, QStackedWidget** unlockPages,
                      const std::function<void()>& changePassword,
                      const std::function<void()>& manageAccounts,
                      const std::function<void()>& openExport) {
    auto* layout = new QVBoxLayout;
    layout->addLayout(Row({Label("Unlock method:"), mapped.List("cboUnlockMechanism")}));
    *unlockPages = new QStackedWidget;
    (*unlockPages)->setObjectName("nbUnlock");
    // The sub-pages are added in the order of the unlock combo box's indices, since the dialog
    // shows sub-page n for item n. The touch box has no setting and is not stored.
    auto* touch = new QCheckBox("Support touch-monitors");
    touch->setToolTip("No unlock behaviour stands behind this method yet.");
    (*unlockPages)
        ->addWidget(UnlockSubPage("Password Unlocking",
                                  "A single master password will unlock Ostrel.",
                                  Link("Change Ostrel Password", changePassword)));
    (*unlockPages)
        ->addWidget(UnlockSubPage("Username and Password Authentication",
                                  "A valid username and password unlocks Ostrel.",
                                  Link("Manage accounts...", manageAccounts)));
    (*unlockPages)
        ->addWidget(
            UnlockSubPage("Keypad", "Correct sequence on a Numeric Keypad unlocks Ostrel.", touch));
    (*unlockPages)
        ->addWidget(UnlockSubPage("USB Drive / KeyFile",
                                  "Insertion of portable media unlocks Ostrel.\nThis option is "
                                  "on. See Deployment section for more details.",
                                  ExportButton("Start Ostrel Export Wizard", openExport)));
    layout->addWidget(*unlockPages);
    layout->addWidget(mapped.Check("chkPreventAutoPlay"));
    layout->addWidget(mapped.Check("chkAutoHide"));
    layout->addLayout(Row({mapped.Check("chkStopTaskMgr"), Label("scan for it every "),
                           mapped.Number("spinTaskMgrScanTime"), Label("ms")}));
    layout->addWidget(mapped.Check("chkRequirePasswordToExit"));
    layout->addWidget(mapped.Check("chkUseWinLockStartup"));
    layout->addWidget(mapped.Check("chkOnlyAdminCanUnlockMaster"));
    return HeadedPage("Security", layout);
}

QWidget* NetworkPage(MappedControls& mapped, const QString& address) {
    auto* layout = new QVBoxLayout;
    layout->addWidget(mapped.Check("chkSuspendNetwork"));
    auto* server = new QGroupBox("Ostrel HTTP Server");
    auto* serverLayout = new QVBoxLayout(server);
    // The server line shows the given address with port 8777.
    serverLayout->addWidget(
        Label(QString("This computer answers on http://%1:8777/").arg(address)));
    QCheckBox* allow = mapped.Check("chkAllowRemoteHTTPunlocking");
    serverLayout->addWidget(allow);
    serverLayout->addWidget(Label("Allow remote requests from:"));
    QPlainTextEdit* addresses = mapped.Lines("memAllowedRemoteIPs");
    addresses->setMaximumHeight(90);
    LimitToAddressPatterns(addresses);
    // Enabling follows toggled only; the dialog sets the first state itself, since setChecked does
    // not emit toggled when the state stays the same.
    QObject::connect(allow, &QCheckBox::toggled, addresses, &QWidget::setEnabled);
    serverLayout->addWidget(addresses);
    const QString own = QString::fromStdString(OwnNetworkPattern(address.toStdString()));
    // The link adds the computer's own network pattern as a new line only when no line equals it
    // exactly, so clicking twice adds it once.
    QLabel* propose = Link("Allow this computer's network (" + own + ")", [addresses, own] {
        if (!addresses->toPlainText().split('\n').contains(own)) addresses->appendPlainText(own);
    });
    // Named so that the dialog can find it and set its first enabled state.
    propose->setObjectName("lblAllowOwnNetwork");
    QObject::connect(allow, &QCheckBox::toggled, propose, &QWidget::setEnabled);
    serverLayout->addWidget(propose);
    auto* status = new QLabel("View Server Status");
    // The status label stays disabled, with a note beside it.
    status->setEnabled(false);
    serverLayout->addLayout(Row({status, NotAvailableNote("The server status window")}));
    layout->addWidget(server);
    auto* reporting = new QGroupBox("Ostrel Manager Reporting");
    auto* reportingLayout = new QVBoxLayout(reporting);
    reportingLayout->addWidget(mapped.Check("chkReportSecurityEvents"));
    reportingLayout->addWidget(mapped.Check("chkReportPowerEvents"));
    layout->addWidget(reporting);
    return HeadedPage("Network", layout);
}

QWidget* LoggingPage(MappedControls& mapped) {
    auto* layout = new QVBoxLayout;
    layout->addWidget(Label("Log the following events:"));
    for (const char* name : {"chkLogBadPassword", "chkLogCDinsertion", "chkLogOstrelStart",
                             "chkLogOstrelExit", "chkLogUnlockUsername", "chkLogLockUnlock"}) {
        layout->addWidget(mapped.Check(name));
    }
    // Not a mapped control, so its state is neither filled nor stored.
    auto* notes = new QCheckBox("Notes left for the user");
    notes->setObjectName("chkLogMeschkLogNotes");
    notes->setToolTip("Not stored: notes are always kept in the message store.");
    layout->addWidget(notes);
    return HeadedPage("Logging", layout);
}

QWidget* NotesPage(MappedControls& mapped) {
    auto* layout = new QVBoxLayout;
    layout->addWidget(mapped.Check("chkAllowNotes"));
    auto* ask = new QGroupBox("Ask visitor to leave a...");
    auto* askLayout = new QVBoxLayout(ask);
    auto* require = new QGroupBox("REQUIRE visitor to leave a...");
    auto* requireLayout = new QVBoxLayout(require);
    const std::pair<const char*, const char*> pairs[] = {{"chkAskName", "chkReqName"},
                                                         {"chkAskSubject", "chkReqSubject"},
                                                         {"chkAskEmail", "chkReqEmail"}};
    for (const auto& [askName, requireName] : pairs) {
        QCheckBox* askBox = mapped.Check(askName);
        QCheckBox* requireBox = mapped.Check(requireName);
        askLayout->addWidget(askBox);
        requireLayout->addWidget(requireBox);
        // Require implies ask: checking a require box checks its ask box, and unchecking an ask
        // box unchecks its require box. Clicks therefore cannot leave require on with ask off.
        QObject::connect(requireBox, &QCheckBox::toggled, askBox, [askBox](bool on) {
            if (on) askBox->setChecked(true);
        });
        QObject::connect(askBox, &QCheckBox::toggled, requireBox, [requireBox](bool on) {
            if (!on) requireBox->setChecked(false);
        });
    }
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(ask);
    boxes->addWidget(require);
    layout->addLayout(boxes);
    QCheckBox* email = mapped.Check("chkEmailNotes");
    QLineEdit* address = mapped.Text("edNotesEmail");
    // clicked comes only from the user, and it also moves the focus to the address. toggled also
    // follows programmatic changes, but without moving the focus.
    QObject::connect(email, &QCheckBox::clicked, address, [address](bool on) {
        address->setEnabled(on);
        if (on) address->setFocus();
    });
    QObject::connect(email, &QCheckBox::toggled, address, &QWidget::setEnabled);
    layout->addWidget(email);
    layout->addWidget(address);
    return HeadedPage("Notes", layout);
}

QWidget* RemoteNotifyPage() {
    auto* layout = new QVBoxLayout;
    layout->addWidget(Note("Remote notification options are disabled in this release."));
    auto* smtp = new QGroupBox("Email SMTP Server");
    // The whole server group is disabled and none of its fields is mapped, so nothing here is
    // filled or stored.
    smtp->setEnabled(false);
    auto* form = new QFormLayout(smtp);
    auto* port = new QLineEdit;
    // The port field accepts digits only, or nothing.
    port->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), port));
    form->addRow(PlainCaption("SMTP Ser&ver:"), new QLineEdit);
    form->addRow("Port", port);
    form->addRow(PlainCaption("SMTP &Username:"), new QLineEdit);
    form->addRow("", Label("(if required)"));
    form->addRow(PlainCaption("SMTP &Password:"), new QLineEdit);
    form->addRow("", Label("(if required)"));
    layout->addWidget(smtp);
    return HeadedPage("Remote Notification Options", layout);
}

QWidget* AdvancedPage(MappedControls& mapped) {
    auto* layout = new QVBoxLayout;
    for (const char* name :
         {"chkHideBrowserScrollbars", "chkHideBrowserBorder", "chkHideBrowserSelection",
          "chkAlwaysUseCodeEditor", "chkMinimizeWindowsBeforeLock", "chkMuteNavigationSounds",
          "chkUSBprompt"}) {
        layout->addWidget(mapped.Check(name));
    }
    auto* location = new QGroupBox("Location Data");
    auto* form = new QFormLayout(location);
    form->addRow("Latitude", mapped.Text("edtLatitude"));
    form->addRow("Longitude", mapped.Text("edtLongitude"));
    form->addRow("City", mapped.Text("edtCity"));
    form->addRow("State", mapped.Text("edtState"));
    // The zip code field and its look-up button are not mapped; the button stays disabled, with a
    // note.
    auto* zip = new QLineEdit("54703");
    zip->setObjectName("edtZip");
    auto* lookUp = new QPushButton("Look up Location Info");
    lookUp->setObjectName("btnZipLookup");
    lookUp->setEnabled(false);
    form->addRow("Zip code Search:", zip);
    form->addRow(lookUp, NotAvailableNote("The location look-up"));
    layout->addWidget(location);
    auto* weather = new QGroupBox("Weather Map");
    auto* weatherForm = new QFormLayout(weather);
    QLineEdit* search = mapped.Text("edtWeatherSearch");
    search->setPlaceholderText("https://forecast.example/search?q=*");
    search->setToolTip("The forecast page of the weather service; * stands for the code typed.");
    weatherForm->addRow("Forecast search address", search);
    layout->addWidget(weather);
    return HeadedPage("Advanced Settings", layout);
}

// Fills the DeploymentControls that the dialog connects and reads: the master address, the
// make-folder button, the current-layout box and the progress memo.
QWidget* DeploymentPage(DeploymentControls& controls, bool canDeploy,
                        const std::function<void()>& openExport) {
    auto* layout = new QVBoxLayout;
    auto* portability = new QGroupBox("Portability");
    auto* portabilityLayout = new QVBoxLayout(portability);
    portabilityLayout->addWidget(ExportButton("Start Ostrel Export", openExport));
    layout->addWidget(portability);
    auto* deployment = new QGroupBox("Multiple-Computer Deployment");
    auto* deploymentLayout = new QVBoxLayout(deployment);
    controls.masterAddress = new QLineEdit;
    controls.masterAddress->setObjectName("edtMasterIP2");
    // Only digits, dots and asterisks in any order, or an empty field, are accepted: "192.168.*.*"
    // passes and letters are refused.
    controls.masterAddress->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9.*]*"), controls.masterAddress));
    deploymentLayout->addLayout(Row({Label("Master IP:"), controls.masterAddress}));
    controls.makeFolder = new QPushButton("Make Deploy Folder");
    controls.makeFolder->setObjectName("btnMakeDeployFolder");
    // canDeploy says whether the dialog has a deploy-folder action; without one the button is
    // disabled and a note is added, so no click is sent.
    controls.makeFolder->setEnabled(canDeploy);
    controls.currentLayoutOnly = new QCheckBox("Only Copy Current Layout");
    controls.currentLayoutOnly->setObjectName("chkCurrentLayoutOnly");
    if (canDeploy) {
        deploymentLayout->addLayout(Row({controls.makeFolder, controls.currentLayoutOnly}));
    } else {
        deploymentLayout->addLayout(Row({controls.makeFolder, controls.currentLayoutOnly,
                                         NotAvailableNote("The deployment folder")}));
    }
    // Not mapped and always disabled, with a note.
    auto* silentNoRun = new QCheckBox("Don't Run Ostrel After a Silent Install");
    silentNoRun->setObjectName("chkSilentInstallNoRun");
    silentNoRun->setEnabled(false);
    deploymentLayout->addLayout(Row({silentNoRun, NotAvailableNote("The silent install")}));
    controls.progress = new QPlainTextEdit;
    controls.progress->setObjectName("memDeploy");
    // Read-only; the dialog appends the deploy progress lines to it.
    controls.progress->setReadOnly(true);
    deploymentLayout->addWidget(controls.progress);
    layout->addWidget(deployment);
    // The page's heading is Portability, the same as its first group.
    return HeadedPage("Portability", layout);
}

}  // namespace ostrel
