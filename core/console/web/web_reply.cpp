/*
 * Builds the web server's replies and turns them into the bytes that are sent. The page makers
 * fill a WebReply whose defaults are 200 and HTML. Errors, bare statuses and the 401 change the
 * status, and WebReplyBytes writes the status line, headers and body from that one record.
 */
#include "core/console/web/web_reply.h"

#include "core/console/web/basic_auth.h"
#include "core/workstation/remote/http_reply.h"

namespace ostrel {

WebReply WebPage(std::string_view text) {
    WebReply reply;
    reply.body = "<!doctype html>" + std::string(text);
    return reply;
}

WebReply WebMessagePage(std::string_view text) {
    return WebPage("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">" +
                   std::string(text) + "<p><a href=\"/manager\">Back to the list</a></p>");
}

WebReply WebError(std::string_view message) {
    WebReply reply;
    reply.status = HttpReply::kServerError;
    reply.contentType = "text/plain; charset=utf-8";
    reply.body = message;
    return reply;
}

WebReply WebUnauthorized() {
    // A bare 401 whose flag makes WebReplyBytes add the WWW-Authenticate header.
    WebReply reply = WebBareStatus(kWebUnauthorized);
    reply.challenge = true;
    return reply;
}

WebReply WebBareStatus(int status) {
    WebReply reply;
    reply.status = status;
    reply.body = ReplyBodyLine(status, std::string(WebReason(status)));
    return reply;
}

std::string_view WebReason(int status) {
    switch (status) {
        case HttpReply::kOk:
            return "OK";
        case kWebUnauthorized:
            return "Unauthorized";
        case kWebNotFound:
            return "Not Found";
        case HttpReply::kServerError:
            return "Internal Server Error";
        // Any other status still gets a phrase, so the status line and the bare body stay well
        // formed.
        default:
            return "Unknown";
    }
}

std::string WebReplyBytes(const WebReply& reply, bool headOnly) {
    std::string bytes = "HTTP/1.1 " + std::to_string(reply.status) + " " +
                        std::string(WebReason(reply.status)) + "\r\n";
    bytes += "Content-Type: " + reply.contentType + "\r\n";
    // The length is the body's even with headOnly, so a HEAD answer reports what GET would send.
    bytes += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    if (reply.challenge) bytes += "WWW-Authenticate: " + BasicChallenge() + "\r\n";
    bytes += "Cache-Control: no-store\r\nConnection: close\r\n\r\n";
    if (!headOnly) bytes += reply.body;
    return bytes;
}

}  // namespace ostrel
