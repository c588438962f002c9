/*
 * Lists the running processes in a three-column tree view and keeps the process list that the text
 * and id lookups read. Only RefreshProcessList takes a snapshot, through processList_.Refresh, and
 * it refills the view right after. ProcessNamesText refreshes first, while FindProcessId reads
 * whatever the last refresh left.
 */
#include "gui/workstation/admin/process_list_form.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ostrel {

ProcessListForm::ProcessListForm(const ProcessSnapshot& snapshot, EventLog& log, QWidget* parent)
    : QWidget(parent, Qt::Window),
      snapshot_(snapshot),
      log_(log),
      listView_(new QTreeWidget(this)),
      refreshButton_(new QPushButton(tr("Refresh"), this)) {
    setWindowTitle(tr("Processes"));
    listView_->setObjectName("ListView1");
    listView_->setRootIsDecorated(false);
    // Sorting stays off so rows keep the process list's order.
    listView_->setSortingEnabled(false);
    listView_->setHeaderLabels({tr("PID"), tr("Executable"), tr("In Folder")});
    listView_->header()->setStretchLastSection(true);
    refreshButton_->setObjectName("btnRefresh");
    connect(refreshButton_, &QPushButton::clicked, this, &ProcessListForm::RefreshProcessList);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listView_);
    layout->addWidget(refreshButton_, 0, Qt::AlignRight);
    resize(420, 360);

    // Creating the form therefore takes one snapshot.
    RefreshProcessList();
}

ProcessListForm::~ProcessListForm() {
    log_.DebugLog("clearing prcList in FormDestroy");
}

void ProcessListForm::RefreshProcessList() {
    processList_.Refresh(snapshot_);
    FillListView();
}

std::string ProcessListForm::ProcessNamesText() {
    // This also refills the visible list.
    RefreshProcessList();
    return ostrel::ProcessNamesText(processList_);
}

std::string ProcessListForm::FindProcessId(std::string_view name) {
    return ostrel::FindProcessId(processList_, name, log_);
}

void ProcessListForm::FillListView() {
    // clear() deletes the old items before the new rows go in.
    listView_->clear();
    QList<QTreeWidgetItem*> rows;
    for (const TProcessObject& process : processList_.Items()) {
        rows.append(new QTreeWidgetItem({QString::number(process.processId),
                                         QString::fromStdString(process.executable),
                                         QString::fromStdString(process.folder)}));
    }
    // Adding all rows at once avoids one view update per process.
    listView_->addTopLevelItems(rows);
}

}  // namespace ostrel
