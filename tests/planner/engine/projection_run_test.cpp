#include <gtest/gtest.h>

#include <cmath>

#include "common/base/cfmt.h"
#include "engine_fixture.h"
#include "plotdata/plot_reader.h"

namespace qm::test {
namespace {

using ProjectionRun = EngineTest;

TEST_F(ProjectionRun, ThirtyToEightyFourGivesRowsThirtyToEightyThreeAndAClosingRow) {
    add_account("Savings", ACC_INVESTMENT, 12500, 0);
    const auto rows = run_list();

    const std::vector<std::string> head = {"Initial Rates:", " Savings = 0.00%", " Tax = 15.00%", " Inflation = 4.00%",
                                           " Appreciation = 0.00%", dashes()};
    ASSERT_GE(rows.size(), head.size() + 1);
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 6), head);
    EXPECT_EQ(rows[6], "30.0       $12,500.00          $0.00          $0.00          $0.00          $0.00          "
                       "$0.00     $12,500.00");

    const auto ages = row_ages(rows);
    ASSERT_EQ(ages.size(), 55u);
    for (int k = 0; k < 55; ++k) EXPECT_EQ(ages[k], cfmt("%-6.1f", 30.0f + k));

    // A year without events: its row block and "Financial Events:" with nothing under it.
    EXPECT_EQ(year(rows, 31), (std::vector<std::string>{row(31, {"$12,500.00", "$0.00", "$0.00", "$0.00", "$0.00",
                                                                 "$0.00", "$12,500.00"}),
                                                         dashes(), "Financial Events:"}));
    // The closing row ends the list between two dash lines.
    ASSERT_EQ(rows.size(), 6u + 54 * 4 + 2);
    EXPECT_EQ(rows[rows.size() - 3], dashes());
    EXPECT_EQ(rows[rows.size() - 2].substr(0, 6), "84.0  ");
    EXPECT_EQ(rows.back(), dashes());
}

TEST_F(ProjectionRun, PlotFileHoldsOnePointPerAgeAndTheEndMarker) {
    planner.szFName = "retire.ret";
    add_account("Checking", ACC_INVESTMENT, 1000, 0);
    add_account("House", ACC_ASSET, 5000, 0);
    run_list();

    const auto lines = read_lines("plotinf.tmp");
    ASSERT_EQ(lines.size(), 8u + 55 * 3 + 2);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 8),
              (std::vector<std::string>{"1", "File: retire.ret", "Date: 11/18/1", "Time: 1:00:00 PM ", "55.00", "2",
                                        "Checking", "House"}));
    EXPECT_EQ(lines[8], "1000.00");
    EXPECT_EQ(lines[9], "5000.00");
    EXPECT_EQ(lines[10], "30.00 1000.00 0.00 0.00 5000.00 0.00 6000.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 "
                         "0.00 0.00 0.00 0.00");
    EXPECT_EQ(lines[8 + 54 * 3 + 2].substr(0, 6), "84.00 ");
    EXPECT_EQ(lines[lines.size() - 2], "Done");
    EXPECT_EQ(lines.back(), "899");

    PlotData pd;
    PlotSelection sel;
    ASSERT_EQ(read_datafile(pd, sel, ""), 1);
    EXPECT_EQ(pd.no_of_points, 55);
    EXPECT_EQ(pd.data[54][COL_AGE], 84);
}

TEST_F(ProjectionRun, EventBeforeTheStartAgeIsProjectedSilently) {
    ages(45, 85);
    add_account("Savings", ACC_INVESTMENT, 100000, 0);
    DATA& m = add_event(EVENT_MORTGAGE, "House", 35, 65);
    m.amount = 100000;
    m.down_payment = 20000;
    m.rate = 6;
    m.no_years = 30;
    const auto rows = run_list();

    // Visited from 35: the payments of 35 to 64 were all made.
    EXPECT_EQ(event_named("House").last_period, 30 * 12);
    const auto plot = read_lines("plotinf.tmp");
    ASSERT_GT(plot.size(), 5u);
    EXPECT_EQ(plot[4], "51.00");
    // Points exist from 45 on: 40 years and the closing point of 85.
    EXPECT_EQ(plot.size(), 7u + 41 * 2 + 2);

    // Nothing of the years before 45 is shown; the starting balances appear at 45 and the
    // equity built since 35 stays.
    ASSERT_GT(rows.size(), 6u);
    EXPECT_EQ(rows[4], " Appreciation = 0.00%");
    EXPECT_EQ(rows[5], dashes());
    EXPECT_EQ(rows[6].substr(0, 21), "45.0      $100,000.00");
    EXPECT_EQ(row_ages(rows).front(), "45.0  ");
    for (const auto& r : rows) EXPECT_EQ(r.find("down payment"), std::string::npos) << r;
    EXPECT_GT(run.equity, 20000);
}

TEST_F(ProjectionRun, StopsAfterTheYearTheDebtReachesHalfAMillion) {
    DATA& w = add_event(EVENT_WITHDRAWAL, "Spree", 70, 80);
    w.amount = 600000;
    const auto rows = run_list();

    const auto ages = row_ages(rows);
    ASSERT_FALSE(ages.empty());
    EXPECT_EQ(ages.back(), "71.0  ");
    EXPECT_EQ(ages[ages.size() - 2], "70.0  ");
    EXPECT_EQ(year(rows, 70), (std::vector<std::string>{
                                  row(70, {"$0.00", "$0.00", "$0.00", "$0.00", "$0.00", "$0.00", "$0.00"}),
                                  dashes(), "Financial Events:", "  Spree - Withdraw $600,000.00",
                                  "      Savings depleted -- $600,000.00 withdrawn from Investment Savings."}));
    EXPECT_EQ(rows[rows.size() - 2],
              row(71, {"$-600,000.00", "$0.00", "$0.00", "$0.00", "$0.00", "$0.00", "$-600,000.00"}));
    EXPECT_EQ(rows.back(), dashes());

    const auto plot = read_lines("plotinf.tmp");
    ASSERT_GE(plot.size(), 3u);
    EXPECT_EQ(plot[plot.size() - 3].substr(0, 6), "71.00 ");
    EXPECT_EQ(plot[plot.size() - 2], "Done");
}

TEST_F(ProjectionRun, SmallBalancesShowAndStayAsZero) {
    ages(30, 32);
    add_account("Cash", ACC_INVESTMENT, 0.4f, 0);
    add_account("Roth", ACC_TAX_FREE, -0.7f, 0);
    add_account("IRA", ACC_RETIREMENT, 1, 0);
    const auto rows = run_list();
    EXPECT_EQ(rows[8], row(30, {"$0.00", "$0.00", "$1.00", "$0.00", "$0.00", "$0.00", "$1.00"}));
    EXPECT_EQ(run.i_savings, 0);
    EXPECT_EQ(run.tf_savings, 0);
    EXPECT_EQ(run.retirement, 1);
}

TEST_F(ProjectionRun, ListIsLeftAtTheTopOrAtTheEnd) {
    ages(30, 33);
    auto rows = run_list();
    EXPECT_EQ(fake.selection(dlg, 101), static_cast<int>(rows.size()) - 1);
    EXPECT_EQ(fake.top_index(dlg, 101), static_cast<int>(rows.size()) - 1);

    fake.ListResetContent(dlg, 101);
    planner.updown = 1;
    run_list();
    EXPECT_EQ(fake.selection(dlg, 101), 0);
}

TEST_F(ProjectionRun, RandomRunReportsStatisticsOfTheDrawnRatesOnly) {
    ages(30, 35);
    add_account("Fixed", ACC_INVESTMENT, 1000, 5);
    planner.t_do_random = 1;
    auto rows = run_list();
    EXPECT_EQ(rows.back(), "Rate Statistics:");
    EXPECT_EQ(year(rows, 30)[3], "  Random interest rates in effect.");

    fake.ListResetContent(dlg, 101);
    account_info& drawn = account(add_account("Drawn", ACC_INVESTMENT, 1000, 5));
    drawn.random_min = 4;
    drawn.random_max = 4;
    rows = run_list();
    EXPECT_EQ(rows.back(), "Average Investment Rate = 4.00   Number = 5   Min = 4.00   Max = 4.00  ");
    EXPECT_TRUE(contains(year(rows, 31), "      Drawn rate=4.00%"));
}

TEST_F(ProjectionRun, DialogWithoutTheListGetsOnlyThePlotFile) {
    ages(30, 40);
    add_account("Savings", ACC_INVESTMENT, 1000, 5);
    const HWND bare = fake.make_dialog({});
    EXPECT_EQ(do_vazaru(bare, 0), 1);
    EXPECT_TRUE(fake.rows(bare, 101).empty());
    const auto plot = read_lines("plotinf.tmp");
    ASSERT_FALSE(plot.empty());
    EXPECT_EQ(plot.back(), "899");
}

TEST_F(ProjectionRun, ScheduleFileHasBoldMarkersAndTheHeaderPlace) {
    ages(30, 32);
    add_account("Savings", ACC_INVESTMENT, 1000, 0);
    add_event(EVENT_DEPOSIT, "Early", 29, 29).amount = 5;
    set_run_output_setup([](HWND, int16_t mode) {
        std::FILE* f = std::fopen("schedule.sch", "w");
        if (f) std::fprintf(f, "Description of mode %d\n", mode);
        return f;
    });
    ASSERT_EQ(do_vazaru(dlg, 1), 1);
    EXPECT_TRUE(fake.rows(dlg, 101).empty());

    const std::string r30 = row(30, {"$1,000.00", "$0.00", "$0.00", "$0.00", "$0.00", "$0.00", "$1,000.00"});
    const std::string r31 = row(31, {"$1,000.00", "$0.00", "$0.00", "$0.00", "$0.00", "$0.00", "$1,000.00"});
    const std::string r32 = row(32, {"$1,000.00", "$0.00", "$0.00", "$0.00", "$0.00", "$0.00", "$1,000.00"});
    // The year of 29 is silent but keeps its markers.
    const std::vector<std::string> expected = {
        "Description of mode 1", "Initial Rates:", " Savings = 0.00%", " Tax = 15.00%", " Inflation = 4.00%",
        " Appreciation = 0.00%", "", "", "??",
        "?BO", "?Bo", "?BO", "?Bo",
        "?BO", dashes(), "?Bo", "?BO", r30, "?Bo", dashes(), "Financial Events:",
        "?BO", dashes(), "?Bo", "?BO", r31, "?Bo", dashes(), "Financial Events:",
        dashes(), "?BO", r32, "?Bo", "?BO", dashes(), "?Bo"};
    EXPECT_EQ(read_lines("schedule.sch"), expected);
}

TEST_F(ProjectionRun, CancelledOutputSetUpEndsTheRunBeforeAnything) {
    set_run_output_setup([](HWND, int16_t) { return static_cast<std::FILE*>(nullptr); });
    EXPECT_EQ(do_vazaru(dlg, 2), 0);
    EXPECT_FALSE(std::filesystem::exists("plotinf.tmp"));
    set_run_output_setup(nullptr);
    EXPECT_EQ(do_vazaru(dlg, 1), 0);
    EXPECT_TRUE(fake.messages.empty());
}

TEST_F(ProjectionRun, PlotFileThatCannotBeCreatedIsReported) {
    std::filesystem::create_directory("plotinf.tmp");
    EXPECT_EQ(do_vazaru(dlg, 0), 0);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].text, "Cannot open plot file");
    EXPECT_EQ(fake.messages[0].caption, "FILE ERROR");
    EXPECT_EQ(fake.messages[0].style, MB_OK | MB_ICONHAND);
    EXPECT_TRUE(fake.rows(dlg, 101).empty());
}

}  // namespace
}  // namespace qm::test
