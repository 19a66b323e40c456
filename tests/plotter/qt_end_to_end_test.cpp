/*
 * Runs the two built programs in turn in a temporary directory, where the plotinf.tmp left by the
 * first is the input of the second, and checks the exported picture.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "plotter/plot_tables.h"
#include "qt_image_colours.h"
#include "support/run_program.h"
#include "support/temp_working_dir.h"

namespace qm::test {
namespace {

// The planner runs a scenario on the command line; the plotter draws the plot data it wrote.
TEST(EndToEnd, PlannerRunThenPlotterPicture) {
    const char* source = std::getenv("QM_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "QM_SOURCE_DIR names the source tree";
    // The path starts at the source tree, because the working directory is now a temporary one.
    const std::string scenario = std::string(source) + "/examples/retirement.ret";
    TempWorkingDir dir;

    const ProgramResult run = run_program(built_program("quillmor"), {"--schedule", scenario, "--output", "plan.sch"});
    ASSERT_EQ(run.exit_status, 0) << run.err;
    ASSERT_TRUE(std::filesystem::is_regular_file("plotinf.tmp"));

    const ProgramResult drawn = run_program(built_program("quillgrf"), {"--export", "graph.png", "plotinf.tmp"});
    ASSERT_EQ(drawn.exit_status, 0) << drawn.err;
    const QImage picture("graph.png");
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(600, 450));
    // A picture of the right size could still be blank; a series colour shows that data was drawn.
    EXPECT_TRUE(has_colour(picture, lpColor[1]));  // series 0
}

}  // namespace
}  // namespace qm::test
