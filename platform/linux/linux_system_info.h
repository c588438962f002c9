#pragma once

#include "core/common/background_text.h"
#include "core/common/system_info_rules.h"
#include "core/platform/system_info.h"

namespace ostrel {

// Facts from the C library, the environment and /proc. The address is that of the interface of
// the default route (getifaddrs, /proc/net/route); no name is looked up for it. The workgroup is
// read from /etc/samba/smb.conf directly (no testparm run), else taken from the DNS domain, on a
// thread of its own: "(n/a)" until found.
class LinuxSystemInfo : public SystemInfo {
public:
    LinuxSystemInfo();

    std::string HostName() const override;
    std::string ComputerAddress() const override;
    std::string UserName() const override;
    std::string MacAddress() const override;
    bool InRemoteDesktopSession() const override;
    std::string Workgroup() const override;
    bool IsAdmin() const override;
    std::string HomeFolder() const override;
    std::string ExecutableFile() const override;
    std::string ProgramFolder() const override;
    std::string MachineFolder() const override;
    std::string OwnFilesFolder() const override;
    std::string DataFolder() const override;
    std::string ConfigFolder() const override;

    // Starts finding the workgroup in the background; Workgroup() starts it as well.
    void StartWorkgroupLookup() const;

private:
    ProgramPlaces Places() const;

    mutable BackgroundText workgroup_;
};

}  // namespace ostrel
