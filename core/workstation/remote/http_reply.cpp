/*
 * Assembles an HTTP reply in a byte buffer. The status line and fixed headers are written once, by
 * whichever of Send, Fail or Finish comes first. Body lines follow unless only the head is wanted,
 * and Finish hands over the bytes.
 */
#include "core/workstation/remote/http_reply.h"

#include "core/protocol/remote_protocol.h"

namespace ostrel {

namespace {

constexpr const char* kHeaders =
    "Content-Type: text/html\r\nConnection: close\r\nServer: Ostrel3\r\n\r\n";

std::string FirstLine(const std::string& text) {
    // Only the text's first line goes into the status line, so line breaks in it cannot split the
    // head.
    return text.substr(0, text.find_first_of("\r\n"));
}

}  // namespace

std::string ReplyBodyLine(int code, const std::string& text) {
    return std::string(kReplyBodyStart) + std::to_string(code) + " " + text +
           std::string(kReplyBodyEnd);
}

void HttpReply::WriteHead() {
    bytes_ = "HTTP/1.1 " + std::to_string(code_) + " " + FirstLine(text_) + "\r\n" + kHeaders;
    sent_ = true;
}

void HttpReply::Send() {
    if (!sent_) WriteHead();
    if (!headOnly_) bytes_ += ReplyBodyLine(code_, text_) + "\r\n";
}

void HttpReply::Fail(const std::string& message) {
    // Once the head is out, Fail cannot change the code any more; it only appends the message to
    // the body.
    if (!sent_) {
        code_ = kServerError;
        text_ = message;
        WriteHead();
    }
    if (!headOnly_) bytes_ += message;
}

std::string HttpReply::Finish() {
    if (!sent_) WriteHead();
    return std::move(bytes_);
}

}  // namespace ostrel
