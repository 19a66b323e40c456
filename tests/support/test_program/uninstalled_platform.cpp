// Linked into every test program in place of the console back end that the programs
// fall back on: a test that calls platform() with no back end installed stops here
// instead of printing its messages to standard error.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/winsys/platform.h"

namespace qm {

Platform& uninstalled_platform() {
    std::string where;
    if (const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info())
        where = std::string(" in ") + test->test_suite_name() + "." + test->name();
    std::fprintf(stderr,
                 "platform() was called with no window system installed%s: make a HeadlessPlatform (or "
                 "install a back end with a PlatformInstall) before the code under test runs\n",
                 where.c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace qm
