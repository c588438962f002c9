/*
 * Keeps user accounts in an INI-style file, with one section per account holding a Password hash
 * and a Permissions level. Reads take a snapshot of the file through file_ and build AccountEntry
 * or UserAccount values from it with EntryOf. Writes first check the name and level, then hash any
 * password, and then change the document inside a single file_.Update call, whose result becomes
 * the method's result. A section counts as an account only when it has at least one key, so bare
 * section headers are skipped on read.
 */
#include "core/common/user_list.h"

#include <algorithm>
#include <utility>

#include "core/common/passwords.h"

namespace ostrel {
namespace {

constexpr std::string_view kPasswordKey = "Password";
constexpr std::string_view kPermissionsKey = "Permissions";

// The accepted range runs from kPermissionNone up to kPermissionAdmin inclusive; AddAccount and
// ChangeAccount reject anything outside it before touching the file.
bool IsLevel(int level) {
    return level >= kPermissionNone && level <= kPermissionAdmin;
}

// Keys decide, not the header: a section with nothing under it gives false, so ReadAccount returns
// nothing for it and ListAccounts skips it.
bool IsAccount(const IniDocument& document, std::string_view name) {
    return !document.Keys(name).empty();
}

// A missing, non-numeric or out-of-range level reads as None.
int LevelOf(const IniDocument& document, std::string_view name) {
    const std::optional<std::string> text = document.Value(name, kPermissionsKey);
    const int level = text ? ParseProfileInteger(*text).value_or(kPermissionNone) : kPermissionNone;
    return IsLevel(level) ? level : kPermissionNone;
}

AccountEntry EntryOf(const IniDocument& document, std::string_view name) {
    // Both keys are read independently, so a section with only Permissions gets kNoHash as its
    // hash, and one with only Password gets level None.
    return {document.Value(name, kPasswordKey).value_or(std::string(kNoHash)),
            LevelOf(document, name)};
}

// Only these two keys are set, and the level is stored as decimal text, so level 2 becomes "2".
void WriteEntry(IniDocument& document, std::string_view name, std::string_view hash, int level) {
    document.SetValue(name, kPasswordKey, hash);
    document.SetValue(name, kPermissionsKey, std::to_string(level));
}

// Whether both names address one section, by the file's own comparison of section names.
bool SameSection(std::string_view first, std::string_view second) {
    // A throwaway document holds a section named first, and HasSection then applies IniDocument's
    // own name matching, so a rename is judged by the same rule the file uses.
    IniDocument probe;
    probe.SetValue(first, kPasswordKey, "");
    return probe.HasSection(second);
}

}  // namespace

bool IsValidUserName(std::string_view name) {
    // Only space and tab count as blanks at the ends; a blank inside a name such as "Ann Lee" is
    // allowed.
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    return !name.empty() && !isBlank(name.front()) && !isBlank(name.back()) &&
           name.find_first_of("]\r\n") == std::string_view::npos;
}

bool HasAdministrator(std::span<const UserListRow> rows) {
    return std::ranges::any_of(rows, [](const UserListRow& row) {
        // The name is mapped back with PermissionFromName, the same mapping SaveUserList uses when
        // it writes the rows.
        return PermissionFromName(row.levelName) == kPermissionAdmin;
    });
}

UserList::UserList(FileSystem& fileSystem, std::string path) : file_(fileSystem, std::move(path)) {}

std::optional<AccountEntry> UserList::ReadAccount(std::string_view name) const {
    const IniDocument document = file_.Snapshot();
    if (!IsAccount(document, name)) {
        return std::nullopt;
    }
    return EntryOf(document, name);
}

std::vector<UserAccount> UserList::ListAccounts() const {
    const IniDocument document = file_.Snapshot();
    std::vector<UserAccount> accounts;
    for (std::string& name : document.Sections()) {
        if (IsAccount(document, name)) {
            AccountEntry entry = EntryOf(document, name);
            accounts.push_back({std::move(name), std::move(entry.hash), entry.level});
        }
    }
    return accounts;
}

bool UserList::AddAccount(std::string_view name, std::string_view password, int level) {
    if (!IsValidUserName(name) || !IsLevel(level)) {
        return false;
    }
    // Hashing happens before Update, so the callback only edits the document.
    const std::string hash = HashPassword(password);
    return file_.Update([&](IniDocument& document) { WriteEntry(document, name, hash, level); });
}

bool UserList::ChangeAccount(std::string_view oldName, std::string_view newName,
                             std::string_view newPassword, int level) {
    if (!IsValidUserName(newName) || !IsLevel(level)) {
        return false;
    }
    // The sentinel is compared as exact text, so a password typed as that literal text also keeps
    // the old hash.
    const bool keepPassword = newPassword == kUnchangedPassword;
    const std::string newHash = keepPassword ? std::string() : HashPassword(newPassword);
    return file_.Update([&](IniDocument& document) {
        // The old hash is read from the document being updated, so it reflects the file at write
        // time; an oldName without a Password key yields kNoHash.
        const std::string hash = keepPassword ? EntryOf(document, oldName).hash : newHash;
        // The new section is written before the old one is removed; when SameSection finds both
        // names address one section, deleting oldName would wipe what was just written.
        WriteEntry(document, newName, hash, level);
        if (!SameSection(oldName, newName)) {
            document.DeleteSection(oldName);
        }
    });
}

bool UserList::DeleteAccount(std::string_view name) {
    return file_.EraseSection(name);
}

bool UserList::SaveUserList(std::span<const UserListRow> rows) {
    // Every name is checked before any write, so one bad row leaves the file untouched.
    const bool namesValid =
        std::ranges::all_of(rows, [](const UserListRow& row) { return IsValidUserName(row.name); });
    if (!namesValid) {
        return false;
    }
    return file_.Update([&](IniDocument& document) {
        // All existing sections are deleted, including those without keys, before the rows are
        // written in their given order.
        for (const std::string& section : document.Sections()) {
            document.DeleteSection(section);
        }
        for (const UserListRow& row : rows) {
            // The row's hash is stored as given, not hashed again, so rows can carry hashes taken
            // from ListAccounts or from a getuserlist reply.
            WriteEntry(document, row.name, row.hash, PermissionFromName(row.levelName));
        }
    });
}

}  // namespace ostrel
