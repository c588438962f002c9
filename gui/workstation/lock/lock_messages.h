#pragma once

#include <QDialog>
#include <QWidget>
#include <functional>
#include <string>

#include "core/workstation/messages/message_list.h"
#include "gui/workstation/lock/lock_form_services.h"
#include "gui/workstation/lock/slf_renderer.h"

namespace ostrel {

// The lock session's notes and away message: notes left at the screen or sent from a remote
// address, their count on the layout, the reader, and the away-message picker. The reader and the
// picker open modal and return at once; what follows them runs once they close.
class LockMessages {
public:
    LockMessages(QWidget& form, SlfRenderer& renderer, LockSession& session,
                 const LockFormServices& services);

    // Stores a note and shows the new count.
    void Add(const std::string& from, const std::string& subject, const std::string& body);
    void ShowCount();
    // Opens the leave-a-note dialog; the note is stored once it is left.
    void Leave();
    // Stores the note waiting from a remote address, if any.
    void TakeRemote();
    // Opens the reader; `closed` runs once it closes.
    void Show(std::function<void()> closed);
    // Shows the notes once allowed, or says there are none.
    void Read();
    // Opens the away-message picker; once it closes, the chosen message is the session's and
    // shows, then `chosen` runs.
    QDialog* OpenAwayPicker(bool countdown, std::function<void()> chosen);
    // The picker without countdown once allowed; `chosen` runs once it closes.
    void ChangeAwayMessage(std::function<void()> chosen);
    const TMessageList& List() const { return messages_; }
    // Runs after each note is stored (a lock page shows the count anew).
    void SetAdded(std::function<void()> added) { added_ = std::move(added); }

private:
    QWidget& form_;
    SlfRenderer& renderer_;
    LockSession& session_;
    const LockFormServices& services_;
    TMessageList messages_;
    std::function<void()> added_;
};

}  // namespace ostrel
