#pragma once

#include <span>
#include <string>
#include <string_view>

// What the workstation's remote-control endpoint and the console both write or read: ports,
// command paths, parameter names, reply texts, the status report's tags and the datagrams.
namespace ostrel {

// HTTP commands on TCP and discovery answers on UDP, at the workstation.
inline constexpr int kRemoteControlPort = 8777;
// Security and power events from a workstation to its master computer, UDP.
inline constexpr int kMasterEventPort = 8778;
// The console's web interface, the default of its "webserverport" setting.
inline constexpr int kConsoleWebPort = 888;

// A command of the remote-control API and the texts its reply carries.
struct RemoteCommand {
    // The request path without its leading "/".
    std::string_view name;
    // A reply that holds this text says the command was carried out.
    std::string_view doneText;
    // Or: a reply that holds this tag's element says so ("<tag>...</tag>").
    std::string_view replyTag;
    // The reply text when the caller's level does not suffice. A command with neither a done
    // text nor a reply tag was carried out when its reply has a body other than this.
    std::string_view refusedText;
};

// Tags of the replies that carry a list.
inline constexpr std::string_view kLayoutListTag = "layoutlist";
inline constexpr std::string_view kLogListTag = "loglist";
inline constexpr std::string_view kUserListTag = "userlist";

inline constexpr RemoteCommand kQueryCommand{"query", "<comput", "",
                                             "unauthenticated,  you are not admin"};
inline constexpr RemoteCommand kListLayoutsCommand{"listlayouts", "", kLayoutListTag,
                                                   "unauthenticated"};
inline constexpr RemoteCommand kListLogsCommand{"listlogs", "", kLogListTag, "unauthenticated"};
inline constexpr RemoteCommand kGetLogCommand{"getlog", "", "", "unauthenticated"};
inline constexpr RemoteCommand kLockCommand{"lock", "locked", "", "cant lock, not authenticated"};
inline constexpr RemoteCommand kChangeLayoutCommand{"changelayout", "locked", "",
                                                    "cant lock, not authenticated"};
inline constexpr RemoteCommand kViewUpdateScriptCommand{"viewupdatescript", "", "",
                                                        "cant view script, not authenticated"};
inline constexpr RemoteCommand kRunUpdateScriptCommand{"runupdatescript", "Script was run.", "",
                                                       "cant run update script, not authenticated"};
inline constexpr RemoteCommand kUpdateCommand{"update", "Update initiated", "",
                                              "cant update, not authenticated"};
inline constexpr RemoteCommand kHaltCommand{"halt", "OK, halting.", "",
                                            "cant halt, not authenticated"};
inline constexpr RemoteCommand kGetUserListCommand{"getuserlist", "", kUserListTag,
                                                   "cant fetch user list, not authenticated"};
inline constexpr RemoteCommand kUnlockCommand{"unlock", "unlocking", "",
                                              "cant Shutdown, not authenticated"};
inline constexpr RemoteCommand kStandbyCommand{"standby", "Standing by..", "",
                                               "Cant Standby, not authenticated"};
inline constexpr RemoteCommand kHibernateCommand{"hibernate", "Hibernating...", "",
                                                 "Cant Hibernbate, not authenticated"};
inline constexpr RemoteCommand kRemoteMessageCommand{"remotemessage", "leaving msg...", "",
                                                     "Cant message, not authenticated"};
inline constexpr RemoteCommand kShutdownComputerCommand{
    "shutdowncomp", "Shutting down computer", "", "cant shut down computer, not authenticated"};

// Every command above.
std::span<const RemoteCommand> RemoteCommands();
// The command of this name; nothing for a name the API does not have.
const RemoteCommand* FindRemoteCommand(std::string_view name);

// Request parameters.
inline constexpr std::string_view kUserParam = "s_username";
inline constexpr std::string_view kPasswordParam = "s_password";
inline constexpr std::string_view kParamsParam = "params";
inline constexpr std::string_view kLayoutParam = "s_layout";
inline constexpr std::string_view kDateParam = "date";
inline constexpr std::string_view kFromParam = "mfrom";
inline constexpr std::string_view kSubjectParam = "msubject";
inline constexpr std::string_view kBodyParam = "mbody";
inline constexpr std::string_view kEmailParam = "memail";
// "params" of "runupdatescript": this + "hidden" runs the script without a window.
inline constexpr std::string_view kFlagsPrefix = "flags=";
inline constexpr std::string_view kHiddenFlag = "hidden";

// Each text a reply sends travels as one body line: start + code + " " + text + end.
inline constexpr std::string_view kReplyBodyStart = "<HTML><BODY><B>";
inline constexpr std::string_view kReplyBodyEnd = "</B></BODY></HTML>";

// The status report's tags.
inline constexpr std::string_view kComputerNameTag = "computername";
inline constexpr std::string_view kInternalIpTag = "internalip";
inline constexpr std::string_view kMacTag = "mac";
inline constexpr std::string_view kGroupTag = "group";
inline constexpr std::string_view kStatusTag = "status";
inline constexpr std::string_view kIdleTimeTag = "idletime";
inline constexpr std::string_view kUptimeTag = "uptime";
inline constexpr std::string_view kCurrentUserTag = "currentuser";
inline constexpr std::string_view kVersionTag = "ostrelversion";
inline constexpr std::string_view kCommentsTag = "comments";
inline constexpr std::string_view kMasterIpTag = "masterip";
inline constexpr std::string_view kLayoutTag = "layout";
inline constexpr std::string_view kRdpTag = "rdp";
inline constexpr std::string_view kLockTimeTag = "locktime";

// The status report's "status" values.
inline constexpr std::string_view kStatusLocked = "Locked";
inline constexpr std::string_view kStatusUnlocked = "Unlocked";
inline constexpr std::string_view kStatusUnlocking = "Unlocking";

// "<" + tag + ">".
std::string OpenTag(std::string_view tag);
// "<" + tag + ">" + value + "</" + tag + ">".
std::string TagElement(std::string_view tag, std::string_view value);

// A datagram to the discovery port that holds this is answered; the console sends it followed by
// "sendto=" and its own address.
inline constexpr std::string_view kDiscoveryQuery = "/query?";
inline constexpr std::string_view kDiscoverySendTo = "sendto=";

// Event datagrams to the master computer: the prefix, then the event's text.
inline constexpr std::string_view kSecurityEventPrefix = "/se:";
inline constexpr std::string_view kPowerEventPrefix = "/pe:";

}  // namespace ostrel
