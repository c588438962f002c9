/*
 * Holds one pending command word between threads and runs words through a fixed table. Post stores
 * a word under the mutex. TakePending or TakePendingIf hands it out once and clears the pending
 * flag, while Word keeps returning the last word until Clear. DispatchCommand looks the word up in
 * the table and calls the matching CommandHandler method; RunsAtStartupQuestion reads the same
 * table's flag.
 */
#include "core/workstation/lock/command_slot.h"

#include <array>

namespace ostrel {

void CommandSlot::Post(std::string word) {
    std::lock_guard lock(mutex_);
    word_ = std::move(word);
    pending_ = true;
}

std::optional<std::string> CommandSlot::TakePending() {
    return TakePendingIf([](const std::string&) { return true; });
}

std::optional<std::string> CommandSlot::TakePendingIf(
    const std::function<bool(const std::string&)>& runsNow) {
    std::lock_guard lock(mutex_);
    // A refused word keeps pending_ set, so it is offered again on the next call.
    if (!pending_ || !runsNow(word_)) return std::nullopt;
    pending_ = false;
    // Returns a copy; word_ itself is kept for Word.
    return word_;
}

std::string CommandSlot::Word() const {
    std::lock_guard lock(mutex_);
    return word_;
}

void CommandSlot::Clear() {
    std::lock_guard lock(mutex_);
    word_.clear();
    pending_ = false;
}

namespace {

struct CommandEntry {
    const char* word;
    void (CommandHandler::*action)();
    bool runsAtStartupQuestion;
};

// Words are matched exactly and case-sensitively; the flag marks the words allowed to run while
// the start-up question is open.
constexpr std::array kCommandWords = {
    CommandEntry{"leavemessage", &CommandHandler::LeaveMessage, false},
    CommandEntry{"remotemessage", &CommandHandler::RemoteMessage, true},
    CommandEntry{"options", &CommandHandler::Options, false},
    CommandEntry{"readmessages", &CommandHandler::ReadMessages, false},
    CommandEntry{"changeawaymessage", &CommandHandler::ChangeAwayMessage, false},
    CommandEntry{"logs", &CommandHandler::Logs, true},
    CommandEntry{"focus", &CommandHandler::Focus, false},
    CommandEntry{"shutdown", &CommandHandler::Shutdown, true},
    CommandEntry{"terminate", &CommandHandler::Terminate, true},
    CommandEntry{"badpass", &CommandHandler::BadPassword, false},
};

const CommandEntry* EntryOf(const std::string& word) {
    for (const CommandEntry& entry : kCommandWords) {
        if (word == entry.word) return &entry;
    }
    return nullptr;
}

}  // namespace

bool DispatchCommand(const std::string& word, CommandHandler& handler) {
    const CommandEntry* entry = EntryOf(word);
    if (entry == nullptr) return false;
    (handler.*entry->action)();
    return true;
}

bool RunsAtStartupQuestion(const std::string& word) {
    const CommandEntry* entry = EntryOf(word);
    // An unknown word counts as runnable at once, and DispatchCommand then ignores it, so it is
    // never held back.
    return entry == nullptr || entry->runsAtStartupQuestion;
}

}  // namespace ostrel
