/*
 * Runs the built planner as a separate process in a scratch directory and judges it by its exit
 * status and the files it leaves there. Each starting test lays out its input files first, since
 * the program reads them at start-up, then looks at the run in plotinf.tmp and the remembered
 * scenario in finance.dat. One further test starts nothing and holds the man page to the variable
 * name that start_window() relies on.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "planner/shell/finance.h"
#include "support/run_program.h"
#include "support/temp_working_dir.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;

// Second line of finance.dat, compared byte for byte after a run, so the spacing and the absent
// final newline matter.
const char* const DEFAULT_BOUNDS = "  0.00  10.00 -10.00  20.00   0.00  10.00 -10.00  10.00";

// The built planner's window, offscreen, closed right after the start-up by
// QUILLMOR_QUIT_AFTER_START.
ProgramResult start_window(const std::vector<std::string>& args = {}) {
    return run_program(built_program("quillmor"), args, {"QT_QPA_PLATFORM=offscreen", "QUILLMOR_QUIT_AFTER_START=1"});
}

TEST(PlannerWindow, OpensTheLastScenarioRunsItAndRecordsItOnTheWayOut) {
    TempWorkingDir dir;
    const char* src = std::getenv("QM_SOURCE_DIR");
    ASSERT_NE(src, nullptr) << "QM_SOURCE_DIR is set by CTest";
    fs::copy_file(fs::path(src) / "examples/retirement.ret", "plan.ret");
    std::ofstream("finance.dat") << "plan.ret\n" << DEFAULT_BOUNDS;
    // Leftover text that the start must replace: the prefix check on plotinf.tmp would fail if it
    // survived.
    std::ofstream("plotinf.tmp") << "stale\n";

    const ProgramResult r = start_window();
    ASSERT_EQ(r.exit_status, 0) << r.err;
    const std::string plot = read_file("plotinf.tmp");
    // rfind() from position 0 can match only at the very start, so this is a prefix test.
    EXPECT_EQ(plot.rfind("1\nFile: plan.ret", 0), 0u) << plot.substr(0, 80);
    EXPECT_NE(plot.find("\nDone\n"), std::string::npos) << "a whole run";
    // Numbers keep their decimal point whatever locale Qt picked up.
    EXPECT_EQ(plot.find(','), std::string::npos);
    EXPECT_EQ(read_file("finance.dat"), std::string("plan.ret\n") + DEFAULT_BOUNDS);
}

TEST(PlannerWindow, AFirstStartMakesNoRun) {
    TempWorkingDir dir;
    const ProgramResult r = start_window();
    ASSERT_EQ(r.exit_status, 0) << r.err;
    EXPECT_FALSE(fs::exists("plotinf.tmp"));
    // With no scenario opened the file is still written, its first line empty.
    EXPECT_EQ(read_file("finance.dat"), std::string("\n") + DEFAULT_BOUNDS);
}

TEST(PlannerWindow, OpensTheScenarioNamedOnItsCommandLineRunsItAndRecordsIt) {
    TempWorkingDir dir;
    const char* src = std::getenv("QM_SOURCE_DIR");
    ASSERT_NE(src, nullptr) << "QM_SOURCE_DIR is set by CTest";
    fs::copy_file(fs::path(src) / "examples/retirement.ret", "plan.ret");
    fs::create_directory("other");
    fs::copy_file(fs::path(src) / "examples/retirement.ret", "other/mine.ret");
    // The recorded scenario exists too, so the checks below show that the one on the command line
    // wins.
    std::ofstream("finance.dat") << "plan.ret\n" << DEFAULT_BOUNDS;

    // As a file manager starts it: the path of the file given.
    const std::string path = (dir.path() / "other/mine.ret").string();
    const ProgramResult r = start_window({path});
    ASSERT_EQ(r.exit_status, 0) << r.err;
    const std::string plot = read_file("plotinf.tmp");
    EXPECT_EQ(plot.rfind("1\nFile: " + path, 0), 0u) << plot.substr(0, 80);
    EXPECT_NE(plot.find("\nDone\n"), std::string::npos) << "a whole run";
    EXPECT_EQ(read_file("finance.dat"), path + "\n" + DEFAULT_BOUNDS) << "the next start opens it again";
}

// The man page names the variable the window reads: one name, the one tests use above.
TEST(PlannerWindow, TheManPageNamesTheVariableThatEndsTheWindowAfterItsStart) {
    const char* src = std::getenv("QM_SOURCE_DIR");
    ASSERT_NE(src, nullptr) << "QM_SOURCE_DIR is set by CTest";
    const std::string page = read_file((fs::path(src) / "docs/man/quillmor.1").string());
    EXPECT_NE(page.find(std::string(".B ") + QUIT_AFTER_START + "\n"), std::string::npos);
    // start_window() spells the variable out, so renaming the constant alone fails here.
    EXPECT_EQ(std::string(QUIT_AFTER_START), "QUILLMOR_QUIT_AFTER_START");
    EXPECT_EQ(page.find("QUILLMOOR_QUIT"), std::string::npos);
}

}  // namespace
}  // namespace qm::test
