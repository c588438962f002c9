#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/common/passwords.h"
#include "gui/workstation/agent_environment.h"
#include "gui/workstation/tray/tray_controller.h"
#include "platform/fake/fake_agent_platform.h"
#include "platform/fake/fake_instance_channel.h"
#include "tests/support/widget_support.h"

namespace ostrel {

// The lock-form tests' base: an agent on the fake platform whose lock is launched.
class LaunchedLockTest : public testing::Test {
protected:
    // The program folder with the SLF layout layouts/slf/test.slf (its text `layout`), the HTML
    // pages `htmlPages` (name and text) and a settings.ini with the master password "secret" that
    // uses test.slf.
    void InstallTestLayout(const std::string& layout,
                           const std::vector<std::pair<std::string, std::string>>& htmlPages = {}) {
        const std::string program = platform_.system.programFolder;
        platform_.files.AddDirectories(program + "layouts/html");
        platform_.files.SetFile(program + "layouts/slf/test.slf", layout);
        std::vector<std::string> pageNames;
        for (const auto& [name, text] : htmlPages) {
            platform_.files.SetFile(program + "layouts/html/" + name, text);
            pageNames.push_back(name);
        }
        platform_.files.SetFile(program + "settings.ini",
                                "[Security]\r\npasswordHash=" + HashPassword("secret") +
                                    "\r\n[General]\r\nLayoutMode=0\r\n"
                                    "LayoutFile=layouts/slf/test.slf\r\n");
        platform_.folders.folders = {{program + "layouts/slf/", {"test.slf"}},
                                     {program + "layouts/html/", pageNames}};
    }

    // Starts the agent with these arguments and launches its lock.
    void LaunchLock(const std::string& arguments) {
        environment_ = std::make_unique<AgentEnvironment>(platform_);
        environment_->CreateFolders();
        controller_ = std::make_unique<TrayController>(*environment_, channel_, arguments);
        controller_->Start();
        controller_->Launcher().Launch();
        form_ = controller_->Launcher().Form();
        ASSERT_NE(form_, nullptr);
    }

    void TearDown() override {
        controller_.reset();
        environment_.reset();
        ClearQuitRequest();
    }

    FakeInstanceChannel channel_;
    FakeAgentPlatform platform_;
    std::unique_ptr<AgentEnvironment> environment_;
    std::unique_ptr<TrayController> controller_;
    LockForm* form_ = nullptr;
};

}  // namespace ostrel
