/*
 * Runs whole projections on the shared scenario and checks what comes out: the schedule rows in
 * the dialog's list or a file, the plot file plotinf.tmp, the messages and the numbers left in
 * run. A test fills the scenario with accounts and events, starts the run through run_list,
 * do_vazaru or run_open_plan, then reads the results back. A run writes to both scenario and run,
 * so tests that compare two runs reset what the first one changed. Several tests swap the receiver
 * of the output, to show that the results do not depend on who reads them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/base/cfmt.h"
#include "common/base/rand15.h"
#include "engine_fixture.h"
#include "planner/engine/text_helpers.h"
#include "planner/model/records_io.h"
#include "plotdata/plot_reader.h"
#include "planner/services/open_plan.h"
#include "planner/services/window_run.h"
#include "support/open_plan_run.h"

namespace qm::test {
namespace {

using ProjectionRun = EngineTest;

// A sink nobody reads that counts the lines it would be given.
class UnreadSink : public LineSink {
public:
    // Answering false is what should keep the run from making text; line() still counts, so one
    // needless call shows up as a count above zero.
    bool reads() const override { return false; }
    int16_t line(const std::string&) override { return static_cast<int16_t>(++lines); }
    int lines = 0;
};

// What a run leaves behind: the plot data file, the scenario's records and the run's
// own numbers.
struct RunResult {
    std::string plot;
    std::vector<uint8_t> records;
    std::vector<float> numbers;

    // Takes a snapshot of the globals and of the plot file in the working directory, so call it
    // before the next run overwrites them. A plot file that is not there gives an empty plot, not
    // an error.
    static RunResult now() {
        RunResult r;
        std::ifstream in("plotinf.tmp", std::ios::binary);
        r.plot.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // Joins the record bytes of the starting values, the events and the accounts into one
        // vector, so a single comparison covers them all.
        auto add = [&r](const std::vector<uint8_t>& b) { r.records.insert(r.records.end(), b.begin(), b.end()); };
        add(record_bytes(scenario.initial_values));
        for (const DATA& d : scenario.data) add(record_bytes(d));
        add(record_bytes(scenario.AccountData));
        // The integer counters at the end are turned into floats so that one vector can hold every
        // number.
        r.numbers = {run.age,
                     run.age_now,
                     run.age_start,
                     run.i_savings,
                     run.tf_savings,
                     run.retirement,
                     run.equity,
                     run.assets,
                     run.t_lib,
                     run.l_net,
                     run.nextr,
                     run.tax_rate,
                     run.trani,
                     run.rimin,
                     run.rimax,
                     static_cast<float>(run.rcounti),
                     static_cast<float>(run.countr),
                     static_cast<float>(run.nexttime)};
        return r;
    }
};

// A run followed only through the sink's calls, told as the schedule would show them.
class Follower : public RunObserver {
public:
    // Written in the list's own formats, so these strings can be compared directly with text cut
    // out of the schedule rows.
    std::vector<std::string> told;
    void net_worth(float age, float net) override { told.push_back(cfmt("%-6.1f", age) + " " + money13(net)); }
    void overdraft(float age, float amount) override {
        told.push_back(cfmt("%-6.1f", age) + " Savings depleted -- " + money11(amount));
    }
    void debt_stop(float age) override { told.push_back(cfmt("%-6.1f", age) + " stop"); }
};

// Runs the same plan twice: once into the list, whose rows are cut down to age and net worth, and
// once with a Follower that only receives calls. Savings of 100,000 less the withdrawal of 600,000
// leave minus 500,000 at 70, which is enough to stop the run.
TEST_F(ProjectionRun, AnObserverIsToldTheRowsOverdraftsAndStopTheScheduleShowsAndNoFileIsWritten) {
    add_account("Savings", ACC_INVESTMENT, 100000, 0);
    add_event(EVENT_WITHDRAWAL, "Spree", 70, 80).amount = 600000;
    const auto rows = run_list();
    const RunResult listed = RunResult::now();
    std::vector<std::string> shown;
    const std::string depleted = "      Savings depleted -- ";
    std::string age;
    // Starts at 1 and ends one short of the last row because the row before and the row after are
    // both read.
    for (std::size_t k = 1; k + 1 < rows.size(); ++k) {
        const std::string& r = rows[k];
        // An overdraft line carries no age of its own, so it takes that of the last year row seen.
        // The amount ends at the first space after it, which leaves "$600,000.00" style text
        // without the words that follow.
        if (r.compare(0, depleted.size(), depleted) == 0)
            shown.push_back(age + " Savings depleted -- " +
                            r.substr(depleted.size(), r.find(' ', depleted.size()) - depleted.size()));
        // A year row stands between two dash lines and is 111 characters long: 6 for the age and
        // seven columns of 15. Anything else is passed over.
        if (rows[k - 1] != dashes() || rows[k + 1] != dashes() || r.size() != 6 + 7 * 15) continue;
        age = r.substr(0, 6);
        // The net worth is the seventh column, which starts at character 6 + 6 * 15 = 96; its
        // leading blanks are dropped below.
        std::string net = r.substr(6 + 6 * 15);
        shown.push_back(age + " " + net.substr(net.find_first_not_of(' ')));
    }
    ASSERT_EQ(shown.size(), 70u - 30 + 1 + 1 + 1);  // rows 30 to 70, the overdraft at 70, the closing row
    // The schedule has no line of its own for the stop, so it is added by hand. It belongs before
    // the closing row, because the observer hears of the stop at 70 before the net worth at 71.
    shown.insert(shown.end() - 1, "70.0   stop");

    // The listed run has left a plot file; it must go, or the check below could not tell whether
    // the second run wrote one.
    std::remove("plotinf.tmp");
    run = RunState{};
    Follower follower;
    // Holds no age to give. That does no harm here, as the current age of 30 is usable and the run
    // does not ask.
    GivenStartAge none(std::nullopt);
    ASSERT_EQ(run_open_plan(dlg, follower, none), 1);
    EXPECT_EQ(follower.told, shown);
    EXPECT_FALSE(std::ifstream("plotinf.tmp").good()) << "nobody plots this run";
    EXPECT_EQ(RunResult::now().numbers, listed.numbers);
}

// Ages 30 to 84 make 55 rows. The 54 years up to 83 take four lines each: the row, a dash line,
// "Financial Events:" and the dash line before the next row. With six heading lines and the
// closing row and its dash line that is 6 + 216 + 2 = 224.
TEST_F(ProjectionRun, ThirtyToEightyFourGivesRowsThirtyToEightyThreeAndAClosingRow) {
    add_account("Savings", ACC_INVESTMENT, 12500, 0);
    const auto rows = run_list();

    const std::vector<std::string> head = {"Initial Rates:",     " Savings = 0.00%",      " Tax = 15.00%",
                                           " Inflation = 4.00%", " Appreciation = 0.00%", dashes()};
    ASSERT_GE(rows.size(), head.size() + 1);
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 6), head);
    EXPECT_EQ(rows[6],
              "30.0       $12,500.00          $0.00          $0.00          $0.00          $0.00          "
              "$0.00     $12,500.00");

    const auto ages = row_ages(rows);
    ASSERT_EQ(ages.size(), 55u);
    for (int k = 0; k < 55; ++k) EXPECT_EQ(ages[k], cfmt("%-6.1f", 30.0f + k));

    // A year without events: its row block and "Financial Events:" with nothing under it.
    EXPECT_EQ(year(rows, 31), (std::vector<std::string>{
                                  row(31, {"$12,500.00", "$0.00", "$0.00", "$0.00", "$0.00", "$0.00", "$12,500.00"}),
                                  dashes(), "Financial Events:"}));
    // The closing row ends the list between two dash lines.
    ASSERT_EQ(rows.size(), 6u + 54 * 4 + 2);
    EXPECT_EQ(rows[rows.size() - 3], dashes());
    EXPECT_EQ(rows[rows.size() - 2].substr(0, 6), "84.0  ");
    EXPECT_EQ(rows.back(), dashes());
}

// The file starts with eight lines when there are two accounts: six fixed ones and a name for each
// account. Every age then takes three lines, one balance per account and one line of totals, and
// two lines end the file: 8 + 165 + 2 = 175.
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
    EXPECT_EQ(lines[10],
              "30.00 1000.00 0.00 0.00 5000.00 0.00 6000.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 "
              "0.00 0.00 0.00 0.00");
    // Points count from 0, so the closing one is number 54, and its totals line comes after its
    // two balance lines.
    EXPECT_EQ(lines[8 + 54 * 3 + 2].substr(0, 6), "84.00 ");
    EXPECT_EQ(lines[lines.size() - 2], "Done");
    EXPECT_EQ(lines.back(), "899");

    // Reading the file back through the plot reader shows that writer and reader agree on the
    // layout, not just on single lines.
    PlotData pd;
    PlotSelection sel;
    ASSERT_EQ(read_datafile(pd, sel, ""), 1);
    EXPECT_EQ(pd.no_of_points, 55);
    EXPECT_EQ(pd.data[54][COL_AGE], 84);
}

// The mortgage starts ten years before the current age, so the run has to begin at 35 to build up
// the debt and the equity, yet show nothing until 45.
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
    // The count in the heading covers the silent years too: 35 to 85 is 51 ages, although only the
    // 41 from 45 on are written. With one account the heading is seven lines and a point two.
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
    // More than the 20,000 down payment, so principal repaid along the way has been added to it.
    EXPECT_GT(run.equity, 20000);
}

// No account is set up, so the whole withdrawal becomes debt. The row of 70 still shows zeros,
// because a row is made before the events of its year; the debt first appears in the row of 71,
// which closes the run long before the end age.
TEST_F(ProjectionRun, StopsAfterTheYearTheDebtReachesHalfAMillion) {
    DATA& w = add_event(EVENT_WITHDRAWAL, "Spree", 70, 80);
    w.amount = 600000;
    const auto rows = run_list();

    const auto ages = row_ages(rows);
    ASSERT_FALSE(ages.empty());
    EXPECT_EQ(ages.back(), "71.0  ");
    EXPECT_EQ(ages[ages.size() - 2], "70.0  ");
    EXPECT_EQ(year(rows, 70),
              (std::vector<std::string>{row(70, {"$0.00", "$0.00", "$0.00", "$0.00", "$0.00", "$0.00", "$0.00"}),
                                        dashes(), "Financial Events:", "  Spree - Withdraw $600,000.00",
                                        "      Savings depleted -- $600,000.00 withdrawn from Investment Savings."}));
    EXPECT_EQ(rows[rows.size() - 2],
              row(71, {"$-600,000.00", "$0.00", "$0.00", "$0.00", "$0.00", "$0.00", "$-600,000.00"}));
    EXPECT_EQ(rows.back(), dashes());

    const auto plot = read_lines("plotinf.tmp");
    ASSERT_GE(plot.size(), 3u);
    // The two lines that end the file follow the last point, so its totals line is third from the
    // end.
    EXPECT_EQ(plot[plot.size() - 3].substr(0, 6), "71.00 ");
    EXPECT_EQ(plot[plot.size() - 2], "Done");
}

// Balances of 0.4 and -0.7 are not just shown as $0.00 but set to zero in the run as well, while a
// balance of exactly 1 is kept.
TEST_F(ProjectionRun, SmallBalancesShowAndStayAsZero) {
    ages(30, 32);
    add_account("Cash", ACC_INVESTMENT, 0.4f, 0);
    add_account("Roth", ACC_TAX_FREE, -0.7f, 0);
    add_account("IRA", ACC_RETIREMENT, 1, 0);
    const auto rows = run_list();
    // Three accounts make the heading two lines longer than one account does, so the row of 30 is
    // at 8 instead of 6.
    EXPECT_EQ(rows[8], row(30, {"$0.00", "$0.00", "$1.00", "$0.00", "$0.00", "$0.00", "$1.00"}));
    EXPECT_EQ(run.i_savings, 0);
    EXPECT_EQ(run.tf_savings, 0);
    EXPECT_EQ(run.retirement, 1);
}

// Without updown the last row is both selected and scrolled to; with updown set to 1 the selection
// goes to row 0.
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

// An account without a random range keeps its fixed rate and adds nothing to the statistics, so
// the first run ends with the bare heading.
TEST_F(ProjectionRun, RandomRunReportsStatisticsOfTheDrawnRatesOnly) {
    ages(30, 35);
    add_account("Fixed", ACC_INVESTMENT, 1000, 5);
    auto rows = run_list(RateSource::random);
    EXPECT_EQ(rows.back(), "Rate Statistics:");
    EXPECT_EQ(year(rows, 30)[3], "  Random interest rates in effect.");

    fake.ListResetContent(dlg, 101);
    account_info& drawn = account(add_account("Drawn", ACC_INVESTMENT, 1000, 5));
    // Equal bounds make the draw certain. Ages 30 to 34 each draw once, which gives Number = 5;
    // the fixed account's 5% would show up in the average or the maximum if it were counted.
    drawn.random_min = 4;
    drawn.random_max = 4;
    rows = run_list(RateSource::random);
    EXPECT_EQ(rows.back(), "Average Investment Rate = 4.00   Number = 5   Min = 4.00   Max = 4.00  ");
    EXPECT_TRUE(contains(year(rows, 31), "      Drawn rate=4.00%"));
}

// The dialog is made without any controls, so there is no list to fill; the run must still succeed
// and finish its plot file.
TEST_F(ProjectionRun, DialogWithoutTheListGetsOnlyThePlotFile) {
    ages(30, 40);
    add_account("Savings", ACC_INVESTMENT, 1000, 5);
    const HWND bare = fake.make_dialog({});
    EXPECT_EQ(do_vazaru(bare), 1);
    EXPECT_TRUE(fake.rows(bare, 101).empty());
    const auto plot = read_lines("plotinf.tmp");
    ASSERT_FALSE(plot.empty());
    EXPECT_EQ(plot.back(), "899");
}

TEST_F(ProjectionRun, ScheduleFileHasBoldMarkersAndTheHeaderPlace) {
    ages(30, 32);
    add_account("Savings", ACC_INVESTMENT, 1000, 0);
    // An event at 29 makes the run start one year before the current age, which brings in a silent
    // year. Its 5 dollars do not show in the row of 30, which has the starting balance.
    add_event(EVENT_DEPOSIT, "Early", 29, 29).amount = 5;
    TestOutputFile file("schedule.sch", "Description");
    ASSERT_EQ(do_vazaru(dlg, file), 1);
    EXPECT_TRUE(file.written());
    // With a file as the receiver, the list in the dialog gets nothing.
    EXPECT_TRUE(fake.rows(dlg, 101).empty());

    const std::string r30 = row(30, {"$1,000.00", "$0.00", "$0.00", "$0.00", "$0.00", "$0.00", "$1,000.00"});
    const std::string r31 = row(31, {"$1,000.00", "$0.00", "$0.00", "$0.00", "$0.00", "$0.00", "$1,000.00"});
    const std::string r32 = row(32, {"$1,000.00", "$0.00", "$0.00", "$0.00", "$0.00", "$0.00", "$1,000.00"});
    // The year of 29 is silent but keeps its markers.
    const std::string on = BOLD_ON, off = BOLD_OFF;
    // Each year puts one pair of bold markers around its dash line and another around its row. The
    // silent year therefore leaves two empty pairs right after the header place. At the end the
    // order changes: a plain dash line, the closing row in bold, then a dash line in bold.
    const std::vector<std::string> expected = {"Description",
                                               "Initial Rates:",
                                               " Savings = 0.00%",
                                               " Tax = 15.00%",
                                               " Inflation = 4.00%",
                                               " Appreciation = 0.00%",
                                               "",
                                               "",
                                               HEADER_PLACE,
                                               on,
                                               off,
                                               on,
                                               off,
                                               on,
                                               dashes(),
                                               off,
                                               on,
                                               r30,
                                               off,
                                               dashes(),
                                               "Financial Events:",
                                               on,
                                               dashes(),
                                               off,
                                               on,
                                               r31,
                                               off,
                                               dashes(),
                                               "Financial Events:",
                                               dashes(),
                                               on,
                                               r32,
                                               off,
                                               on,
                                               dashes(),
                                               off};
    EXPECT_EQ(read_lines("schedule.sch"), expected);
}

TEST_F(ProjectionRun, CancelledOutputSetUpEndsTheRunBeforeAnything) {
    {
        // The file cannot be opened in a directory that does not exist, so the set-up fails at its
        // first try. The block makes sure the output is also destroyed before the checks that
        // follow it.
        TestOutputFile cancelled("missing/schedule.sch");
        EXPECT_EQ(do_vazaru(dlg, cancelled), 0);
        EXPECT_EQ(cancelled.opened, 1);
        EXPECT_FALSE(cancelled.written());
    }
    EXPECT_FALSE(std::filesystem::exists("plotinf.tmp"));
    EXPECT_TRUE(fake.messages.empty());
}

TEST_F(ProjectionRun, PlotFileThatCannotBeCreatedIsReported) {
    // A directory of the same name is a simple way to make creating the file fail, and it fixes
    // the reason given in the message.
    std::filesystem::create_directory("plotinf.tmp");
    EXPECT_EQ(do_vazaru(dlg), 0);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].text, "Cannot open plot file plotinf.tmp: Is a directory");
    EXPECT_EQ(fake.messages[0].caption, "FILE ERROR");
    EXPECT_EQ(fake.messages[0].style, MB_OK | MB_ICONHAND);
    EXPECT_TRUE(fake.rows(dlg, 101).empty());
}

// The plan mixes all kinds of accounts and events, some of them starting before the current age,
// so that text is skipped on as many paths as possible. If making a line also changed a number or
// drew a random rate, the silent run would drift away from the listed one.
TEST_F(ProjectionRun, RunThatNobodyReadsMakesNoLineAndLeavesEverythingElseTheSame) {
    ages(40, 70);
    const int bank = add_account("Bank", ACC_INVESTMENT, 50000, 5);
    account(bank).random_min = 2;
    account(bank).random_max = 9;
    const int ira = add_account("IRA", ACC_RETIREMENT, 80000, 6);
    account(ira).penalty_applies = 1;
    const int car = add_account("Car", ACC_ASSET, 8000, -10);
    DATA& rates = add_event(EVENT_RATE_CHANGE, "Rates", 50, 50);
    rates.amount = 25;
    rates.down_payment = 3;
    rates.to = -1;
    add_event(EVENT_DEPOSIT, "Pay", 40, 60).amount = 6000;
    event_named("Pay").to = static_cast<int16_t>(bank);
    DATA& loan = add_event(EVENT_LOAN, "Car loan", 35, 45);
    loan.amount = 9000;
    loan.rate = 7;
    loan.no_years = 5;
    loan.sell_age = 48;
    loan.to = static_cast<int16_t>(car);
    DATA& house = add_event(EVENT_MORTGAGE, "House", 38, 68);
    house.amount = 200000;
    house.down_payment = 30000;
    house.rate = 6;
    house.no_years = 30;
    house.taxed_rate = 3;
    house.taxes = 2000;
    house.sell_age = 66;
    DATA& move = add_event(EVENT_TRANSFER, "Rollover", 55, 58);
    move.amount = 4000;
    move.from = static_cast<int16_t>(ira);
    move.to = static_cast<int16_t>(bank);
    DATA& living = add_event(EVENT_WITHDRAWAL, "Living", 45, 70);
    living.amount = 30000;
    living.inflate_flag = 1;
    living.from = 1;
    planner.do_detailed = 1;
    planner.show_accounts = 1;
    // A run changes the events and accounts it works on, so both runs of a pair start from this
    // copy.
    const Plan start = scenario;

    for (RateSource rates : {RateSource::accounts, RateSource::random}) {
        const bool random = rates == RateSource::random;
        scenario = start;
        run = RunState{};
        // The same seed before both runs gives them the same series of draws; one draw more or
        // less in the silent run would change the rates after it.
        window_random = Rand15(7);
        fake.ListResetContent(dlg, SCHEDULE_LIST);
        const auto rows = run_list(rates);
        // Makes sure that the listed run really produced text, or the comparison would prove
        // little.
        ASSERT_GT(rows.size(), 100u);
        const RunResult listed = RunResult::now();

        scenario = start;
        run = RunState{};
        window_random = Rand15(7);
        UnreadSink unread;
        GivenStartAge no_age(std::nullopt);
        ASSERT_EQ(run_open_plan(dlg, unread, no_age, rates), 1);
        EXPECT_EQ(unread.lines, 0) << "random " << random;
        const RunResult silent = RunResult::now();
        EXPECT_EQ(silent.plot, listed.plot) << "random " << random;
        EXPECT_EQ(silent.records, listed.records) << "random " << random;
        EXPECT_EQ(silent.numbers, listed.numbers) << "random " << random;
    }
}

// The output is opened before the plot file is created, so its description is already on disk when
// the run fails. It stays there, but the output does not count as written.
TEST_F(ProjectionRun, OutputOfARunThatEndsAtStartUpIsClosedUnfinished) {
    ages(30, 40);
    add_account("Savings", ACC_INVESTMENT, 1000, 5);
    std::filesystem::create_directory("plotinf.tmp");
    TestOutputFile file("schedule.sch", "Description");
    GivenStartAge no_age(std::nullopt);
    EXPECT_EQ(run_open_plan(dlg, file, no_age), 0);
    EXPECT_EQ(file.opened, 1);
    EXPECT_FALSE(file.written());
    EXPECT_EQ(read_lines("schedule.sch"), std::vector<std::string>{"Description"});
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].text, "Cannot open plot file plotinf.tmp: Is a directory");
}

}  // namespace
}  // namespace qm::test
