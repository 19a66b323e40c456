// Installing the window system: guards nest and put back what they found, and in a test
// program platform() with nothing installed stops the test.
#include <gtest/gtest.h>

#include "common/winsys/console_platform.h"
#include "common/winsys/headless_platform.h"

namespace qm::test {
namespace {

TEST(PlatformInstall, GuardsNestAndPutBackWhatTheyFound) {
    ASSERT_EQ(installed_platform(), nullptr);
    ConsolePlatform console("quillmor");
    {
        const PlatformInstall outer(&console);
        EXPECT_EQ(&platform(), &console);
        {
            HeadlessPlatform headless;  // installs itself while it lives
            EXPECT_EQ(&platform(), &headless);
            {
                const PlatformInstall none(nullptr);
                EXPECT_EQ(installed_platform(), nullptr);
            }
            EXPECT_EQ(&platform(), &headless);
        }
        EXPECT_EQ(&platform(), &console);
    }
    EXPECT_EQ(installed_platform(), nullptr);
}

TEST(PlatformInstallDeathTest, NoBackEndStopsTheTestInsteadOfWritingToStandardError) {
    ASSERT_EQ(installed_platform(), nullptr);
    EXPECT_DEATH(stop_message(0, "Cannot open file", "FILE ERROR"),
                 "platform\\(\\) was called with no window system installed in "
                 "PlatformInstallDeathTest.NoBackEndStopsTheTestInsteadOfWritingToStandardError");
}

}  // namespace
}  // namespace qm::test
