// The README's `make run` builds the two programs only, so that the window opens without
// waiting for every test and benchmark; what it would do is read with make's dry run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace qm::test {
namespace {

TEST(MakeRun, BuildsOnlyTheTwoProgramsBeforeTheWindowOpens) {
    const char* src = std::getenv("QM_SOURCE_DIR");
    ASSERT_NE(src, nullptr) << "QM_SOURCE_DIR is set by CTest";
    const ProgramResult r = run_program("/usr/bin/env", {"make", "-n", "-C", src, "run"});
    ASSERT_EQ(r.exit_status, 0) << r.err;
    std::vector<std::string> builds;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("cmake --build", 0) == 0) builds.push_back(line);
    ASSERT_EQ(builds.size(), 1u) << r.out;
    const std::string& build = builds[0];
    EXPECT_NE(build.find("--target quillmor quillgrf"), std::string::npos) << build;
    EXPECT_NE(r.out.find("../bin/quillmor"), std::string::npos) << "and then starts the planner";
}

}  // namespace
}  // namespace qm::test
