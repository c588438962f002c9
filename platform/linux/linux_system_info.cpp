/*
 * Answers system questions from the C library, the environment and /proc. Passwd and group lookups
 * share one helper that grows its buffer as needed. The home, data and config folders combine
 * environment variables with the passwd home directory. The workgroup is held by a BackgroundText
 * that is given the lookup and "(n/a)" as its value until the lookup finds one. The lookup checks
 * smb.conf first and then the DNS domain of the resolved host name.
 */
#include "platform/linux/linux_system_info.h"

#include <grp.h>
#include <netdb.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/common/system_info_rules.h"
#include "core/workstation/remote/status_report.h"
#include "platform/linux/linux_network_facts.h"

namespace ostrel {

namespace {

constexpr const char* kSambaConfigPath = "/etc/samba/smb.conf";

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// One text field of a passwd or group record from a reentrant lookup, growing the buffer while
// the lookup reports ERANGE; empty when there is no record.
template <typename Record, typename Lookup>
std::string RecordField(Lookup lookup, char* Record::*field) {
    // Doubling from 4096 reaches this cap after eight steps (4096 × 2^8 = 1 MiB). A lookup that
    // still reports ERANGE at that size ends the loop and yields an empty string.
    constexpr std::size_t kLargestBuffer = 1 << 20;
    std::vector<char> buffer(4096);
    Record record{};
    Record* found = nullptr;
    int error = 0;
    while ((error = lookup(&record, buffer.data(), buffer.size(), &found)) == ERANGE &&
           buffer.size() < kLargestBuffer) {
        buffer.resize(buffer.size() * 2);
    }
    // An error, a missing record or a null field all give an empty string. UserName then falls
    // back to USER.
    if (error != 0 || found == nullptr || found->*field == nullptr) return {};
    return found->*field;
}

std::string UserField(uid_t uid, char* passwd::*field) {
    return RecordField<passwd>(
        [uid](passwd* record, char* buffer, std::size_t size, passwd** found) {
            return ::getpwuid_r(uid, record, buffer, size, found);
        },
        field);
}

std::string GroupName(gid_t gid) {
    return RecordField<group>(
        [gid](group* record, char* buffer, std::size_t size, group** found) {
            return ::getgrgid_r(gid, record, buffer, size, found);
        },
        &group::gr_name);
}

// Names of the process's effective and supplementary groups.
std::vector<std::string> GroupNames() {
    // getgroups(0, nullptr) returns only the count. A failure (-1) is clamped to zero, so the
    // vector stays empty.
    std::vector<gid_t> gids(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
    const int count = ::getgroups(static_cast<int>(gids.size()), gids.data());
    // The second call may return fewer ids, or -1, if membership changed in between, so the vector
    // is trimmed to the filled entries. The effective gid is appended because getgroups need not
    // include it, so it may appear twice.
    gids.resize(static_cast<std::size_t>(std::max(count, 0)));
    gids.push_back(::getegid());
    std::vector<std::string> names;
    for (const gid_t gid : gids) names.push_back(GroupName(gid));
    return names;
}

std::string Home() {
    const std::string home = Environment("HOME");
    // HOME wins even when it differs from the passwd entry, so the home, data and config folders
    // all follow a changed HOME.
    return home.empty() ? UserField(::geteuid(), &passwd::pw_dir) : home;
}

// The host name with its domain: as set when it has a dot, else the resolver's canonical name.
std::string FullHostName(const std::string& hostName) {
    // A name that already has a dot is taken as fully qualified. An empty name is returned without
    // asking the resolver.
    if (hostName.empty() || hostName.find('.') != std::string::npos) return hostName;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_CANONNAME;
    addrinfo* list = nullptr;
    if (::getaddrinfo(hostName.c_str(), nullptr, &hints, &list) != 0) return hostName;
    const std::string canonical =
        list->ai_canonname != nullptr ? std::string(list->ai_canonname) : hostName;
    ::freeaddrinfo(list);
    return canonical;
}

std::string ReadSambaConfig() {
    std::ifstream file(kSambaConfigPath, std::ios::binary);
    // A missing or unreadable smb.conf yields empty text rather than an error.
    if (!file) return {};
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The Samba workgroup, else the DNS domain, else "(n/a)". May wait on the name server.
std::string FindWorkgroup(const std::string& hostName) {
    const std::string samba = SambaWorkgroup(ReadSambaConfig());
    if (!samba.empty()) return samba;
    const std::string domain = DnsDomain(FullHostName(hostName));
    return domain.empty() ? std::string(kNoWorkgroup) : domain;
}

}  // namespace

// The host name is captured here, on the constructing thread, so the background lookup works on a
// fixed copy.
LinuxSystemInfo::LinuxSystemInfo()
    : workgroup_([hostName = HostName()] { return FindWorkgroup(hostName); },
                 std::string(kNoWorkgroup)) {}

std::string LinuxSystemInfo::HostName() const {
    char name[HOST_NAME_MAX + 1] = {};
    // Only size-1 bytes are offered and the buffer starts zeroed, so even a truncated name keeps a
    // terminator.
    if (::gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

std::string LinuxSystemInfo::ComputerAddress() const {
    return ChooseOwnAddress(ListInterfaceAddresses(), ReadIpv4Routes());
}

std::string LinuxSystemInfo::UserName() const {
    const std::string name = UserField(::geteuid(), &passwd::pw_name);
    return name.empty() ? Environment("USER") : name;
}

std::string LinuxSystemInfo::Workgroup() const {
    return workgroup_.Get();
}

void LinuxSystemInfo::StartWorkgroupLookup() const {
    workgroup_.Start();
}

std::string LinuxSystemInfo::MacAddress() const {
    return MacAddressText(ListNetworkAdapters());
}

bool LinuxSystemInfo::InRemoteDesktopSession() const {
    return ostrel::InRemoteDesktopSession();
}

std::string LinuxSystemInfo::HomeFolder() const {
    return HomeFolderFrom(Home());
}

bool LinuxSystemInfo::IsAdmin() const {
    const bool root = ::geteuid() == 0;
    // Root counts at once, and the group lookups are skipped for it.
    return IsAdminAccount(root, root ? std::vector<std::string>() : GroupNames());
}

std::string LinuxSystemInfo::ExecutableFile() const {
    std::error_code error;
    // /proc/self/exe links to the running binary. If it cannot be read, the result is an empty
    // string.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : executable.string();
}

ProgramPlaces LinuxSystemInfo::Places() const {
    // OSTREL_HOME, the executable path and the data folder feed one derivation, and each of the
    // three folder getters below recomputes it in full.
    return ProgramPlacesFrom(Environment("OSTREL_HOME"), ExecutableFile(), DataFolder());
}

std::string LinuxSystemInfo::ProgramFolder() const {
    return Places().program;
}

std::string LinuxSystemInfo::MachineFolder() const {
    return Places().machine;
}

std::string LinuxSystemInfo::OwnFilesFolder() const {
    return Places().ownFiles;
}

std::string LinuxSystemInfo::DataFolder() const {
    return DataFolderFrom(Environment("XDG_DATA_HOME"), Home());
}

std::string LinuxSystemInfo::ConfigFolder() const {
    return ConfigFolderFrom(Environment("XDG_CONFIG_HOME"), Home());
}

}  // namespace ostrel
