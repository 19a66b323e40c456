/*
 * Runs the built program on a copy of the bundled plan and compares its exit status, output and
 * files with fixed texts or with the engine called inside the test. The option parser is tested
 * first by itself, through a table and a few parsed results. The engine keeps its state in the
 * globals planner and scenario, so in-process helpers reset that state, set the file name and then
 * load, in that order. Failing runs are held to one common form: status 2, a single line on
 * standard error and no output file left behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "common/base/rand15.h"
#include "common/winsys/headless_platform.h"
#include "planner/cli_options.h"
#include "planner/engine/run_state.h"
#include "planner/engine/utils.h"
#include "planner/model/scenario_files.h"
#include "planner/model/scenario_ops.h"
#include "planner/model/state.h"
#include "planner/results/schedule_file.h"
#include "planner/shell/finance.h"
#include "planner/simulation/chance.h"
#include "support/pdf_text.h"
#include "support/printer_config.h"
#include "support/cli_parse_cases.h"
#include "support/run_program.h"
#include "support/schedule_rows.h"
#include "support/state_fixture.h"
#include "support/temp_working_dir.h"
#include "planner/services/open_plan.h"
#include "planner/services/window_run.h"
#include "support/open_plan_run.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;

// The cases fix the ranges: 100 to 1000000 for --paths, with 99 and 1000001 refused, and two to
// four files for --compare. Numbers must be plain digits, so "+500", "1e3", "12x" and an empty
// text are refused.
TEST(CliOptions, ParsesRunsAndRefusesBadArguments) {
    // As the last text shows, a refusal may name the option that is needed and not the one given:
    // --seed without --random is tied to --random, --paths without --chance to --chance.
    const ParseCase cases[] = {
        {{"--schedule", "a.ret"}, true, ""},
        {{"--schedule", "a.ret", "--detailed", "--accounts", "--output", "o.sch"}, true, ""},
        {{"--schedule", "a.ret", "--random", "--seed", "42"}, true, ""},
        {{"--schedule", "a.ret", "--start-age", "45"}, true, ""},
        {{"--help"}, true, ""},
        {{}, true, ""},
        {{"--frobnicate"}, false, "--frobnicate"},
        {{"--schedule"}, false, "--schedule"},
        {{"--schedule", "a.ret", "--seed", "7"}, false, "--random"},
        {{"--schedule", "a.ret", "--random", "--seed", "-1"}, false, "--seed"},
        {{"--schedule", "a.ret", "--random", "--seed", "12x"}, false, "--seed"},
        {{"--schedule", "a.ret", "--start-age", "0"}, false, "--start-age"},
        {{"--schedule", "a.ret", "--start-age", "121"}, false, "--start-age"},
        {{"--schedule", "a.ret", "--start-age", "abc"}, false, "--start-age"},
        {{"--detailed"}, false, "--schedule"},
        {{"--print", "a.ret", "--detailed", "--accounts"}, true, ""},
        {{"--print", "a.ret", "--output", "o.sch"}, false, "--output"},
        {{"--print", "a.ret", "--schedule", "b.ret"}, false, "--schedule"},
        {{"--print"}, false, "--print"},
        {{"--chance", "a.ret"}, true, ""},
        {{"--chance", "a.ret", "--paths", "100", "--seed", "0", "--csv", "o.csv"}, true, ""},
        {{"--chance", "a.ret", "--paths", "1000000"}, true, ""},
        {{"--chance", "a.ret", "--start-age", "45"}, true, ""},
        {{"--chance", "a.ret", "--start-age", "0"}, false, "--start-age"},
        {{"--chance", "a.ret", "--paths", "99"}, false, "--paths"},
        {{"--chance", "a.ret", "--paths", "1000001"}, false, "--paths"},
        {{"--chance", "a.ret", "--paths", "1e3"}, false, "--paths"},
        {{"--chance", "a.ret", "--paths", "+500"}, false, "--paths"},
        {{"--chance", "a.ret", "--paths", ""}, false, "--paths"},
        {{"--chance", "a.ret", "--paths"}, false, "--paths"},
        {{"--chance", "a.ret", "--seed", "4294967296"}, false, "--seed"},
        {{"--chance", "a.ret", "--seed", "x"}, false, "--seed"},
        {{"--chance", "a.ret", "--output", "o.sch"}, false, "--output"},
        {{"--chance", "a.ret", "--random"}, false, "--random"},
        {{"--chance", "a.ret", "--schedule", "b.ret"}, false, "--schedule"},
        {{"--schedule", "a.ret", "--paths", "200"}, false, "--chance"},
        {{"--csv", "o.csv"}, false, "--chance"},
        {{"--version"}, true, ""},
        {{"plan.ret"}, true, ""},
        {{"plan.ret", "other.ret"}, false, "other.ret"},
        {{"plan.ret", "--detailed"}, false, "--schedule"},
        {{"--schedule", "a.ret", "b.ret"}, false, "--schedule"},
        {{"plan.ret", "--paths", "200"}, false, "--chance"},
        {{"--schedule", "a.ret", "--accounts", "--random", "--seed", "3", "--csv", "o.csv"}, true, ""},
        {{"--schedule", "a.ret", "--csv", "o.csv", "--output", "o.sch"}, false, "--output"},
        {{"--print", "a.ret", "--csv", "o.csv"}, false, "--csv"},
        {{"--compare", "a.ret", "b.ret"}, true, ""},
        {{"--compare", "a.ret", "b.ret", "c.ret", "d.ret", "--ages", "60,70", "--paths", "100", "--seed", "3", "--csv",
          "o.csv"},
         true, ""},
        {{"--ages", "60", "--compare", "a.ret", "b.ret"}, true, ""},
        {{"--compare"}, false, "--compare"},
        {{"--compare", "a.ret"}, false, "--compare"},
        {{"--compare", "a.ret", "b.ret", "c.ret", "d.ret", "e.ret"}, false, "--compare"},
        {{"--compare", "a.ret", "b.ret", "--compare", "c.ret", "d.ret"}, false, "--compare"},
        {{"--chance", "a.ret", "--compare", "b.ret", "c.ret"}, false, "--compare"},
        {{"plan.ret", "--compare", "b.ret", "c.ret"}, false, "--compare"},
        {{"--compare", "a.ret", "b.ret", "--output", "o.sch"}, false, "--output"},
        {{"--compare", "a.ret", "b.ret", "--start-age", "50"}, false, "--start-age"},
        {{"--compare", "a.ret", "b.ret", "--ages", "60,60"}, false, "--ages"},
        {{"--compare", "a.ret", "b.ret", "--ages"}, false, "--ages"},
        {{"--chance", "a.ret", "--ages", "60"}, false, "--ages"},
    };
    expect_parse_cases(cases);
    // The table deals with acceptance and refusal; from here on the stored values are checked.
    CliOptions opts;
    std::string error;
    ASSERT_TRUE(parse_cli({"--schedule", "p.ret", "--random", "--seed", "4294967295", "--output", "x"}, opts, error));
    EXPECT_EQ(opts.scenario, "p.ret");
    EXPECT_TRUE(opts.random);
    // 4294967295 is the largest 32-bit unsigned value and must come through unchanged. One more is
    // refused in the table. Seed and output are dereferenced, so both must have been given.
    EXPECT_EQ(*opts.seed, 4294967295u);
    EXPECT_EQ(*opts.output, "x");
    // A plan named after a run option goes to scenario, a bare file name to window_scenario. At
    // most one of the two is filled, and this decides between a run and a window.
    EXPECT_EQ(opts.window_scenario, "");
    // Each parse gets new options, so that a value left by the one before cannot satisfy a check.
    CliOptions compare;
    ASSERT_TRUE(parse_cli({"--compare", "dir/a.ret", "b.ret", "c.ret", "--ages", "55,80", "--seed", "9"}, compare, error));
    // The files keep the order and the directories given on the command line. With --compare both
    // single-plan names stay empty.
    EXPECT_EQ(compare.compare, (std::vector<std::string>{"dir/a.ret", "b.ret", "c.ret"}));
    EXPECT_EQ(compare.ages, (std::vector<float>{55, 80}));
    EXPECT_EQ(*compare.seed, 9u);
    EXPECT_EQ(compare.scenario, "");
    EXPECT_EQ(compare.window_scenario, "");
    CliOptions window;
    ASSERT_TRUE(parse_cli({"/home/me/plan.ret"}, window, error));
    EXPECT_EQ(window.window_scenario, "/home/me/plan.ret");
    EXPECT_EQ(window.scenario, "") << "no run without a window";
}

// The built planner on a copy of the bundled example, in a fresh working directory.
class PlannerProgram : public CleanState {
protected:
    // Relative names such as plan.ret and plotinf.tmp are used throughout, so the program and the
    // in-process engine meet in this directory.
    TempWorkingDir dir;
    const std::string program = built_program("quillmor");

    void SetUp() override {
        const char* src = std::getenv("QM_SOURCE_DIR");
        // Stops SetUp before a path is built from a null pointer.
        ASSERT_NE(src, nullptr) << "QM_SOURCE_DIR is set by CTest";
        fs::copy_file(fs::path(src) / "examples/retirement.ret", "plan.ret");
    }
    // What a saving run of the engine writes for the same scenario and options.
    std::string engine_schedule(bool detailed, bool accounts) {
        // Stands in for the window system while the engine runs in the test, and has to exist
        // before the first engine call.
        HeadlessPlatform fake;
        reset_program_state();
        // get_vazaru takes no argument and loads the plan named here, so the name is set after the
        // reset and before the load.
        planner.szFName = "plan.ret";
        EXPECT_EQ(get_vazaru(), 1);
        planner.do_detailed = detailed;
        planner.show_accounts = accounts;
        ScheduleFileSink file("engine.sch");
        EXPECT_EQ(do_vazaru(0, file), 1);
        EXPECT_TRUE(file.written());
        std::string bytes = read_file("engine.sch");
        // Removed once read, so that a later call that writes nothing cannot pass with these old
        // bytes.
        std::remove("engine.sch");
        return bytes;
    }

    static bool exists(const char* path) { return fs::exists(path); }
};

// Runs all four combinations of the two options. The expected text is made by the engine each
// time, so a change of the schedule's layout needs no change here.
TEST_F(PlannerProgram, ScheduleEqualsTheEnginesSavingRunByteForByte) {
    for (bool detailed : {false, true}) {
        for (bool accounts : {false, true}) {
            std::vector<std::string> args{"--schedule", "plan.ret"};
            if (detailed) args.push_back("--detailed");
            if (accounts) args.push_back("--accounts");
            // Without this the plot data checked below could be left from an earlier combination.
            std::remove("plotinf.tmp");
            ProgramResult r = run_program(program, args);
            ASSERT_EQ(r.exit_status, 0) << r.err;
            EXPECT_EQ(r.err, "");
            // Read before the engine runs in the test, because that run works in the same
            // directory and could replace the file.
            const std::string cli_plot = read_file("plotinf.tmp");
            EXPECT_EQ(r.out, engine_schedule(detailed, accounts))
                << "detailed " << detailed << " accounts " << accounts;
            EXPECT_NE(r.out.find("List Of Events"), std::string::npos);
            EXPECT_NE(r.out.find("Initial Rates:"), std::string::npos);
            // The expected ending has nine characters. With a shorter file the subtraction below
            // would wrap around, so this has to stop the test first.
            ASSERT_GE(cli_plot.size(), 9u);
            EXPECT_EQ(cli_plot.substr(cli_plot.size() - 9), "Done\n899\n");
        }
    }
}

// Every run sorts the accounts into access order; the window's first run after opening
// a scenario comes after the start-up's run, one from the command line does not. The
// bundled example is stored in access order, so that both give the same schedule.
TEST_F(PlannerProgram, ScheduleEqualsTheWindowsFirstRunAfterOpeningTheExample) {
    const ProgramResult r = run_program(program, {"--schedule", "plan.ret", "--detailed", "--accounts"});
    ASSERT_EQ(r.exit_status, 0) << r.err;

    HeadlessPlatform windows;
    reset_program_state();
    planner.szFName = "plan.ret";
    ASSERT_EQ(get_vazaru(), 1);
    std::vector<std::string> stored;
    for (int i = 0; i < accounts_in_use(scenario); ++i) stored.push_back(account_name(scenario.AccountData.accinfo[i]));
    // Sorts the loaded plan in place, which is why the names were copied out beforehand. Equal
    // lists before and after show that the sort moved nothing.
    sortaccsorder(scenario);
    std::vector<std::string> access;
    for (int i = 0; i < accounts_in_use(scenario); ++i) access.push_back(account_name(scenario.AccountData.accinfo[i]));
    EXPECT_EQ(stored, access) << "the example is stored in access order";
    // With fewer than two accounts the order could not differ and the comparison above would prove
    // nothing.
    ASSERT_GE(stored.size(), 2u);

    // Clears the sorted plan and the earlier load, so that the window starts from a new state.
    reset_program_state();
    // Must be on disk before InitVazaru, which takes the plan to open from it. The temporary
    // stream closes at the end of the statement.
    std::ofstream("finance.dat") << "plan.ret\n";
    const HWND main = InitVazaru();  // opens plan.ret and makes the start-up's run
    ASSERT_NE(main, 0);
    // Set after the start-up's run and before the one that is compared, to match --detailed and
    // --accounts above.
    planner.do_detailed = 1;
    planner.show_accounts = 1;
    ScheduleFileSink file("window.sch");
    {
        ASSERT_EQ(do_vazaru(0, file), 1);
    }
    ASSERT_TRUE(file.written());
    // The engine has already made one run on this state, so equal bytes also show that the earlier
    // run leaves no trace in the schedule.
    EXPECT_EQ(read_file("window.sch"), r.out);
    windows.DestroyWindow(main);
}

TEST_F(PlannerProgram, OutputFileHoldsTheSameBytesAsStandardOutput) {
    ProgramResult to_stdout = run_program(program, {"--schedule", "plan.ret", "--detailed"});
    ProgramResult to_file = run_program(program, {"--schedule", "plan.ret", "--detailed", "--output", "plan.sch"});
    ASSERT_EQ(to_file.exit_status, 0) << to_file.err;
    EXPECT_EQ(to_file.out, "");
    EXPECT_EQ(read_file("plan.sch"), to_stdout.out);
    // A file made in the plain way serves as the model, since its modes depend on the umask of
    // whoever runs the test. A temporary file created for its owner alone and then renamed would
    // differ from it.
    std::fclose(std::fopen("any.txt", "w"));
    EXPECT_EQ(fs::status("plan.sch").permissions(), fs::status("any.txt").permissions())
        << "a schedule gets the modes of any new file";
    // rfind from position 0 finds the text only at the start of a name, so npos means that no
    // entry begins with .quill.
    for (const auto& entry : fs::directory_iterator("."))
        EXPECT_EQ(entry.path().filename().string().rfind(".quill", 0), std::string::npos) << "temporary left behind";
}

TEST_F(PlannerProgram, RandomRunsRepeatWithASeed) {
    ProgramResult a = run_program(program, {"--schedule", "plan.ret", "--random", "--seed", "7"});
    ProgramResult b = run_program(program, {"--schedule", "plan.ret", "--random", "--seed", "7"});
    // The run without --random is the control: it shows that the statistics heading comes from the
    // random rates and is not in every schedule.
    ProgramResult fixed = run_program(program, {"--schedule", "plan.ret"});
    ASSERT_EQ(a.exit_status, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out.find("Rate Statistics:"), std::string::npos);
    EXPECT_NE(a.out.find("  Random interest rates in effect."), std::string::npos);
    EXPECT_EQ(fixed.out.find("Rate Statistics:"), std::string::npos);
}

TEST_F(PlannerProgram, ChanceRepeatsWithItsSeedAndWritesNoFile) {
    const std::vector<std::string> args{"--chance", "plan.ret", "--paths", "200", "--seed", "11"};
    const ProgramResult a = run_program(program, args);
    const ProgramResult b = run_program(program, args);
    ASSERT_EQ(a.exit_status, 0) << a.err;
    EXPECT_EQ(a.err, "");
    EXPECT_EQ(a.out, b.out);
    EXPECT_TRUE(std::regex_search(
        a.out, std::regex("^Chance of success: [0-9]+\\.[0-9]% \\(95% interval [0-9]+\\.[0-9]% to [0-9]+\\.[0-9]%\\), "
                          "200 paths, seed 11\n")))
        << a.out;
    EXPECT_NE(a.out.find("\n\n  Age               p10               p50               p90  Solvent\n 45.0 "),
              std::string::npos)
        << a.out;
    // The table has 45 ages from 45 to 89 and the closing row, 46 in all. Two summary lines, the
    // blank line and the heading bring the count to 50.
    EXPECT_EQ(std::count(a.out.begin(), a.out.end(), '\n'), 2 + 1 + 1 + 46) << "45 to 89, and the closing row";
    // A --schedule run leaves this file, a --chance run must not.
    EXPECT_FALSE(exists("plotinf.tmp"));

    // Without a seed the clock gives one, shown, with which the result repeats.
    const ProgramResult clocked = run_program(program, {"--chance", "plan.ret", "--paths", "100"});
    // The match refers into clocked.out, which is why that result is kept in a variable. Its first
    // group is handed back as the seed of the second run.
    std::smatch seed;
    ASSERT_TRUE(std::regex_search(clocked.out, seed, std::regex("100 paths, seed ([0-9]+)\n"))) << clocked.out;
    EXPECT_EQ(run_program(program, {"--chance", "plan.ret", "--paths", "100", "--seed", seed[1]}).out, clocked.out);
}

// The rows of path 0 of a simulation of the scenario file, read as the command line reads it.
std::vector<ScheduleRow> path_zero_rows(const char* scenario, ChanceOptions one) {
    // A platform, a reset and then the load, as in engine_schedule, because the simulation works
    // on the plan open in the globals.
    HeadlessPlatform fake;
    reset_program_state();
    planner.szFName = scenario;
    EXPECT_EQ(get_vazaru(), 1) << scenario;
    // The options were passed by value, so the caller's stay as they were. The command line
    // refuses fewer than 100 paths, so a single path can be had only by calling the simulation
    // directly.
    one.paths = 1;
    return single_path_rows(simulate_open_plan(one));
}

TEST_F(PlannerProgram, ChancePathZeroHasTheRowsOfTheSeededRandomRun) {
    const ProgramResult single = run_program(program, {"--schedule", "plan.ret", "--random", "--seed", "11"});
    ASSERT_EQ(single.exit_status, 0) << single.err;
    ChanceOptions one;
    one.seed = 11;
    // Only the rows are compared, because the two runs print different text around them.
    const auto rows = schedule_rows(single.out);
    // Also guards the comparison below, since two empty lists would be equal.
    EXPECT_EQ(rows.size(), 46u);
    EXPECT_EQ(path_zero_rows("plan.ret", one), rows);
}

TEST_F(PlannerProgram, ChanceCsvHoldsTheTableAndTheSummaryStaysOnStandardOutput) {
    const ProgramResult printed = run_program(program, {"--chance", "plan.ret", "--paths", "300", "--seed", "4"});
    const ProgramResult saved =
        run_program(program, {"--chance", "plan.ret", "--paths", "300", "--seed", "4", "--csv", "table.csv"});
    ASSERT_EQ(saved.exit_status, 0) << saved.err;
    // The position of the blank line plus one keeps the newline that ends the last summary line
    // and drops the blank line with the table after it.
    EXPECT_EQ(saved.out, printed.out.substr(0, printed.out.find("\n\n") + 1));
    const std::string csv = read_file("table.csv");
    // At the starting age the paths have not yet parted, so the percentiles are the same amount.
    EXPECT_EQ(csv.rfind("age,p10,p25,p50,p75,p90,solvent\n45.0,830000.00,830000.00,830000.00,", 0), 0u) << csv;
    // One heading and the 46 rows of the printed table.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + 46);
    EXPECT_FALSE(exists("plotinf.tmp"));
}

TEST_F(PlannerProgram, BadInputGivesOneLineExitTwoAndWritesNothing) {
    {
        // A file that exists but holds no plan, so that a failed load is tested as well as a
        // missing file.
        std::FILE* f = std::fopen("junk.ret", "wb");
        std::fputs("this is no scenario", f);
        std::fclose(f);
    }
    struct Case {
        std::vector<std::string> args;
        // A part of the error line, enough to show that the refusal has the reason the case is
        // about.
        std::string named;
    };
    // Nearly all cases ask for out.sch, so the check for that file covers early refusals and late
    // ones alike. Two kinds protect files in use: a table may replace neither the scenario it is
    // made from nor the plot data that the same run writes.
    const Case cases[] = {
        {{"--schedule", "missing.ret", "--output", "out.sch"}, "missing.ret"},
        {{"--schedule", "junk.ret", "--output", "out.sch"}, "junk.ret"},
        {{"--schedule", "plan.ret", "--bogus", "--output", "out.sch"}, "--bogus"},
        {{"--schedule", "plan.ret", "--seed", "3", "--output", "out.sch"}, "--seed"},
        {{"--schedule", "plan.ret", "--output", "nowhere/out.sch"},
         "cannot write nowhere/out.sch: No such file or directory"},
        {{"--schedule", "plan.ret", "--output", "taken"}, "cannot write taken"},
        {{"--chance", "plan.ret", "--paths", "50", "--csv", "out.sch"}, "--paths"},
        {{"--chance", "plan.ret", "--seed", "-3", "--csv", "out.sch"}, "--seed"},
        {{"--chance", "missing.ret", "--csv", "out.sch"}, "missing.ret"},
        {{"--chance", "junk.ret", "--csv", "out.sch"}, "junk.ret"},
        {{"--chance", "plan.ret", "--csv", "nowhere/out.sch"},
         "cannot write nowhere/out.sch: No such file or directory"},
        {{"--chance", "plan.ret", "--csv", "plan.ret"}, "it is the scenario"},
        {{"--schedule", "plan.ret", "--csv", "out.sch", "--output", "other.sch"}, "--output and --csv"},
        {{"--print", "plan.ret", "--csv", "out.sch"}, "--csv"},
        {{"--schedule", "plan.ret", "--csv", "plan.ret"}, "it is the scenario"},
        {{"--schedule", "plan.ret", "--csv", "plotinf.tmp"}, "it is the plot data file"},
        {{"--schedule", "plan.ret", "--accounts", "--csv", "nowhere/out.sch"},
         "cannot write nowhere/out.sch: No such file or directory"},
        {{"--schedule", "plan.ret", "--csv", "taken"}, "cannot write taken"},
    };
    // A directory by this name makes writing a file of that name fail, whatever the rights of the
    // user running the test.
    fs::create_directory("taken");
    for (const auto& c : cases) {
        ProgramResult r = run_program(program, c.args);
        EXPECT_EQ(r.exit_status, 2) << c.named;
        EXPECT_EQ(r.out, "") << c.named;
        // Needed before the next check: for an empty text find gives npos, and size() - 1 wraps
        // around to the same value, so no message at all would count as one line.
        ASSERT_FALSE(r.err.empty()) << c.named;
        // The first newline is also the last character, so there is exactly one line and it is
        // ended.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
        EXPECT_FALSE(exists("out.sch")) << c.named;
        // The plot data file must be missing too, even where only the output path was bad.
        EXPECT_FALSE(exists("plotinf.tmp")) << c.named;
    }
}

// The example with one change made in memory, saved as `path`.
void save_changed_example(const std::string& path, const std::function<void()>& change) {
    // The change is made between load and save, on the global plan. An assertion that fails here
    // leaves only this helper, and the calling test goes on.
    HeadlessPlatform fake;
    reset_program_state();
    planner.szFName = "plan.ret";
    ASSERT_EQ(get_vazaru(), 1);
    change();
    // Renamed after the load, so that plan.ret stays intact for the following cases.
    planner.szFName = path;
    ASSERT_EQ(saveas_vazaru(), 1);
}

// Returns a reference into the global plan, so an assignment through it changes what is saved
// next. It is meant for use between a load and the save, and the first event of that name is
// taken.
DATA& example_event(const char* name) {
    for (int i = 0; i < scenario.current_event; ++i)
        if (event_name(scenario.data[static_cast<std::size_t>(i)]) == name)
            return scenario.data[static_cast<std::size_t>(i)];
    // Recording the failure does not end the function, which still has to return a reference.
    ADD_FAILURE() << "the example has no event " << name;
    return scenario.data[MAX_EVENTS];
}

// Saves a plan with one bad value per case and expects the full error line, with the field,
// account or event named. The values reach the file unhindered, so the refusal has to come from
// the program that reads or runs it.
TEST_F(PlannerProgram, DamagedValuesAreRefusedWithOneLineNamingTheField) {
    struct Case {
        std::string scenario;
        std::function<void()> change;
        // A leading --print selects printing; otherwise the case runs --schedule with these
        // options added.
        std::vector<std::string> options;
        std::string finance_dat;  // written when not empty
        std::string line;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The first two cases hold values that are no finite numbers, and minus infinity is reported
    // as infinite too. The next three are finite but unusable: a loan rate of 0, a term of 101
    // years where 100 is the most, and an end age of 130 where 120 is. The last leaves the plan
    // alone and puts the infinite bound into finance.dat.
    const Case cases[] = {
        {"nan.ret",
         [nan] { scenario.initial_values.inflation_rate = nan; },
         {},
         "",
         "quillmor: nan.ret is damaged: the initial value inflation_rate is not a number. (FILE ERROR)\n"},
        {"inf.ret",
         [inf] { scenario.AccountData.accinfo[0].accountamt = -inf; },
         {"--print"},
         "",
         "quillmor: inf.ret is damaged: the accountamt of account 1 (\"Brokerage\") is infinite. (FILE ERROR)\n"},
        {"free.ret",
         [] { example_event("New car").rate = 0; },
         {},
         "",
         "quillmor: The monthly payment of the loan \"New car\" cannot be computed at a rate of 0.00% over 5 "
         "years. (LOAN ERROR)\n"},
        {"forever.ret",
         [] { example_event("Refinance home").no_years = 101; },
         {"--print"},
         "",
         "quillmor: The term 101 years of the mortgage \"Refinance home\" must be between 1 and 100 years. "
         "(MORTGAGE ERROR); Cannot print file! (Print Schedule)\n"},
        {"old.ret",
         [] { scenario.initial_values.end_age = 130; },
         {},
         "",
         "quillmor: The end age 130.00 must be between 0 and 120. (AGE ERROR)\n"},
        {"bounds.ret",
         [] {},
         {"--random"},
         "plan.ret\n0 10 -10 inf 0 10 -10 10",
         "quillmor: finance.dat is damaged: its random-rate bound i_max is infinite. (FILE ERROR)\n"},
    };
    fs::create_directory("prints");
    // Kept for the whole loop, so that the printing cases have a working printer and can fail only
    // because of the plan.
    const PrinterConfig config(dir.path(), std::string("PDF,pdf,prints"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        save_changed_example(c.scenario, c.change);
        if (!c.finance_dat.empty()) std::ofstream("finance.dat") << c.finance_dat;
        // Taken before the run, to show afterwards that a refused plan is not rewritten.
        const std::string saved = read_file(c.scenario);
        const bool print = !c.options.empty() && c.options[0] == "--print";
        std::vector<std::string> args{print ? "--print" : "--schedule", c.scenario};
        // When printing, the option is already the first argument, and adding the list would give
        // it twice.
        if (!print) args.insert(args.end(), c.options.begin(), c.options.end());

        const ProgramResult r = run_program(program, args);
        EXPECT_EQ(r.exit_status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.line);
        EXPECT_EQ(read_file(c.scenario), saved);
        EXPECT_FALSE(exists("plotinf.tmp"));
        EXPECT_FALSE(exists("page1"));
        // Otherwise the bad bounds would reach a later case. Removing a file that is not there is
        // no error.
        fs::remove("finance.dat");
    }
    // Checked once after the loop: none of the refused runs may have printed anything.
    EXPECT_TRUE(fs::is_empty("prints"));
}

// The example with its current age set to 0, which makes a run ask for one.
void write_ageless_example() {
    std::string bytes = read_file("plan.ret");
    // The age is a four-byte float at offset 26, and four zero bytes are the float 0. The rest of
    // the file stays as it was.
    for (int k = 26; k < 30; ++k) bytes[k] = 0;
    std::FILE* f = std::fopen("ageless.ret", "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

TEST_F(PlannerProgram, AStartAgeThatCannotBeUsedNeedsTheOption) {
    write_ageless_example();
    // Nobody can answer a prompt in a command-line run, so the program has to refuse and name the
    // option that gives the age.
    ProgramResult refused = run_program(program, {"--schedule", "ageless.ret"});
    EXPECT_EQ(refused.exit_status, 2);
    EXPECT_NE(refused.err.find("--start-age"), std::string::npos) << refused.err;
    EXPECT_FALSE(exists("plotinf.tmp"));

    ProgramResult asked = run_program(program, {"--schedule", "ageless.ret", "--start-age", "50"});
    ASSERT_EQ(asked.exit_status, 0) << asked.err;
    // Rows begin with the age, so the row for 50 must be there and none for 49: the schedule
    // starts at the age given and not before.
    EXPECT_NE(asked.out.find("\n50.0 "), std::string::npos);
    EXPECT_EQ(asked.out.find("\n49.0 "), std::string::npos);
}

// --chance answers the prompt as --schedule does: every path starts at the age given, and
// path 0 is the seeded random run with that start age.
TEST_F(PlannerProgram, ChanceTakesTheStartAgeAsTheScheduleDoes) {
    write_ageless_example();
    ProgramResult refused = run_program(program, {"--chance", "ageless.ret", "--paths", "100"});
    EXPECT_EQ(refused.exit_status, 2);
    EXPECT_NE(refused.err.find("--start-age"), std::string::npos) << refused.err;
    // The refusal has to come before any part of the summary is printed.
    EXPECT_EQ(refused.out, "");

    ProgramResult asked =
        run_program(program, {"--chance", "ageless.ret", "--start-age", "50", "--paths", "100", "--seed", "5"});
    ASSERT_EQ(asked.exit_status, 0) << asked.err;
    EXPECT_NE(asked.out.find("100 paths, seed 5\n"), std::string::npos) << asked.out;
    // The first row follows the heading directly. Ages have a leading space in this table and none
    // in the schedule, hence the different patterns in the two tests.
    EXPECT_NE(asked.out.find("Solvent\n 50.0 "), std::string::npos) << asked.out;
    EXPECT_EQ(asked.out.find("\n 49.0 "), std::string::npos) << asked.out;

    const ProgramResult single =
        run_program(program, {"--schedule", "ageless.ret", "--random", "--seed", "5", "--start-age", "50"});
    ASSERT_EQ(single.exit_status, 0) << single.err;
    ChanceOptions one;
    one.seed = 5;
    // The saved plan still has age 0, so the direct simulation needs the age through its options,
    // as the program gets it from --start-age.
    one.start_age = 50.0f;
    const auto rows = schedule_rows(single.out);
    EXPECT_EQ(rows.size(), 41u) << "50 to 89, and the closing row";
    EXPECT_EQ(path_zero_rows("ageless.ret", one), rows);
}

TEST_F(PlannerProgram, PrintPutsEveryPageOnTheDefaultPrinter) {
    fs::create_directory("prints");
    // The last part of the device text is the directory that receives the PDF, so it is created
    // first.
    const PrinterConfig config(dir.path(), std::string("PDF,pdf,prints"));
    ProgramResult r = run_program(program, {"--print", "plan.ret", "--detailed"});
    ASSERT_EQ(r.exit_status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    // Counts page1, page2 and so on up to the first missing number. The PDF's page count is then
    // compared with it.
    int pages = 0;
    while (exists(("page" + std::to_string(pages + 1)).c_str())) ++pages;
    // Ends the test before page 2 is read if the schedule did not fill several pages.
    ASSERT_GT(pages, 2);
    EXPECT_EQ(pdf_pages("prints/Schedule.pdf").size(), static_cast<std::size_t>(pages)) << "one file of every page";
    EXPECT_EQ(std::distance(fs::directory_iterator("prints"), fs::directory_iterator()), 1);
    // Standard output stays empty even on success; the notice goes to standard error, with the
    // full path of the directory.
    EXPECT_EQ(r.err, "quillmor: The schedule was printed into " + (dir.path() / "prints").string() +
                         " as the PDF file Schedule.pdf. (Print Schedule)\n");
    EXPECT_TRUE(exists("ptmpsch.dat"));
    const std::string first = pdf_raw_text("prints/Schedule.pdf", 1);
    for (const char* t : {"Financial Schedule", "File: plan.ret", "Date: ", "Time: ", "List Of Events"})
        EXPECT_NE(first.find(t), std::string::npos) << t;
    EXPECT_NE(pdf_text("prints/Schedule.pdf", 2).find("Page 2"), std::string::npos);
    EXPECT_NE(read_file("ptmpsch.dat").find("Summary:"), std::string::npos) << "--detailed reaches the print";
}

TEST_F(PlannerProgram, PrintFailuresGiveOneLineAndStatusTwo) {
    struct Case {
        std::string device;
        std::vector<std::string> args;
        std::string named;
    };
    // A printer setting without a device, a directory that does not exist, a missing plan with a
    // usable printer, and /proc, a directory that exists but takes no new files even from root.
    const Case cases[] = {
        {",,,", {"--print", "plan.ret"}, "device=,,,"},
        {"PDF,pdf,no/such/dir", {"--print", "plan.ret"}, "no/such/dir"},
        {"PDF,pdf,.", {"--print", "missing.ret"}, "missing.ret"},
        {"PDF,pdf,/proc", {"--print", "plan.ret"}, "cannot write PDF pages into /proc: "},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so that each runs with its own printer setting.
        const PrinterConfig config(dir.path(), c.device);
        ProgramResult r = run_program(program, c.args);
        EXPECT_EQ(r.exit_status, 2) << c.named;
        // An empty text would pass here, because npos equals size() - 1 after wrapping. The next
        // check rules that out, as it needs the named part to be present.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("DEBUG"), std::string::npos) << r.err;
        // The third case prints into the working directory itself, so a page written in spite of
        // the error would show up here.
        EXPECT_FALSE(exists("page1.pdf"));
        EXPECT_FALSE(exists("Schedule.pdf"));
    }
}

TEST_F(PlannerProgram, HelpExplainsTheOptions) {
    ProgramResult r = run_program(program, {"--help"});
    EXPECT_EQ(r.exit_status, 0);
    // Help counts as a successful run and goes to standard output. A new option that users should
    // find there can be added to this list.
    for (const char* option :
         {"--schedule", "--print", "--detailed", "--accounts", "--random", "--seed", "--output", "--start-age",
          "--chance", "--paths", "--csv", "--spending", "--target", "--event", "--verbose", "--sensitivity"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace qm::test
