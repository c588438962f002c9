#pragma once

#include <QDialog>

#include "core/workstation/messages/message_list.h"

class QAction;
class QListView;
class QPlainTextEdit;

namespace ostrel {

// "Messages": the session's notes, oldest first, one at a time. Shows only; the store stays as
// it is. Esc and "&Close" close it.
class MessageReader : public QDialog {
    Q_OBJECT

public:
    explicit MessageReader(const TMessageList& messages, QWidget* parent = nullptr);

    // The entry selected in the list, -1 for none.
    int Selected() const;

    QListView* ListView() const { return listView_; }
    QPlainTextEdit* MessageEdit() const { return messageEdit_; }
    QAction* FirstAction() const { return firstAction_; }
    QAction* PreviousAction() const { return previousAction_; }
    QAction* NextAction() const { return nextAction_; }
    QAction* LastAction() const { return lastAction_; }
    QAction* CloseAction() const { return closeAction_; }

private:
    void Select(int index);
    void ShowSelected();

    QListView* listView_;
    QPlainTextEdit* messageEdit_;
    QAction* firstAction_;
    QAction* previousAction_;
    QAction* nextAction_;
    QAction* lastAction_;
    QAction* closeAction_;
    const TMessageList& messages_;
};

}  // namespace ostrel
