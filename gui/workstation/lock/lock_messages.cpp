/*
 * Keeps the session's note list and links it to the layout's labels and the lock's modal dialogs.
 * Add is the one path into the list: a note left at the screen and a note from a remote address
 * both go through it, so the count label and the added_ hook follow each note. Each dialog is made
 * on the heap as a child of the form and opened with OpenModal. Its result is handled in a
 * connection made before opening, with the form as context.
 */
#include "gui/workstation/lock/lock_messages.h"

#include "gui/common/form_helpers.h"
#include "gui/workstation/lock/slf_label.h"
#include "gui/workstation/messages/away_message_picker.h"
#include "gui/workstation/messages/leave_message_form.h"
#include "gui/workstation/messages/message_reader.h"

namespace ostrel {

LockMessages::LockMessages(QWidget& form, SlfRenderer& renderer, LockSession& session,
                           const LockFormServices& services)
    : form_(form), renderer_(renderer), session_(session), services_(services) {}

void LockMessages::Add(const std::string& from, const std::string& subject,
                       const std::string& body) {
    // The note is stamped with the clock's time when it is stored.
    messages_.Add({services_.clock.Now(), from, subject, body});
    ShowCount();
    if (added_) added_();
}

void LockMessages::ShowCount() {
    SlfLabel* label = renderer_.MessageCountLabel();
    label->SetCaption(QString::fromStdString(MessageCountText(messages_.Count())));
    services_.log.DebugLog("lblMessageCount: " + label->text().toStdString());
}

void LockMessages::Leave() {
    services_.log.DebugLog("LeaveAMessage");
    auto* dialog = new LeaveMessageForm(*services_.settings.Get(), services_.dialogs, &form_);
    QObject::connect(dialog, &QDialog::accepted, &form_, [this, dialog] {
        const NoteEntry note = dialog->Note();
        Add(note.from, note.subject, note.message);
        // Add puts the note last, so index Count() - 1 reads back the note just left.
        services_.log.WriteLog("Note left by: " + messages_.At(messages_.Count() - 1).From);
    });
    OpenModal(dialog);
}

void LockMessages::TakeRemote() {
    // Take hands the waiting message over, so each remote note is stored once.
    const std::optional<RemoteMessageTexts> message = services_.pendingMessage.Take();
    if (!message) return;
    Add(message->From, message->Subject, RemoteMessageBody(*message));
    services_.log.ConsoleLog("You received a message from remote address.");
}

void LockMessages::Show(std::function<void()> closed) {
    auto* reader = new MessageReader(messages_, &form_);
    // Selected is zero-based; the first of four notes traces as "Message 1 of 4".
    services_.log.DebugLog("frmMessages: Message " + std::to_string(reader->Selected() + 1) +
                           " of " + std::to_string(messages_.Count()));
    // finished fires however the reader closes; Read passes an empty callback, which is skipped.
    QObject::connect(reader, &QDialog::finished, &form_, [closed = std::move(closed)] {
        if (closed) closed();
    });
    OpenModal(reader);
}

void LockMessages::Read() {
    // Authorization is asked only while locked; a refusal returns without a message.
    if (session_.Locked() && !services_.authorizer.Authorize(AuthAction::kReadMessages)) return;
    if (messages_.Count() == 0) {
        services_.dialogs.ShowMessageBox(
            {"You have no messages.", "Ostrel", MessageIcon::kWarning, MessageButtons::kOk, true});
        return;
    }
    Show({});
}

QDialog* LockMessages::OpenAwayPicker(bool countdown, std::function<void()> chosen) {
    const auto settings = services_.settings.Get();
    auto* picker = new AwayMessagePicker(services_.awayPresets,
                                         {session_.AwayMessage(), settings->DefaultAwayMessage,
                                          settings->secsBeforeDefaultMsg, countdown},
                                         &form_);
    // The choice is applied on any close of the picker, accepted or not.
    QObject::connect(
        picker, &QDialog::finished, &form_, [this, picker, chosen = std::move(chosen)] {
            services_.log.DebugLog("AwayMessage: " + picker->Chosen());
            session_.SetAwayMessage(picker->Chosen());
            renderer_.AwayMessageLabel()->SetCaption(QString::fromStdString(picker->Chosen()));
            chosen();
        });
    OpenModal(picker);
    return picker;
}

void LockMessages::ChangeAwayMessage(std::function<void()> chosen) {
    // Unlike reading notes, changing the away message asks for authorization whether or not the
    // session is locked.
    if (!services_.authorizer.Authorize(AuthAction::kChangeAwayMessage)) return;
    OpenAwayPicker(false, std::move(chosen));
}

}  // namespace ostrel
