// The golden case of tests/golden (accounts of all five types and one event of every
// kind) run into the schedule window's list, detailed and with the account summary. The
// list shows what the saved schedule holds after the scenario description, without the
// marks of the print file, and the run writes the same plot data file: with the fixture's
// clock even its date and time lines match.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "planner/model/scenario_files.h"
#include "support/run_program.h"
#include "planner/services/open_plan.h"

namespace qm::test {
namespace {

std::string golden_file(const std::string& name) {
    const char* src = std::getenv("QM_SOURCE_DIR");
    return std::string(src ? src : ".") + "/tests/golden/" + name;
}

// The run's lines of a saved schedule as the list shows them: bold marks dropped, and
// each header request with the two empty lines written before it.
std::vector<std::string> listed_lines(const std::string& saved) {
    const std::string schedule_head = std::string(BOLD_ON) + "\n\n\nSchedule\n\n" + BOLD_OFF + "\n";
    const std::size_t at = saved.find(schedule_head);
    if (at == std::string::npos) {
        ADD_FAILURE() << "the saved schedule has no schedule head";
        return {};
    }
    std::vector<std::string> lines;
    std::size_t from = at + schedule_head.size();
    while (from < saved.size()) {
        const std::size_t end = saved.find('\n', from);
        const std::string line = saved.substr(from, end - from);
        from = end == std::string::npos ? saved.size() : end + 1;
        if (line == BOLD_ON || line == BOLD_OFF) continue;
        if (line == HEADER_PLACE) {
            const bool two_empty = lines.size() >= 2 && lines.back().empty() && lines[lines.size() - 2].empty();
            EXPECT_TRUE(two_empty) << "a header request without its two empty lines";
            if (two_empty) lines.resize(lines.size() - 2);
            continue;
        }
        lines.push_back(line);
    }
    return lines;
}

TEST_F(EngineTest, GoldenCaseListsTheSavedScheduleAndWritesItsPlotData) {
    std::filesystem::copy_file(golden_file("golden.ret"), "golden.ret");
    planner.szFName = "golden.ret";
    ASSERT_EQ(get_vazaru(), 1);
    planner.do_detailed = 1;
    planner.show_accounts = 1;

    const std::vector<std::string> expected = listed_lines(read_file(golden_file("golden.detailed-accounts.sch")));
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(run_list(), expected);
    EXPECT_EQ(read_file("plotinf.tmp"), read_file(golden_file("golden.detailed-accounts.plot")));
}

}  // namespace
}  // namespace qm::test
