#pragma once

#include <string>
#include <string_view>

namespace ostrel {

inline constexpr int kWebUnauthorized = 401;
inline constexpr int kWebNotFound = 404;

// A reply of the console's web server.
struct WebReply {
    int status = 200;
    std::string contentType = "text/html; charset=utf-8";
    std::string body;
    // Asks the browser for credentials (401 with the realm).
    bool challenge = false;
};

// A page: "<!doctype html>" + its text.
WebReply WebPage(std::string_view text);
// A page of one sentence, readable on a phone, with a link back to the list.
WebReply WebMessagePage(std::string_view text);
// An error inside the handler: 500 with the message as plain text.
WebReply WebError(std::string_view message);
// 401 with "WWW-Authenticate" for the realm and "<HTML><BODY><B>401
// Unauthorized</B></BODY></HTML>".
WebReply WebUnauthorized();
// The body "<HTML><BODY><B>" + status + " " + reason + "</B></BODY></HTML>".
WebReply WebBareStatus(int status);

// The reason phrase of the statuses the server sends.
std::string_view WebReason(int status);

// Status line, headers (content type and length, no caching, the connection closed) and, unless
// `headOnly`, the body.
std::string WebReplyBytes(const WebReply& reply, bool headOnly);

}  // namespace ostrel
