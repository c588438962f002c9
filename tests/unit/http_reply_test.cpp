/*
 * Tests that HttpReply builds its reply byte for byte. The status line and fixed headers come
 * first, using the code and text set before the first Send. Each Send then adds one HTML body line
 * with the code and text current at that moment. Finish returns the whole reply, and a head-only
 * reply keeps the status and headers but drops the body.
 */
#include "core/workstation/remote/http_reply.h"

#include <gtest/gtest.h>

#include <functional>

namespace ostrel {
namespace {

constexpr const char* kHeaders =
    "Content-Type: text/html\r\nConnection: close\r\nServer: Ostrel3\r\n\r\n";

TEST(HttpReplyTest, WrittenByteForByte) {
    struct Case {
        std::string name;
        bool headOnly;
        std::function<void(HttpReply&)> handler;
        std::string expected;
    };
    const std::string head = std::string("HTTP/1.1 200 OK\r\n") + kHeaders;
    // A trailing line break in the text is not doubled in the status line but stays in the body.
    // Fail before any Send turns the status to 500 with the message and writes the message bare as
    // the body. Fail after a Send leaves the earlier status and only adds the message at the end.
    const Case cases[] = {
        {"nothing sent", false, [](HttpReply&) {}, head},
        {"text set, not sent", false, [](HttpReply& r) { r.SetText("incorrect password"); },
         std::string("HTTP/1.1 200 incorrect password\r\n") + kHeaders},
        {"two sends", false,
         [](HttpReply& r) {
             r.SetText("Shutting down...");
             r.Send();
             r.SetCode(200);
             r.SetText("unlocking");
             r.Send();
         },
         std::string("HTTP/1.1 200 Shutting down...\r\n") + kHeaders +
             "<HTML><BODY><B>200 Shutting down...</B></BODY></HTML>\r\n"
             "<HTML><BODY><B>200 unlocking</B></BODY></HTML>\r\n"},
        {"several lines", false,
         [](HttpReply& r) {
             r.SetText("<loglist>2,</loglist>\r\n");
             r.Send();
         },
         std::string("HTTP/1.1 200 <loglist>2,</loglist>\r\n") + kHeaders +
             "<HTML><BODY><B>200 <loglist>2,</loglist>\r\n</B></BODY></HTML>\r\n"},
        {"head", true,
         [](HttpReply& r) {
             r.SetText("locked");
             r.Send();
         },
         std::string("HTTP/1.1 200 locked\r\n") + kHeaders},
        {"error before a send", false, [](HttpReply& r) { r.Fail("'x' is not a valid date"); },
         std::string("HTTP/1.1 500 'x' is not a valid date\r\n") + kHeaders +
             "'x' is not a valid date"},
        {"error after a send", false,
         [](HttpReply& r) {
             r.Send();
             r.Fail("boom");
         },
         head + "<HTML><BODY><B>200 OK</B></BODY></HTML>\r\nboom"},
    };
    for (const Case& c : cases) {
        HttpReply reply(c.headOnly);
        c.handler(reply);
        EXPECT_EQ(reply.Finish(), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace ostrel
