/*
 * Returns the host, user, network and folder facts a test chooses. ExecutableFile, MachineFolder
 * and OwnFilesFolder fall back to programFolder while their own field is empty. A test that moves
 * programFolder therefore moves all three, unless it sets those fields itself.
 */
#pragma once

#include <string>

#include "core/platform/system_info.h"

namespace ostrel {

// Facts a test chooses; every field is public.
class FakeSystemInfo : public SystemInfo {
public:
    std::string hostName = "testhost";
    std::string computerAddress = "192.168.1.10";
    std::string userName = "tester";
    std::string macAddress = "00-11-22-33-44-55";
    bool inRemoteDesktopSession = false;
    std::string workgroup = "(n/a)";
    bool isAdmin = false;
    std::string executableFile;  // empty: "ostrel3" in the program folder
    std::string homeFolder = "/home/tester/";
    std::string programFolder = "/opt/ostrel/";
    std::string machineFolder;  // empty: the program folder, as outside an installed layout
    std::string ownFilesFolder;  // empty: the program folder, as outside an installed layout
    std::string dataFolder = "/home/tester/.local/share/Ostrel 3.0/";
    std::string configFolder = "/home/tester/.config/";

    std::string HostName() const override { return hostName; }
    std::string ComputerAddress() const override { return computerAddress; }
    std::string UserName() const override { return userName; }
    std::string MacAddress() const override { return macAddress; }
    bool InRemoteDesktopSession() const override { return inRemoteDesktopSession; }
    std::string Workgroup() const override { return workgroup; }
    bool IsAdmin() const override { return isAdmin; }
    // With the defaults this gives "/opt/ostrel/ostrel3". The name is joined on directly, so
    // programFolder must end in a slash.
    std::string ExecutableFile() const override {
        return executableFile.empty() ? programFolder + "ostrel3" : executableFile;
    }
    std::string HomeFolder() const override { return homeFolder; }
    std::string ProgramFolder() const override { return programFolder; }
    // The field is read on every call, so setting it after construction takes effect at once.
    std::string MachineFolder() const override {
        return machineFolder.empty() ? programFolder : machineFolder;
    }
    std::string OwnFilesFolder() const override {
        return ownFilesFolder.empty() ? programFolder : ownFilesFolder;
    }
    std::string DataFolder() const override { return dataFolder; }
    std::string ConfigFolder() const override { return configFolder; }
};

}  // namespace ostrel
