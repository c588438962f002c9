#pragma once

#include <QWidget>
#include <string>

#include "core/workstation/messages/message_list.h"
#include "gui/workstation/lock/lock_form_services.h"
#include "gui/workstation/lock/slf_renderer.h"

namespace ostrel {

// The lock session's notes and away message: notes left at the screen or sent from a remote
// address, their count on the layout, the reader, and the away-message picker.
class LockMessages {
public:
    LockMessages(QWidget& form, SlfRenderer& renderer, LockSession& session,
                 const LockFormServices& services);

    // Stores a note and shows the new count.
    void Add(const std::string& from, const std::string& subject, const std::string& body);
    void ShowCount();
    // The leave-a-note dialog; true when a note was stored.
    bool Leave();
    // Stores the note waiting from a remote address, if any.
    void TakeRemote();
    void Show();
    // Shows the notes once allowed, or says there are none.
    void Read();
    // Runs the away-message picker and shows the message it chose.
    void RunAwayPicker(bool countdown);
    // The picker once allowed; true when it ran.
    bool ChangeAwayMessage();
    const TMessageList& List() const { return messages_; }

private:
    QWidget& form_;
    SlfRenderer& renderer_;
    LockSession& session_;
    const LockFormServices& services_;
    TMessageList messages_;
};

}  // namespace ostrel
