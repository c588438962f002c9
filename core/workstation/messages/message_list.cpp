/*
 * Builds the display texts of the away messages: the count label, the stored body of a remote
 * message and the reader view of one message.
 */
#include "core/workstation/messages/message_list.h"

#include "core/common/date_format.h"

namespace ostrel {

// Only exactly 1 takes the singular; 0 and negative counts take "Messages".
std::string MessageCountText(int count) {
    return std::to_string(count) + (count == 1 ? " Message" : " Messages");
}

std::string RemoteMessageBody(const RemoteMessageTexts& message) {
    return message.Body + "\r\n\r\nFrom email: " + message.Email;
}

std::string MessageReaderText(const TMessageObject& message) {
    return "From   : " + message.From + "\r\nSubject: " + message.Subject +
           "\r\nTime   : " + FormatShortDate(message.Time) + " " + FormatLongTime(message.Time) +
           "\r\n\r\n\r\n" + message.Body;
}

}  // namespace ostrel
