/*
 * Keeps files, folders, read-only paths and per-path write counts in maps and sets behind one
 * mutex. Writes through the FileSystem interface check the parent folder and the read-only set,
 * then bump the write count. The test helpers SetFile and AddDirectories skip those checks and are
 * not counted. Paths match only as exact strings, except that folder lookups drop trailing
 * slashes.
 */
#include "platform/fake/fake_file_system.h"

namespace ostrel {

namespace {

// A lone "/" is kept so the root stays addressable; "a//" becomes "a".
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// Examples: "/a/b/" gives "/a", "/a" gives "/", and "name" gives ".", which is why the constructor
// registers both "/" and ".".
std::string ParentOf(const std::string& path) {
    const std::string trimmed = WithoutTrailingSlash(path);
    const auto slash = trimmed.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return trimmed.substr(0, slash);
}

}  // namespace

FakeFileSystem::FakeFileSystem() {
    directories_.insert("/");
    directories_.insert(".");
}

std::optional<std::string> FakeFileSystem::ReadFile(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto it = files_.find(path);
    if (it == files_.end()) return std::nullopt;
    return it->second;
}

// There is no temporary file here: the write is refused in the same cases as CreateFile and
// counted once.
bool FakeFileSystem::WriteFileAtomic(const std::string& path, const std::string& content) {
    return CreateFile(path, content);
}

// A missing source fails before the target is touched; the read and the write each take the lock
// separately.
bool FakeFileSystem::CopyFile(const std::string& source, const std::string& target) {
    const std::optional<std::string> content = ReadFile(source);
    return content && CreateFile(target, *content);
}

// Only an existing file can be appended to; the parent folder is not checked.
bool FakeFileSystem::AppendToFile(const std::string& path, const std::string& content) {
    std::lock_guard lock(mutex_);
    const auto it = files_.find(path);
    if (it == files_.end() || !Writable(path)) return false;
    it->second += content;
    ++writes_[path];
    return true;
}

bool FakeFileSystem::CreateFile(const std::string& path, const std::string& content) {
    std::lock_guard lock(mutex_);
    if (!ParentExists(path) || !Writable(path)) return false;
    files_[path] = content;
    ++writes_[path];
    return true;
}

// Fails on any existing path, so a second call with the same path returns false.
bool FakeFileSystem::CreateNewFile(const std::string& path, const std::string& content) {
    std::lock_guard lock(mutex_);
    if (files_.count(path) != 0 || !ParentExists(path) || !Writable(path)) return false;
    files_[path] = content;
    ++writes_[path];
    return true;
}

bool FakeFileSystem::FileExists(const std::string& path) const {
    std::lock_guard lock(mutex_);
    return files_.count(path) != 0;
}

bool FakeFileSystem::DirectoryExists(const std::string& path) const {
    std::lock_guard lock(mutex_);
    return directories_.count(WithoutTrailingSlash(path)) != 0;
}

// Creates one level only, so the parent must already exist; an existing folder succeeds again.
bool FakeFileSystem::CreateDirectory(const std::string& path) {
    std::lock_guard lock(mutex_);
    if (!ParentExists(path)) return false;
    directories_.insert(WithoutTrailingSlash(path));
    return true;
}

// A read-only path is refused even if no file is there; otherwise false means nothing was there to
// erase.
bool FakeFileSystem::DeleteFile(const std::string& path) {
    std::lock_guard lock(mutex_);
    if (!Writable(path)) return false;
    return files_.erase(path) != 0;
}

void FakeFileSystem::AddDirectories(const std::string& path) {
    std::lock_guard lock(mutex_);
    // The walk stops at the first folder already known; ParentOf ends at "/" or ".", both present
    // from the constructor.
    for (std::string p = WithoutTrailingSlash(path); directories_.count(p) == 0; p = ParentOf(p)) {
        directories_.insert(p);
    }
}

void FakeFileSystem::SetFile(const std::string& path, const std::string& content) {
    // AddDirectories takes the lock itself, so it must run before this lock_guard; locking the
    // non-recursive mutex twice would deadlock.
    AddDirectories(ParentOf(path));
    std::lock_guard lock(mutex_);
    files_[path] = content;
}

void FakeFileSystem::SetReadOnly(const std::string& path, bool readOnly) {
    std::lock_guard lock(mutex_);
    if (readOnly) {
        readOnly_.insert(path);
    } else {
        readOnly_.erase(path);
    }
}

// Only interface writes are counted, so a file placed by SetFile reads 0.
int FakeFileSystem::WriteCount(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto it = writes_.find(path);
    return it == writes_.end() ? 0 : it->second;
}

// Callers already hold mutex_; these helpers do not lock.
bool FakeFileSystem::ParentExists(const std::string& path) const {
    return directories_.count(ParentOf(path)) != 0;
}

bool FakeFileSystem::Writable(const std::string& path) const {
    return readOnly_.count(path) == 0;
}

}  // namespace ostrel
