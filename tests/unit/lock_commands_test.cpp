/*
 * Tests two parts of the lock screen. DecideSystemKey maps a key-down state, plus whether the bar
 * hides, to three flags the cases read as swallow, open the menu and hide the bar. CommandSlot
 * holds one command word, posted from any thread and taken for dispatch. DispatchCommand maps
 * exact words to CommandHandler methods.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "core/workstation/lock/command_slot.h"
#include "core/workstation/lock/system_keys.h"

namespace ostrel {
namespace {

// The key state is filled positionally: the key, then Alt, then Ctrl. The injected case sets the
// fifth field.
struct KeyCase {
    const char* name;
    KeyDownState key;
    bool hideOstrelBar;
    SystemKeyDecision expected;
};

constexpr int kKeyA = 0x41;

// Alt+Tab, Alt+Esc, Ctrl+Esc and a lone F4 are swallowed. A lone Windows key is swallowed and
// opens the menu, unless Ctrl is held or the key is injected. Alt with Windows or F4 passes.
// Escape passes but hides the bar when asked.
TEST(SystemKeys, DecidesWhatTheLockSwallows) {
    const KeyCase cases[] = {
        {"alt_tab", {kKeyTab, true}, false, {true, false, false}},
        {"alt_escape", {kKeyEscape, true}, false, {true, false, false}},
        {"ctrl_escape", {kKeyEscape, false, true}, false, {true, false, false}},
        {"windows_alone_opens_menu", {kKeyLeftWindows}, false, {true, true, false}},
        {"right_windows_alone", {kKeyRightWindows}, false, {true, true, false}},
        {"ctrl_windows_swallowed_no_menu",
         {kKeyLeftWindows, false, true},
         false,
         {true, false, false}},
        {"injected_windows_no_menu",
         {kKeyLeftWindows, false, false, false, true},
         false,
         {true, false, false}},
        {"alt_windows_passes", {kKeyLeftWindows, true}, false, {false, false, false}},
        {"f4_alone_swallowed", {kKeyF4}, false, {true, false, false}},
        {"alt_f4_passes", {kKeyF4, true}, false, {false, false, false}},
        {"alt_letter_passes", {kKeyA, true}, false, {false, false, false}},
        {"plain_letter_passes", {kKeyA}, false, {false, false, false}},
        {"escape_passes", {kKeyEscape}, false, {false, false, false}},
        {"escape_hides_bar", {kKeyEscape}, true, {false, false, true}},
        {"ctrl_escape_hides_and_swallows", {kKeyEscape, false, true}, true, {true, false, true}},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(DecideSystemKey(c.key, c.hideOstrelBar), c.expected) << c.name;
    }
}

class RecordingHandler : public CommandHandler {
public:
    void LeaveMessage() override { calls.push_back("leavemessage"); }
    void RemoteMessage() override { calls.push_back("remotemessage"); }
    void Options() override { calls.push_back("options"); }
    void ReadMessages() override { calls.push_back("readmessages"); }
    void ChangeAwayMessage() override { calls.push_back("changeawaymessage"); }
    void Logs() override { calls.push_back("logs"); }
    void Focus() override { calls.push_back("focus"); }
    void Shutdown() override { calls.push_back("shutdown"); }
    void Terminate() override { calls.push_back("terminate"); }
    void BadPassword() override { calls.push_back("badpass"); }
    std::vector<std::string> calls;
};

// Each word returns true and calls its action once, in order. Wrong case and the empty word return
// false and call nothing, so the call count stays the same.
TEST(CommandSlot, EveryWordReachesItsActionAndOthersAreIgnored) {
    const std::vector<std::string> words = {
        "leavemessage", "remotemessage", "options",  "readmessages", "changeawaymessage",
        "logs",         "focus",         "shutdown", "terminate",    "badpass"};
    RecordingHandler handler;
    for (const std::string& word : words) EXPECT_TRUE(DispatchCommand(word, handler)) << word;
    EXPECT_EQ(handler.calls, words);
    EXPECT_FALSE(DispatchCommand("Shutdown", handler));  // words are case-sensitive
    EXPECT_FALSE(DispatchCommand("", handler));
    EXPECT_EQ(handler.calls.size(), words.size());
}

// The slot holds one word, and a second post overwrites the first before it is taken. Each post is
// taken at most once, while Word keeps the last word until Clear empties it.
TEST(CommandSlot, LaterPostReplacesAnUndispatchedWord) {
    CommandSlot slot;
    EXPECT_EQ(slot.TakePending(), std::nullopt);
    slot.Post("options");
    slot.Post("shutdown");
    EXPECT_EQ(slot.TakePending(), "shutdown");
    EXPECT_EQ(slot.TakePending(), std::nullopt);  // one dispatch per post
    EXPECT_EQ(slot.Word(), "shutdown");           // the word stays until cleared
    slot.Clear();
    EXPECT_EQ(slot.Word(), "");
}

// A word the predicate refuses stays pending, so plain TakePending still gets it. After focus is
// overwritten by shutdown, the predicate takes it and nothing is left.
TEST(CommandSlot, WordThatMayNotRunYetStaysPendingUntilReplacedOrTaken) {
    CommandSlot slot;
    const auto endsSession = [](const std::string& word) { return word == "shutdown"; };
    slot.Post("focus");
    EXPECT_EQ(slot.TakePendingIf(endsSession), std::nullopt);
    EXPECT_EQ(slot.TakePending(), "focus");
    slot.Post("focus");
    slot.Post("shutdown");
    EXPECT_EQ(slot.TakePendingIf(endsSession), "shutdown");
    EXPECT_EQ(slot.TakePending(), std::nullopt);
}

// Four threads each post 2000 words of 100 identical letters while this thread polls. Each word
// taken must be whole, never a mix of two posts.
TEST(CommandSlot, PostsFromOtherThreadsArriveWhole) {
    CommandSlot slot;
    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t) {
        posters.emplace_back([&slot, t] {
            for (int i = 0; i < 2000; ++i) slot.Post(std::string(100, static_cast<char>('a' + t)));
        });
    }
    int taken = 0;
    for (int i = 0; i < 2000; ++i) {
        if (const auto word = slot.TakePending()) {
            ++taken;
            ASSERT_EQ(word->size(), 100u);
            ASSERT_EQ(word->find_first_not_of(word->front()), std::string::npos);
        }
    }
    for (std::thread& poster : posters) poster.join();
    // Polling may miss every post, so a final take after the joins also counts toward the required
    // one word.
    EXPECT_GE(taken + (slot.TakePending() ? 1 : 0), 1);
}

}  // namespace
}  // namespace ostrel
