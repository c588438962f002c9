/*
 * Tests BackgroundText, which runs a given search function off the calling thread. Until the
 * search returns, Get answers with a fallback text. A repeated Start while the search runs does
 * not start another search, and Get on its own starts one. A search still blocked when its owner
 * is destroyed still runs to its end.
 */
#include "core/common/background_text.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>

namespace ostrel {
namespace {

// Polls until the text is no longer the fallback, for at most five seconds.
std::string Arrived(BackgroundText& text, const std::string& fallback) {
    // The deadline makes a search that never ends fail the check with the fallback, instead of
    // hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::string value = text.Get();
    while (value == fallback && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        value = text.Get();
    }
    return value;
}

TEST(BackgroundText, ReadsGiveTheFallbackUntilTheSearchEndsThenItsResult) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> searches = 0;
    BackgroundText text(
        [released, &searches] {
            ++searches;
            // The search blocks until release is set, so the Get below must still see the
            // fallback.
            released.wait();
            return std::string("example.org");
        },
        "(n/a)");
    text.Start();
    // The second Start comes while the first search waits. The count checked at the end proves it
    // started no other search.
    text.Start();
    EXPECT_EQ(text.Get(), "(n/a)");
    release.set_value();
    EXPECT_EQ(Arrived(text, "(n/a)"), "example.org");
    EXPECT_EQ(searches, 1);
}

TEST(BackgroundText, GetStartsTheSearch) {
    BackgroundText text([] { return std::string("found"); }, "pending");
    EXPECT_EQ(Arrived(text, "pending"), "found");
}

TEST(BackgroundText, AHangingSearchOutlivesItsOwner) {
    // The promises sit in shared_ptrs because the search's copy of them must stay valid after this
    // scope ends. finished is set only when the search has run to its end.
    auto release = std::make_shared<std::promise<void>>();
    std::shared_future<void> released = release->get_future().share();
    auto finished = std::make_shared<std::promise<void>>();
    std::future<void> done = finished->get_future();
    {
        BackgroundText text(
            [released, finished] {
                released.wait();
                finished->set_value();
                return std::string("late");
            },
            "(n/a)");
        text.Start();
    }  // gone while its search still waits
    release->set_value();
    EXPECT_EQ(done.wait_for(std::chrono::seconds(5)), std::future_status::ready);
}

}  // namespace
}  // namespace ostrel
