/*
 * Builds a read-only viewer with a toolbar of navigation actions, a list of numbered entries on
 * the left and a text pane on the right. The list model only counts rows and makes each caption
 * from the row number. A message's text is fetched from the message list only when its entry is
 * selected. Every way of moving, whether a toolbar action or a click in the list, ends in
 * ShowSelected, which reads the list view's selection to decide which message to show.
 */
#include "gui/workstation/messages/message_reader.h"

#include <QAbstractListModel>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QListView>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include "gui/common/form_helpers.h"

namespace ostrel {

namespace {

// The list's entries, made when drawn: "Message 1" up to the count the reader opened with.
class MessageEntries : public QAbstractListModel {
public:
    // The count is taken once, and nothing in this file resets the model, so the rows keep the
    // count the reader opened with.
    MessageEntries(int count, QObject* parent) : QAbstractListModel(parent), count_(count) {}

    // The list is flat: only the invisible root has rows, and a valid parent (an entry) has none.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : count_; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid()) return {};
        // The caption is 1-based, so row 0 shows "Message 1" and row 2 shows "Message 3".
        return QString("Message %1").arg(index.row() + 1);
    }

private:
    const int count_;
};

}  // namespace

// messages_ holds a reference, so the list passed in has to outlive the dialog.
MessageReader::MessageReader(const TMessageList& messages, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), messages_(messages) {
    setObjectName("frmMessages");
    setWindowTitle("Messages");
    setFixedSize(560, 360);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QToolBar(this);
    // The buttons show their captions without the "&"; Alt and the marked letter presses them.
    const auto button = [bar](const QString& caption) {
        QAction* action = bar->addAction(caption);
        // mnemonic("&Next") gives Alt+N, so each shortcut follows the letter after "&".
        action->setShortcut(QKeySequence::mnemonic(caption));
        return action;
    };
    firstAction_ = button("&First");
    previousAction_ = button("&Previous");
    nextAction_ = button("&Next");
    lastAction_ = button("&Last");
    bar->addSeparator();
    closeAction_ = button("&Close");
    layout->addWidget(bar);

    auto* panes = new QHBoxLayout;
    listView_ = new QListView(this);
    listView_->setObjectName("msgLv");
    // The model's parent is the view, so the model is deleted with the view.
    listView_->setModel(new MessageEntries(messages.Count(), listView_));
    listView_->setSelectionMode(QAbstractItemView::SingleSelection);
    listView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listView_->setUniformItemSizes(true);
    listView_->setFixedWidth(140);
    listView_->setStyleSheet(
        "QListView { background: rgb(40, 40, 40); color: white; font: 8pt \"Arial\"; }");
    panes->addWidget(listView_);
    messageEdit_ = new QPlainTextEdit(this);
    messageEdit_->setObjectName("memMessage");
    messageEdit_->setReadOnly(true);
    messageEdit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    panes->addWidget(messageEdit_, 1);
    layout->addLayout(panes, 1);

    connect(firstAction_, &QAction::triggered, this, [this] { Select(0); });
    connect(previousAction_, &QAction::triggered, this, [this] {
        if (Selected() > 0) Select(Selected() - 1);
    });
    connect(nextAction_, &QAction::triggered, this, [this] {
        // With 3 messages and row 2 selected, 2 < 2 fails and Next does nothing. With no
        // selection, -1 < 2 holds and row 0 is selected. With no messages, -1 < -1 fails.
        if (Selected() < messages_.Count() - 1) Select(Selected() + 1);
    });
    // With no messages this asks for row -1, which Select rejects.
    connect(lastAction_, &QAction::triggered, this, [this] { Select(messages_.Count() - 1); });
    connect(closeAction_, &QAction::triggered, this, &QDialog::reject);
    // A click refreshes the pane from the entry now selected; the toolbar actions refresh it
    // through Select.
    connect(listView_, &QListView::clicked, this, [this] { ShowSelected(); });

    // With no messages the index is invalid, and the pane stays empty.
    Select(0);
    CentreOnScreen(this);
}

int MessageReader::Selected() const {
    const QModelIndexList selected = listView_->selectionModel()->selectedIndexes();
    // Single selection allows at most one index, so front() is the selected row.
    return selected.isEmpty() ? -1 : selected.front().row();
}

void MessageReader::Select(int index) {
    const QModelIndex entry = listView_->model()->index(index, 0);
    // Out-of-range rows, such as -1 or the count, give an invalid index and leave the view
    // unchanged.
    if (!entry.isValid()) return;
    // In single-selection mode, setting the current index also selects the entry, which is what
    // Selected reads back.
    listView_->setCurrentIndex(entry);
    listView_->scrollTo(entry);
    ShowSelected();
}

void MessageReader::ShowSelected() {
    const int selected = Selected();
    if (selected < 0) return;
    const QString text = QString::fromStdString(MessageReaderText(messages_.At(selected)));
    // CR LF pairs are turned into LF before the text is shown; the copy is needed because text is
    // const.
    messageEdit_->setPlainText(QString(text).replace("\r\n", "\n"));
}

}  // namespace ostrel
