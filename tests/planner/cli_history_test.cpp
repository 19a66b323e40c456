// quillmor --history FILE.ret, --schedule FILE.ret --history YEAR and --chance FILE.ret
// --rates history: the historical test and historical rates from the command line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/base/cfmt.h"
#include "common/base/money_text.h"
#include "common/winsys/headless_platform.h"
#include "planner/cli_options.h"
#include "planner/model/scenario_files.h"
#include "planner/model/state.h"
#include "planner/program_state.h"
#include "planner/services/open_plan.h"
#include "planner/services/window_run.h"
#include "planner/simulation/history_test.h"
#include "support/cli_parse_cases.h"
#include "support/run_program.h"
#include "support/schedule_rows.h"
#include "support/state_fixture.h"
#include "support/temp_working_dir.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;

// The option --history has two meanings here: followed by a file it is a run of its own over the
// start years, and next to --schedule it takes one year, in either order on the command line. Each
// refused row ends with a piece of text, mostly the option at fault; the year 1870 is paired with
// 1871, the first year accepted.
TEST(HistoryCliOptions, ParsesTheHistoricalRunsAndRefusesWhatDoesNotFit) {
    // The rows sit on both sides of each limit: a share of 0, 62.5 and 100 passes, while -1,
    // 100.5, 1e1 and a lone point do not. A block of 153 is refused because the years 1871 to 2022
    // are only 152. A block length also needs --rates history, so --chance with --block alone is
    // refused.
    const ParseCase cases[] = {
        {{"--history", "a.ret"}, true, ""},
        {{"--history", "a.ret", "--stocks", "100", "--csv", "o.csv"}, true, ""},
        {{"--history", "a.ret", "--stocks", "0"}, true, ""},
        {{"--history", "a.ret", "--start-age", "50"}, true, ""},
        {{"--history", "a.ret", "--stocks", "62.5"}, true, ""},
        {{"--history", "a.ret", "--stocks", "100.5"}, false, "--stocks"},
        {{"--history", "a.ret", "--stocks", "-1"}, false, "--stocks"},
        {{"--history", "a.ret", "--stocks", "1e1"}, false, "--stocks"},
        {{"--history", "a.ret", "--stocks", "."}, false, "--stocks"},
        {{"--history", "a.ret", "--stocks", ""}, false, "--stocks"},
        {{"--history", "a.ret", "--stocks"}, false, "--stocks"},
        {{"--history", "a.ret", "--detailed"}, false, "--detailed"},
        {{"--history", "a.ret", "--random"}, false, "--random"},
        {{"--history", "a.ret", "--paths", "200"}, false, "--paths"},
        {{"--history", "a.ret", "--output", "o.sch"}, false, "--output"},
        {{"--history", "a.ret", "--schedule", "b.ret"}, false, "--schedule"},
        {{"--history"}, false, "--history"},
        {{"--schedule", "a.ret", "--history", "1966"}, true, ""},
        {{"--schedule", "a.ret", "--history", "1966", "--stocks", "40", "--csv", "o.csv"}, true, ""},
        {{"--history", "1966", "--schedule", "a.ret"}, true, ""},
        {{"--schedule", "a.ret", "--history", "1870"}, false, "1871"},
        {{"--schedule", "a.ret", "--history", "1966", "--random"}, false, "--random"},
        {{"--print", "a.ret", "--history", "1966"}, false, "--schedule"},
        {{"--chance", "a.ret", "--history", "1966"}, false, "--schedule"},
        {{"--schedule", "a.ret", "--stocks", "50"}, false, "--stocks"},
        {{"--chance", "a.ret", "--rates", "history"}, true, ""},
        {{"--chance", "a.ret", "--rates", "history", "--stocks", "80", "--block", "10"}, true, ""},
        {{"--chance", "a.ret", "--rates", "random"}, true, ""},
        {{"--chance", "a.ret", "--rates", "bonds"}, false, "--rates"},
        {{"--chance", "a.ret", "--block", "5"}, false, "--rates history"},
        {{"--chance", "a.ret", "--stocks", "50"}, false, "--stocks"},
        {{"--chance", "a.ret", "--rates", "history", "--block", "0"}, false, "--block"},
        {{"--chance", "a.ret", "--rates", "history", "--block", "153"}, false, "--block"},
        {{"--schedule", "a.ret", "--rates", "history"}, false, "--chance"},
        {{"--stocks", "50"}, false, "--stocks"},
    };
    expect_parse_cases(cases);
    CliOptions opts;
    std::string error;
    ASSERT_TRUE(parse_cli({"--history", "p.ret", "--stocks", "37.5"}, opts, error));
    EXPECT_TRUE(opts.history);
    EXPECT_EQ(opts.scenario, "p.ret");
    // 37.5 has an exact binary form, so comparing floats for equality is sound here; a share such
    // as 37.3 would need the f suffix to match.
    EXPECT_EQ(*opts.stocks, 37.5f);
    // A second object keeps the history flag set by the first parse out of the checks below, where
    // it must be false.
    CliOptions one;
    ASSERT_TRUE(parse_cli({"--schedule", "p.ret", "--history", "1929"}, one, error));
    // With --schedule the year goes into history_year and the history flag stays false, which is
    // how the two meanings are told apart after parsing.
    EXPECT_FALSE(one.history);
    EXPECT_EQ(*one.history_year, 1929);
}

// Runs the built program on a copy of the example plan and works out the same test in this
// process, so that the printed text can be compared with the result of the library code.
class HistoryProgram : public CleanState {
protected:
    // As a member it is constructed before SetUp runs, so the relative names used by the tests and
    // by the program they start refer to this directory.
    TempWorkingDir dir;
    const std::string program = built_program("quillmor");

    void SetUp() override {
        const char* src = std::getenv("QM_SOURCE_DIR");
        // A path cannot be built from a null pointer. This assertion leaves SetUp first, and the
        // test body is then not run.
        ASSERT_NE(src, nullptr) << "QM_SOURCE_DIR is set by CTest";
        fs::copy_file(fs::path(src) / "examples/retirement.ret", "plan.ret");
    }

    // The test of the example, made here in the test's own process.
    HistoryTestResult tested_here(float stocks_share) {
        HeadlessPlatform fake;
        // get_vazaru takes no argument: the file name reaches it through planner and the loaded
        // plan is then used from the global scenario. The reset therefore comes first, then the
        // name, then the read.
        reset_program_state();
        planner.szFName = "plan.ret";
        // An ASSERT macro cannot be used in a function that returns a value, so a failed read is
        // recorded and the function goes on.
        EXPECT_EQ(get_vazaru(), 1);
        HistoryTestOptions o;
        o.stocks_share = stocks_share;
        o.run = window_run_options(RateSource::history);
        return run_history_test(scenario, o);
    }
};

TEST_F(HistoryProgram, PrintsTheTestOfEveryStartYearTheSameOnEveryRun) {
    const ProgramResult a = run_program(program, {"--history", "plan.ret"});
    const ProgramResult b = run_program(program, {"--history", "plan.ret"});
    ASSERT_EQ(a.exit_status, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    EXPECT_EQ(a.err, "");
    // The program was given no --stocks, so equality with a share of 60 also pins its default.
    const HistoryTestResult here = tested_here(60);
    EXPECT_EQ(a.out, history_summary(here) + "\n" + history_table(here));
    // The example's 45 years: start years 1871 to 1978.
    EXPECT_EQ(a.out.substr(0, a.out.find('\n')),
              cfmt("Historical success: %d of 108 start years (%.1f%%), 1871 to 1978, stocks 60%%", here.successes,
                   100.0 * here.successes / 108));
    // Unlike a schedule run, the historical test leaves no plot data file behind.
    EXPECT_FALSE(fs::exists("plotinf.tmp"));

    // With --csv the table goes to the file and standard output keeps the summary alone.
    const ProgramResult csv = run_program(program, {"--history", "plan.ret", "--stocks", "100", "--csv", "out.csv"});
    ASSERT_EQ(csv.exit_status, 0) << csv.err;
    const HistoryTestResult all_stocks = tested_here(100);
    EXPECT_EQ(csv.out, history_summary(all_stocks));
    EXPECT_EQ(read_file("out.csv"), history_csv(all_stocks));
    // Shows that the share matters: were both results alike, the comparison above would pass even
    // if the program ignored --stocks.
    EXPECT_NE(history_csv(all_stocks), history_csv(here));
}

TEST_F(HistoryProgram, OneStartYearIsAScheduleWithItsYearsRatesAndStatistics) {
    const ProgramResult r = run_program(program, {"--schedule", "plan.ret", "--history", "1966"});
    ASSERT_EQ(r.exit_status, 0) << r.err;
    // The plan covers 45 years, so a start in 1966 uses the rates up to 1966 + 45 - 1 = 2010, and
    // 2011 must not appear.
    for (int year = 1966; year <= 2010; ++year)
        EXPECT_NE(r.out.find(cfmt("\n  Historical rates of %d in effect.\n", year)), std::string::npos) << year;
    EXPECT_EQ(r.out.find("Historical rates of 2011"), std::string::npos);
    EXPECT_EQ(r.out.find("Random interest rates in effect."), std::string::npos);
    EXPECT_NE(r.out.find("\nRate Statistics:\nAverage Investment Rate = "), std::string::npos);
    EXPECT_TRUE(fs::exists("plotinf.tmp"));

    // Its rows are the test's 1966 row by row.
    const HistoryTestResult here = tested_here(60);
    // The results are in order of start year from 1871, so 1966 is at index 95.
    const StartYearResult& y1966 = here.years[1966 - 1871];
    const std::vector<ScheduleRow> rows = schedule_rows(r.out);
    // The loop indexes both lists by the same k, so unequal lengths must end the test here.
    ASSERT_EQ(rows.size(), y1966.net_worth.size());
    for (std::size_t k = 0; k < rows.size(); ++k)
        EXPECT_EQ(rows[k].net, money(y1966.net_worth[k], "%-13.2f")) << rows[k].age;

    const ProgramResult bonds = run_program(program, {"--schedule", "plan.ret", "--history", "1966", "--stocks", "0"});
    EXPECT_EQ(bonds.exit_status, 0);
    EXPECT_NE(bonds.out, r.out);
    // Without a history year the statistics are absent, so their presence above comes from the
    // historical rates.
    const ProgramResult fixed = run_program(program, {"--schedule", "plan.ret"});
    EXPECT_EQ(fixed.out.find("Rate Statistics:"), std::string::npos);
}

// Covers faults found in the options alone and faults that show only once the plan is read, such
// as a start year too late for its length. All must end in the same way.
TEST_F(HistoryProgram, BadInputGivesOneLineExitTwoAndWritesNothing) {
    struct Case {
        std::vector<std::string> args;
        std::string named;
    };
    // Nearly every row names out.sch as its output, even for --csv, so one check in the loop
    // covers them. Start year 1979 would need rates up to 1979 + 44 = 2023, one year past the
    // last.
    const Case cases[] = {
        {{"--history", "plan.ret", "--stocks", "101", "--csv", "out.sch"}, "--stocks"},
        {{"--history", "plan.ret", "--stocks", "sixty", "--csv", "out.sch"}, "--stocks"},
        {{"--history", "missing.ret", "--csv", "out.sch"}, "missing.ret"},
        {{"--history", "plan.ret", "--csv", "plan.ret"}, "it is the scenario"},
        {{"--schedule", "plan.ret", "--history", "1850", "--output", "out.sch"}, "from 1871"},
        {{"--schedule", "plan.ret", "--history", "1979", "--output", "out.sch"},
         "plan.ret: start year 1979 runs past 2022: its 45 years allow start years 1871 to 1978"},
        {{"--schedule", "plan.ret", "--history", "2023", "--output", "out.sch"}, "1871 to 1978"},
        {{"--chance", "plan.ret", "--block", "5", "--csv", "out.sch"}, "--block"},
    };
    for (const auto& c : cases) {
        ProgramResult r = run_program(program, c.args);
        EXPECT_EQ(r.exit_status, 2) << c.named;
        EXPECT_EQ(r.out, "") << c.named;
        // Needed before the line check: for an empty string size() - 1 wraps round to npos, which
        // is also what find returns, so the check would pass with no message at all.
        ASSERT_FALSE(r.err.empty()) << c.named;
        // The first line feed must be the last character, which rules out both a second line and
        // an unfinished one.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists("out.sch")) << c.named;
        EXPECT_FALSE(fs::exists("plotinf.tmp")) << c.named;
    }
    // The last start year that fits, as 1978 + 44 = 2022; together with the refused 1979 it fixes
    // the limit exactly.
    const ProgramResult last = run_program(program, {"--schedule", "plan.ret", "--history", "1978"});
    EXPECT_EQ(last.exit_status, 0) << last.err;
}

TEST_F(HistoryProgram, ChanceDrawsBlocksOfHistoryFromItsSeed) {
    // The seed is fixed so that two runs draw the same blocks and can be compared byte for byte.
    const std::vector<std::string> args{"--chance", "plan.ret", "--paths", "200", "--seed", "11", "--rates", "history"};
    const ProgramResult a = run_program(program, args);
    const ProgramResult b = run_program(program, args);
    ASSERT_EQ(a.exit_status, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    // Neither --block nor --stocks was given, so this line also pins the defaults of 5 years and
    // 60 per cent.
    EXPECT_NE(a.out.find("\nRates drawn from history: blocks of 5 years, stocks 60%\n"), std::string::npos);
    // Same seed and number of paths but no --rates, so the difference in output comes from the
    // source of the rates.
    const ProgramResult random = run_program(program, {"--chance", "plan.ret", "--paths", "200", "--seed", "11"});
    EXPECT_EQ(random.out.find("Rates drawn from history"), std::string::npos);
    EXPECT_NE(random.out, a.out);
    std::vector<std::string> longer = args;
    longer.insert(longer.end(), {"--block", "30", "--stocks", "100"});
    const ProgramResult blocks = run_program(program, longer);
    EXPECT_NE(blocks.out.find("\nRates drawn from history: blocks of 30 years, stocks 100%\n"), std::string::npos);
    EXPECT_NE(blocks.out, a.out);
}

}  // namespace
}  // namespace qm::test
