#pragma once

#include <stdexcept>
#include <string>

#include "core/common/authorization.h"
#include "core/common/event_log.h"
#include "core/common/guess_backoff.h"
#include "core/common/settings_store.h"
#include "core/platform/clock.h"
#include "core/platform/file_system.h"
#include "core/platform/folder_listing.h"
#include "core/platform/system_info.h"
#include "core/workstation/messages/pending_remote_message.h"
#include "core/workstation/remote/http_reply.h"
#include "core/workstation/remote/http_request.h"
#include "core/workstation/remote/last_remote_user.h"
#include "core/workstation/remote/remote_workstation.h"

namespace ostrel {

// An error of a request handler; the server answers it with status 500 and its message.
class RemoteRequestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Facts about this computer captured when the program starts.
struct StartFacts {
    std::string internalIp;
    std::string mac;
    std::string currentUser;
    std::string version;
    bool remoteSession = false;
};

// Everything the remote commands use.
struct RemoteCommandServices {
    OstrelSettingsStore& settings;
    const Authenticator& authenticator;
    EventLog& log;
    const FileSystem& files;
    const FolderListing& folders;
    const Clock& clock;
    const SystemInfo& system;
    RemoteWorkstation& workstation;
    LastRemoteUser& lastRemoteUser;
    PendingRemoteMessage& pendingMessage;
};

// The request handler of the remote-control server: the address check, the credentials, then the
// handler of the request's path. Runs on the server's thread, one request at a time. Credential
// failures are counted per source address (AddressBackoff); the server holds an address's
// requests back while RetryWaitMs says so.
class RemoteCommandHandler {
public:
    RemoteCommandHandler(RemoteCommandServices services, StartFacts facts);

    // The whole reply to a request from the address: what the handler sent, or the bare status
    // line, or status 500 for an error.
    std::string Serve(const HttpRequest& request, const std::string& remoteAddress);

    void httpCommandGet(const HttpRequest& request, const std::string& remoteAddress,
                        HttpReply& reply);

    // A request of the lock page's own form, answered in-process as one from 127.0.0.1. Its
    // credential failures count in a series of their own, as typing at the lock screen does, so
    // guesses from any network address (127.0.0.1 too) never delay the lock screen's form.
    std::string ServeLockPageForm(const HttpRequest& request);

    // How long a request from the address must still wait before it is handled; 0 for now.
    std::int64_t RetryWaitMs(const std::string& remoteAddress) const {
        return guesses_.WaitMs(remoteAddress);
    }
    // The same for the lock page's own form.
    std::int64_t LockPageFormWaitMs() const { return guesses_.WaitMs(kLockPageSeries); }

    const StartFacts& Facts() const { return facts_; }
    std::string StatusReport() const;
    // "<layoutlist>" + the SLF, HTML and PHP layouts, a line each + "</layoutlist>".
    std::string LayoutList() const;
    // "<loglist>" + the days of the date's month that have a daily log, each followed by ","
    // + "</loglist>".
    std::string LogMonthSummary(const std::string& date) const;
    // The daily log of the date with CR LF line ends, or "No log file for " + date.
    std::string LogFileText(const std::string& date) const;
    // Logs, then runs the shutdown the flags ask for; on success the program ends. False when it
    // could not be started.
    bool RemoteShutdown(const std::string& flags);
    void StandByNow();
    void HibernateNow();

private:
    struct Call;
    using Handler = void (RemoteCommandHandler::*)(Call&);

    // The series of the lock page's form in `guesses_`: no address is written so.
    static constexpr const char* kLockPageSeries = "lock page form";

    std::string Answer(const HttpRequest& request, const std::string& remoteAddress,
                       const std::string& series);
    // httpCommandGet with the series the credential failures count in.
    void Handle(const HttpRequest& request, const std::string& remoteAddress,
                const std::string& series, HttpReply& reply);

    static Handler HandlerFor(const std::string& path);

    void Query(Call& call);
    void ListLayouts(Call& call);
    void ListLogs(Call& call);
    void GetLog(Call& call);
    void Lock(Call& call);
    void ChangeLayout(Call& call);
    void ViewUpdateScript(Call& call);
    void RunUpdateScript(Call& call);
    void Update(Call& call);
    void Halt(Call& call);
    void GetUserList(Call& call);
    void Unlock(Call& call);
    void StandBy(Call& call);
    void Hibernate(Call& call);
    void RemoteMessage(Call& call);
    void ShutdownComputer(Call& call);

    void UseLayout(const std::string& layout);
    std::string UpdateScriptPath() const;

    RemoteCommandServices services_;
    const StartFacts facts_;
    AddressBackoff guesses_;
};

// The parameters' text after "flags=", counted as the console expects: without "flags=" the first
// five characters are dropped.
std::string CutToFlags(const std::string& params);

// The request line with the value of s_password replaced by "*******".
std::string MaskPassword(const std::string& requestLine);

// The name matches the mask: "*" any run of characters, "?" one character or none; letters
// without regard to case.
bool MaskMatch(std::string_view name, std::string_view mask);

}  // namespace ostrel
