/*
 * Parses HTTP requests that arrive in pieces. HttpRequestReader::Feed buffers the bytes and takes
 * one line at a time into the request line and headers, within the size limits. It then waits for
 * Content-Length body bytes and adds a form body's fields to the query parameters before
 * completing. A limit overrun, a bad request line or a bad Content-Length moves it to the refused
 * state, which, like the complete state, ignores further input. The free functions split request
 * lines, decode URIs and form text, and build a GET request straight from form text.
 */
#include "core/workstation/remote/http_request.h"

#include <algorithm>
#include <charconv>

#include "core/common/text_helpers.h"

namespace ostrel {

namespace {

constexpr std::string_view kFormContentType = "application/x-www-form-urlencoded";

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // -1 marks a non-hex character, which the callers treat as no escape.
    return -1;
}

}  // namespace

std::optional<HttpRequestLine> ParseRequestLine(std::string_view line) {
    const std::size_t first = line.find(' ');
    // Example: "GET /a?b=1 HTTP/1.1" gives GET, "/a?b=1" and "HTTP/1.1". "GET /" leaves the
    // version empty. A line with no space, or one that starts with a space, is rejected. With more
    // spaces, the uri keeps everything between the first and the last space.
    if (first == std::string_view::npos || first == 0) return std::nullopt;
    const std::size_t last = line.rfind(' ');
    HttpRequestLine parts;
    parts.method = line.substr(0, first);
    if (last == first) {
        parts.uri = line.substr(first + 1);
    } else {
        parts.uri = line.substr(first + 1, last - first - 1);
        parts.version = line.substr(last + 1);
    }
    return parts;
}

std::string DecodeFormText(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            decoded += ' ';
        } else if (c != '%') {
            decoded += c;
        } else {
            // '+' becomes a space, and "%" with two hex digits becomes that byte. "%00" and
            // malformed escapes are dropped, and the two characters after "%" are skipped either
            // way. Example: "a%2Bb+c" gives "a+b c", and "%zz1" gives "1".
            const int high = i + 1 < text.size() ? HexDigit(text[i + 1]) : -1;
            const int low = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
            if (high >= 0 && low >= 0 && (high | low) != 0) {
                decoded += static_cast<char>(high * 16 + low);
            }
            i += 2;
        }
    }
    return decoded;
}

std::string PercentDecode(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unlike DecodeFormText, '+' stays as it is, "%00" is decoded, and a malformed escape is
        // kept whole. Example: "%41%4" gives "A%4".
        const int high = text[i] == '%' && i + 2 < text.size() ? HexDigit(text[i + 1]) : -1;
        const int low = high >= 0 ? HexDigit(text[i + 2]) : -1;
        if (low >= 0) {
            decoded += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

std::vector<HttpParam> DecodeParams(std::string_view text) {
    std::vector<HttpParam> params;
    if (text.empty()) return params;
    for (const std::string& piece : SplitText(text, "&")) {
        // Each piece is decoded before it is split, so an encoded "%3D" in a name also splits it.
        // Pieces without "=" are dropped, and duplicate names are all kept.
        std::string decoded = DecodeFormText(piece);
        const std::size_t equals = decoded.find('=');
        if (equals == std::string::npos) continue;
        params.push_back({decoded.substr(0, equals), decoded.substr(equals + 1)});
    }
    return params;
}

HttpRequest LockPageFormRequest(std::string_view path, std::string_view formText) {
    HttpRequest request;
    request.line = {"GET", std::string(path), "HTTP/1.1"};
    // The request line is rebuilt from its parts, so it reads as if the form had come as a GET
    // query.
    request.requestLine = request.line.method + " " + request.line.uri + " " + request.line.version;
    request.path = std::string(path);
    request.params = DecodeParams(formText);
    return request;
}

std::string UriPath(std::string_view uri) {
    uri = uri.substr(0, uri.find('?'));
    for (const std::string_view scheme : {"http://", "https://"}) {
        if (!StartsWithText(uri, scheme)) continue;
        const std::size_t slash = uri.find('/', scheme.size());
        return slash == std::string_view::npos ? "/" : std::string(uri.substr(slash));
    }
    return std::string(uri);
}

bool MethodIsServed(std::string_view method) {
    return method == "GET" || method == "POST" || method == "HEAD";
}

std::string HttpRequest::Param(std::string_view name) const {
    for (const HttpParam& param : params) {
        // The first parameter with the name wins. A missing name gives "", the same as an empty
        // value.
        if (SameText(param.name, name)) return param.value;
    }
    return {};
}

std::string HttpRequest::Header(std::string_view name) const {
    for (const HttpParam& header : headers) {
        if (SameText(header.name, name)) return header.value;
    }
    return {};
}

HttpRequestReader::State HttpRequestReader::Refuse() {
    state_ = State::kRefused;
    buffer_.clear();
    return state_;
}

HttpRequestReader::State HttpRequestReader::Feed(std::string_view bytes) {
    // Once the reader is complete or refused, later bytes are ignored and the same state is
    // returned.
    if (state_ != State::kIncomplete) return state_;
    buffer_.append(bytes);
    while (!inBody_) {
        const std::size_t end = buffer_.find('\n');
        if (end == std::string::npos) {
            // A partial line is refused once it is longer than maxLine, so the buffer cannot grow
            // without bound while it waits for a newline.
            if (buffer_.size() > limits_.maxLine) return Refuse();
            return state_;
        }
        if (end + 1 > limits_.maxLine) return Refuse();
        // Every line counts toward the header limit, including blank lines before the request line
        // and the blank line that ends the head.
        headerBytes_ += end + 1;
        if (headerBytes_ > limits_.maxHeaderBytes) return Refuse();
        std::string_view line(buffer_.data(), end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        bool accepted = true;
        if (!haveRequestLine_) {
            // Blank lines before the request line are skipped.
            if (!line.empty()) accepted = TakeRequestLine(line);
        } else if (line.empty()) {
            inBody_ = true;
        } else {
            accepted = TakeHeader(line);
        }
        buffer_.erase(0, end + 1);
        if (!accepted) return Refuse();
    }
    // Waits until the body is at least contentLength_ bytes long. Complete then drops any bytes
    // beyond it.
    if (buffer_.size() < contentLength_) return state_;
    // Body fields are appended after the query's, so Param finds a query value first when both use
    // the same name.
    if (formBody_ && request_.line.method == "POST") {
        for (HttpParam& param : DecodeParams(std::string_view(buffer_).substr(0, contentLength_))) {
            request_.params.push_back(std::move(param));
        }
    }
    Complete();
    return state_;
}

bool HttpRequestReader::TakeRequestLine(std::string_view text) {
    std::optional<HttpRequestLine> line = ParseRequestLine(text);
    // An unserved method refuses the whole request.
    if (!line || !MethodIsServed(line->method)) return false;
    haveRequestLine_ = true;
    request_.requestLine = text;
    request_.path = UriPath(line->uri);
    const std::size_t question = line->uri.find('?');
    if (question != std::string::npos) {
        // The query parameters are taken from after the first "?".
        request_.params = DecodeParams(std::string_view(line->uri).substr(question + 1));
    }
    request_.line = std::move(*line);
    return true;
}

bool HttpRequestReader::TakeHeader(std::string_view text) {
    // A line without a colon is no header; it may be the rest of a raw line break in the URI.
    const std::size_t colon = text.find(':');
    // Returning true keeps the reader going; the line is dropped and not recorded as a header.
    if (colon == std::string_view::npos) return true;
    const std::string_view name = TrimSpacesAndTabs(text.substr(0, colon));
    const std::string_view value = TrimSpacesAndTabs(text.substr(colon + 1));
    request_.headers.push_back({std::string(name), std::string(value)});
    if (SameText(name, "Content-Length")) {
        std::size_t length = 0;
        const auto [end, error] =
            std::from_chars(value.data(), value.data() + value.size(), length);
        // After trimming, the value must be digits only and at most maxBody. "+5", "0x10", "" and
        // a number too big for size_t all refuse the request. A repeated Content-Length replaces
        // the earlier one.
        if (value.empty() || error != std::errc() || end != value.data() + value.size() ||
            length > limits_.maxBody) {
            return false;
        }
        contentLength_ = length;
    } else if (SameText(name, "Content-Type")) {
        // Only the prefix is compared, so "application/x-www-form-urlencoded; charset=utf-8" also
        // counts. The last Content-Type header decides.
        formBody_ = StartsWithText(value, kFormContentType);
    }
    return true;
}

void HttpRequestReader::Complete() {
    state_ = State::kComplete;
    buffer_.clear();
}

}  // namespace ostrel
