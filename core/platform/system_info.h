#pragma once

#include <string>

namespace ostrel {

// Facts about this computer, this user and this program's folders.
class SystemInfo {
public:
    virtual ~SystemInfo() = default;

    // The computer's host name; empty when it cannot be had.
    virtual std::string HostName() const = 0;
    // This computer's own IPv4 address, dotted (ChooseOwnAddress); empty when it has none. Never
    // waits on the network.
    virtual std::string ComputerAddress() const = 0;
    virtual std::string UserName() const = 0;
    // The hardware address the status report gives (MacAddressText).
    virtual std::string MacAddress() const = 0;
    // Runs inside a remote-desktop session (xrdp, x2go).
    virtual bool InRemoteDesktopSession() const = 0;
    // Workgroup or domain; "(n/a)" when there is none or while it is being found. Never waits on
    // the network.
    virtual std::string Workgroup() const = 0;
    // Root, or a member of the sudo, wheel or admin group.
    virtual bool IsAdmin() const = 0;

    // The running program's own file, links resolved (what a copy of the program copies); empty
    // when it cannot be had.
    virtual std::string ExecutableFile() const = 0;
    // Folders end with "/". The user's home folder: $HOME, else the account's.
    virtual std::string HomeFolder() const = 0;
    // Program folder, the shipped files (ProgramPlacesFrom): $OSTREL_HOME, else the executable's
    // folder, or /usr/share/NAME/ when installed.
    virtual std::string ProgramFolder() const = 0;
    // The machine-wide settings.ini and userlist.dat: the program folder, or /etc/ostrel3/ when
    // installed.
    virtual std::string MachineFolder() const = 0;
    // What the program writes for itself (saver catalog, layout copies, debug file, update
    // script): the program folder, or the data folder when installed.
    virtual std::string OwnFilesFolder() const = 0;
    // $XDG_DATA_HOME/Ostrel 3.0/ (default ~/.local/share/Ostrel 3.0/).
    virtual std::string DataFolder() const = 0;
    // $XDG_CONFIG_HOME/ (default ~/.config/).
    virtual std::string ConfigFolder() const = 0;
};

}  // namespace ostrel
