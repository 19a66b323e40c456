/*
 * Saves the schedule of a small scenario while one chosen step of a file write is made to fail,
 * then checks what is left on disk and what the user is told. The fixture lays down an old
 * schedule and old plot data; each case installs its fault, runs the save into a new
 * ScheduleFileSink and compares both files, the sink's result and the messages. The directory
 * carries over from case to case, and a last run without a fault must succeed in it.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "common/base/atomic_file.h"
#include "common/winsys/headless_platform.h"
#include "planner/engine/utils.h"
#include "planner/model/state.h"
#include "planner/results/schedule_file.h"
#include "schedule_test_scenario.h"
#include "support/run_program.h"
#include "support/temp_working_dir.h"
#include "planner/services/open_plan.h"
#include "planner/services/window_run.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;

// A saving run of the small scenario, with every block, into plan.sch, where a schedule
// and a plot data file of an earlier run are kept.
class ScheduleFileWrites : public CleanState {
protected:
    TempWorkingDir dir;
    HeadlessPlatform ws;

    void SetUp() override {
        write_small_scenario("plan.ret");
        planner.do_detailed = 1;
        planner.show_accounts = 1;
        std::ofstream("plan.sch") << "the schedule of last week\n";
        std::ofstream("plotinf.tmp") << "the plot data of last week\n";
    }
    // Gives 1 only when both files were replaced. A failed rename of the plot data file gives 0
    // although sink.written() is already true.
    int16_t save_run(ScheduleFileSink& sink) {
        return do_vazaru(0, sink);
    }
};

TEST_F(ScheduleFileWrites, AFailingWriteOfEitherFileKeepsItsOldFileAndLeavesNoTemporary) {
    struct Case {
        const char* file;
        WriteStep step;
        int nth;
        int error;
        bool schedule_new;  // only the last step of all, the plot data file's rename, comes after the schedule's
    };
    // The row that expects a new schedule has to stay last: the loop restores plotinf.tmp but not
    // plan.sch, so a row after it would find the new schedule where it expects the old one.
    const Case cases[] = {
        {"plan.sch", WriteStep::write, 1, ENOSPC, false},    {"plan.sch", WriteStep::write, 2, EIO, false},
        {"plan.sch", WriteStep::fsync, 1, EIO, false},       {"plan.sch", WriteStep::close, 1, EDQUOT, false},
        {"plan.sch", WriteStep::rename, 1, EACCES, false},   {"plotinf.tmp", WriteStep::write, 1, ENOSPC, false},
        {"plotinf.tmp", WriteStep::close, 1, EDQUOT, false}, {"plotinf.tmp", WriteStep::rename, 1, EROFS, true},
    };
    const std::set<std::string> kept{"plan.ret", "plan.sch", "plotinf.tmp"};
    for (const Case& c : cases) {
        const std::string at =
            std::string(c.file) + " step " + std::to_string(static_cast<int>(c.step)) + " #" + std::to_string(c.nth);
        // Returning 0 lets a step go on, an errno value makes it fail with that error. Path, step
        // and count must all match, so the other file's writes go through untouched.
        const WriteFaultInstall fault([c](const std::string& path, WriteStep step, int nth) {
            return path == c.file && step == c.step && nth == c.nth ? c.error : 0;
        });
        ws.messages.clear();
        std::ofstream("plotinf.tmp") << "the plot data of last week\n";
        ScheduleFileSink sink("plan.sch");
        EXPECT_EQ(save_run(sink), 0) << at << ": nothing of the run shows";
        const bool schedule_failed = c.file == std::string("plan.sch");
        EXPECT_EQ(sink.written(), c.schedule_new) << at;
        if (schedule_failed) {
            EXPECT_EQ(sink.error(), c.error) << at;
            EXPECT_TRUE(ws.messages.empty()) << at << ": the caller says why";
        } else {
            // A schedule failure only sets the sink's error; a plot data failure is told by the
            // run itself, in exactly one message.
            ASSERT_EQ(ws.messages.size(), 1u) << at;
            EXPECT_EQ(ws.messages[0].text, std::string("Cannot write plot file: ") + std::strerror(c.error));
            EXPECT_EQ(ws.messages[0].caption, "FILE ERROR");
        }
        EXPECT_EQ(read_file("plotinf.tmp"), "the plot data of last week\n") << at;
        // Both files are complete before either takes its name: a failed plot data file keeps the old schedule.
        const std::string schedule = read_file("plan.sch");
        EXPECT_EQ(schedule == "the schedule of last week\n", !c.schedule_new) << at;
        EXPECT_EQ(schedule.find("Summary:") != std::string::npos, c.schedule_new) << at;
        EXPECT_EQ(names_in("."), kept) << at << ": no temporary left";
    }

    ScheduleFileSink sink("plan.sch");
    ASSERT_EQ(save_run(sink), 1);
    EXPECT_TRUE(sink.written());
    EXPECT_EQ(sink.error(), 0);
    EXPECT_GT(fs::file_size("plan.sch"), 8192u) << "the faults above met a schedule of more than one write";
    EXPECT_EQ(names_in("."), kept);
}

}  // namespace
}  // namespace qm::test
