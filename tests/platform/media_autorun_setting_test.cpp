#include "platform/linux/media_autorun_setting.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TEST(MediaAutorun, AutoOpenAndTheAutoRunMaskRoundTrip) {
    // The lock's 255 switches auto-open off; what was found comes back as it was.
    EXPECT_FALSE(AutomountOpenFromGlobalAutoRun(255));
    EXPECT_TRUE(AutomountOpenFromGlobalAutoRun(GlobalAutoRunFromAutomountOpen(true)));
    EXPECT_FALSE(AutomountOpenFromGlobalAutoRun(GlobalAutoRunFromAutomountOpen(false)));
    EXPECT_EQ(GlobalAutoRunFromAutomountOpen(false), 149);  // the Windows default
    EXPECT_TRUE(AutomountOpenFromGlobalAutoRun(0));
}

}  // namespace
}  // namespace ostrel
