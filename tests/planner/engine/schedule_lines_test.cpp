#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "planner/engine/schedule_lines.h"

namespace qm::test {
namespace {

using ScheduleLines = EngineTest;

TEST_F(ScheduleLines, ListRowsGetTheirPositionsAndHeaderRequestsAreDropped) {
    for (int k = 0; k < 5; ++k) send_item(0, nullptr, dlg, 101, "row");
    EXPECT_EQ(send_item(0, nullptr, dlg, 101, "??"), 0);
    EXPECT_EQ(send_item(0, nullptr, dlg, 101, "sixth"), 5);
    EXPECT_EQ(fake.rows(dlg, 101).size(), 6u);
    send_mo_item(dlg, 101, "??");
    EXPECT_EQ(fake.rows(dlg, 101).back(), "??");
}

TEST_F(ScheduleLines, FileGetsTwoEmptyLinesBeforeTheHeaderPlace) {
    std::FILE* f = std::fopen("out.sch", "w");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(send_item(1, f, dlg, 101, "first"), 0);
    send_item(2, f, dlg, 101, "??");
    std::fclose(f);
    EXPECT_EQ(read_lines("out.sch"), (std::vector<std::string>{"first", "", "", "??"}));
    EXPECT_TRUE(fake.rows(dlg, 101).empty());
}

TEST_F(ScheduleLines, OnlyYearsBelowTheStartAgeOfAProjectingRunAreSilent) {
    run.age = 0;
    run.age_start = 30;
    send_item(0, nullptr, dlg, 101, "description before any run");
    run.projecting = true;
    run.age = 29;
    send_item(0, nullptr, dlg, 101, "silent year");
    run.age = 30;
    send_item(0, nullptr, dlg, 101, "start year");
    EXPECT_EQ(fake.rows(dlg, 101), (std::vector<std::string>{"description before any run", "start year"}));
}

}  // namespace
}  // namespace qm::test
