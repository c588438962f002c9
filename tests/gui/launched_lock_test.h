#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gui/workstation/agent_environment.h"
#include "gui/workstation/tray/tray_controller.h"
#include "platform/fake/fake_agent_platform.h"
#include "platform/fake/fake_instance_channel.h"
#include "tests/support/widget_support.h"

namespace ostrel {

// The lock-form tests' base: an agent on the fake platform whose lock is launched.
class LaunchedLockTest : public testing::Test {
protected:
    // Starts the agent with these arguments and launches its lock.
    void LaunchLock(const std::string& arguments) {
        environment_ = std::make_unique<AgentEnvironment>(platform_);
        environment_->CreateFolders();
        controller_ = std::make_unique<TrayController>(*environment_, channel_, arguments);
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
