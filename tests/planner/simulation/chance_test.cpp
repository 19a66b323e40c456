#include <gtest/gtest.h>
#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "common/base/cfmt.h"
#include "common/base/rand15.h"
#include "planner/engine/run_state.h"
#include "planner/simulation/chance.h"
#include "planner/simulation/parallel.h"
#include "planner/simulation/path_table.h"
#include "simulation_fixture.h"
#include "support/schedule_rows.h"
#include "support/temp_working_dir.h"
#include "planner/services/open_plan.h"
#include "support/open_plan_run.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;

// Built on QM_SOURCE_ROOT because the tests run in a temporary directory, where a path relative to
// the source tree would not resolve.
std::string golden(const std::string& name) { return std::string(QM_SOURCE_ROOT) + "/tests/golden/" + name; }

// A file that cannot be opened gives an empty string, not an error, so callers need a check that
// fails on empty text.
std::string file_text(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

using ChanceTest = SimulationTest;

// Path 0 of seed 7 against the schedules `quillmor --schedule F --random --seed 7` wrote:
// a simulation of one path has that path's net worth as every percentile.
TEST_F(ChanceTest, PathZeroRepeatsTheSeededRandomRun) {
    struct Case {
        const char* scenario;
        const char* finance;  // "" for the default bounds
        const char* schedule;
    };
    const Case cases[] = {
        {"random_smart.ret", "", "random_smart.random-seed-7.sch"},
        {"random_bounds.ret", "random_bounds.finance.dat", "random_bounds.random-seed-7.sch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        // read_scenario copies its files into the working directory under fixed names. A directory
        // for each case keeps the finance.dat of one case from being picked up in another.
        TempWorkingDir own;
        // The fixture cleans the global state once per test, not once per loop pass, so the
        // accounts and events of the case before must be cleared here.
        reset_program_state();
        read_scenario(golden(c.scenario), *c.finance ? golden(c.finance) : "");
        const std::vector<ScheduleRow> rows = schedule_rows(file_text(golden(c.schedule)));
        // A missing or unparsed golden schedule would give no rows. This stops the case there,
        // before an empty list can be compared with another empty one.
        ASSERT_GE(rows.size(), 4u);

        const ChanceResult r = simulate(1, 7, 1);
        EXPECT_EQ(single_path_rows(r), rows);
        for (const AgeBand& b : r.ages) EXPECT_TRUE(b.p10 == b.p50 && b.p90 == b.p50) << b.age;
    }
}

TEST_F(ChanceTest, AFixedSeedGivesTheSameResultOnOneAndFourThreads) {
    read_example();
    const ChanceResult one = simulate(500, 3, 1);
    const ChanceResult four = simulate(500, 3, 4);
    ASSERT_EQ(one.paths, 500);
    EXPECT_EQ(one.successes, four.successes);
    EXPECT_EQ(chance_summary(one), chance_summary(four));
    EXPECT_EQ(chance_csv(one), chance_csv(four));
    // Another seed draws other rates.
    EXPECT_NE(chance_csv(simulate(500, 4, 4)), chance_csv(one));
}

// The most paths each tree's time allows: a million where the code is optimised and not
// instrumented, fewer under the sanitizers.
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
constexpr int SAME_BYTES_PATHS = CHANCE_MAX_PATHS;
#else
constexpr int SAME_BYTES_PATHS = 100000;
#endif

TEST_F(ChanceTest, OneTwoAndSevenWorkersGiveTheSameBytesAtTheMostPaths) {
    read_example();
    const ChanceResult one = simulate(SAME_BYTES_PATHS, 12345, 1);
    ASSERT_EQ(one.paths, SAME_BYTES_PATHS);
    const std::string bytes = chance_summary(one) + chance_table(one) + chance_csv(one);
    for (int workers : {2, 7}) {
        const ChanceResult r = simulate(SAME_BYTES_PATHS, 12345, workers);
        EXPECT_EQ(chance_summary(r) + chance_table(r) + chance_csv(r), bytes) << workers << " workers";
    }
}

// Restores the calling thread's CPUs when it goes.
class AffinityKept {
public:
    AffinityKept() { sched_getaffinity(0, sizeof kept_, &kept_); }
    ~AffinityKept() { sched_setaffinity(0, sizeof kept_, &kept_); }
    const cpu_set_t& kept() const { return kept_; }

private:
    cpu_set_t kept_{};
};

// Unasked, a simulation takes a worker for each CPU the process may run on (as taskset
// or a container allows), not one for each the machine has.
TEST(Workers, AreAsManyAsTheCpusTheProcessMayRunOn) {
    const AffinityKept all;
    const int cpus = CPU_COUNT(&all.kept());
    if (cpus < 2) GTEST_SKIP() << "one CPU: no fewer to allow";
    cpu_set_t fewer;
    CPU_ZERO(&fewer);
    for (int c = 0, allowed = 0; c < CPU_SETSIZE && allowed < cpus - 1; ++c) {
        if (!CPU_ISSET(c, &all.kept())) continue;
        CPU_SET(c, &fewer);
        ++allowed;
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof fewer, &fewer), 0);
    EXPECT_EQ(cores_available(), cpus - 1);
    EXPECT_EQ(threads_for(0, 100000), cpus - 1);
    EXPECT_EQ(threads_for(0, 1), 1) << "never more than the items";
    EXPECT_EQ(threads_for(7, 100000), 7) << "asked for";
}

// With no withdrawal event nothing draws the savings down to failure, even when a year's rate is
// as low as -10.
TEST_F(ChanceTest, APlanWithoutWithdrawalsCannotFail) {
    scenario.initial_values.age_now = 40;
    scenario.initial_values.end_age = 90;
    scenario.initial_values.magic_stuff = 1;
    add_account("Stocks", ACC_INVESTMENT, 50000, 6);
    // last_account() means the account added last, so the bounds have to be set before the house
    // is added.
    last_account().random_min = -10;
    last_account().random_max = 20;
    add_account("House", ACC_ASSET, 200000, 3);

    const ChanceResult r = simulate(100, 1);
    EXPECT_EQ(r.successes, 100);
    EXPECT_FALSE(r.any_failure);
    // Even 100 successes out of 100 do not give a lower bound of 100 %. The figure agrees with the
    // Wilson score interval at z = 1.96: 100 / (100 + 3.84) = 0.963.
    EXPECT_EQ(chance_summary(r),
              "Chance of success: 100.0% (95% interval 96.3% to 100.0%), 100 paths, seed 1\n"
              "Savings last on every path\n");
    ASSERT_EQ(r.ages.size(), 51u);  // 40 to 89, and the closing row at 90
    EXPECT_EQ(r.ages.back().age, 90.0f);
    for (const AgeBand& b : r.ages) EXPECT_EQ(b.solvent, 1.0f) << b.age;
    // The rates are drawn: the paths spread.
    EXPECT_LT(r.ages.back().p10, r.ages.back().p90);
}

// 10000 growing at 5 % from 55 to 60 stays under 13000, far less than the 50000 due in the first
// year of withdrawals, so the failure age is 60 on each path.
TEST_F(ChanceTest, WithdrawalsFarAboveTheSavingsFailEveryPathInTheirFirstYear) {
    fixed_rate_plan(10000, 50000);
    const ChanceResult r = simulate(200, 5);
    EXPECT_EQ(r.successes, 0);
    EXPECT_EQ(r.chance, 0.0);
    ASSERT_TRUE(r.any_failure);
    EXPECT_EQ(r.median_failure_age, 60.0f);
    EXPECT_EQ(r.p10_failure_age, 60.0f);
    // Only the first line is compared; the failure ages of the second are checked as numbers
    // above. The upper bound again fits the Wilson interval: 3.84 / (200 + 3.84) = 0.019.
    EXPECT_EQ(chance_summary(r).substr(0, chance_summary(r).find('\n')),
              "Chance of success: 0.0% (95% interval 0.0% to 1.9%), 200 paths, seed 5");
    // One row for each age from 55 to 70, both ends included: 70 - 55 + 1 = 16.
    ASSERT_EQ(r.ages.size(), 16u);
    for (const AgeBand& b : r.ages) {
        // The year of the failure already counts as not solvent: the share is 1 for 55 to 59 and
        // drops to 0 at 60 itself.
        EXPECT_EQ(b.solvent, b.age < 60 ? 1.0f : 0.0f) << b.age;
        EXPECT_EQ(b.p10, b.p90) << "fixed rates: every path alike, at " << b.age;
    }
    // The first row is the state at the start age, before any growth, so it holds the savings as
    // entered.
    EXPECT_EQ(r.ages[0].p50, 10000.0f);

    ASSERT_TRUE(write_chance_csv("table.csv", r));
    const std::string csv = file_text("table.csv");
    EXPECT_EQ(csv, chance_csv(r));
    // The inner find gives the end of the header and the outer one the end of the first data row;
    // the final + 1 keeps that row's newline in the comparison.
    EXPECT_EQ(csv.substr(0, csv.find('\n', csv.find('\n') + 1) + 1),
              "age,p10,p25,p50,p75,p90,solvent\n55.0,10000.00,10000.00,10000.00,10000.00,10000.00,1.0000\n");
}

// The rank is p (n - 1) in the sorted values, counted from 0, and a fraction moves that far
// towards the next value. For p = 0.4 of 15, 20, 35, 40, 50 the rank is 1.6, so the result is 20 +
// 0.6 * 15 = 29. Most cases are listed out of order to show that the caller need not sort.
TEST(Percentile, LiesLinearlyBetweenTheClosestRanks) {
    struct Case {
        std::vector<float> values;
        double p;
        float expected;
    };
    const Case cases[] = {
        {{1, 2, 3, 4}, 0.0, 1},
        {{4, 3, 2, 1}, 0.25, 1.75},
        {{3, 1, 4, 2}, 0.5, 2.5},
        {{1, 2, 3, 4}, 0.9, 3.7f},
        {{2, 4, 1, 3}, 1.0, 4},
        {{7}, 0.1, 7},
        {{7}, 0.9, 7},
        {{50, 15, 40, 20, 35}, 0.4, 29},
        {{50, 15, 40, 20, 35}, 0.1, 17},
        {{-5, -5, 10, 10}, 0.5, 2.5f},
        {{1, 1, 1, 9}, 0.9, 6.6f},
    };
    for (const Case& c : cases) {
        // A copy, so the listed case stays as it is whatever percentile does to the order of the
        // values.
        std::vector<float> v = c.values;
        EXPECT_FLOAT_EQ(percentile(v, c.p), c.expected) << "p=" << c.p << " of " << c.values.size() << " values";
    }
    // No values give NaN, not 0, which could be mistaken for a real percentile. NaN is unequal
    // even to itself, hence isnan.
    std::vector<float> none;
    EXPECT_TRUE(std::isnan(percentile(none, 0.5)));
}

// Paths made by hand: the interval, the failure ages, the solvent shares and a path
// stopped by its debts, whose last net worth holds for the ages it did not reach.
TEST(SummarizePaths, CountsSuccessesFailuresAndTheRowsOfStoppedPaths) {
    PathTable many(10000);
    many.ages = {60};
    std::fill_n(many.row(0), many.paths, 0.0f);
    for (int k = 0; k < many.paths; ++k) {
        many.rows[static_cast<std::size_t>(k)] = 1;
        many.failure_age[static_cast<std::size_t>(k)] = k < 5730 ? NAN : 60.0f;
    }
    const ChanceResult r = summarize_paths(many, 11, 4);
    EXPECT_EQ(chance_summary(r),
              "Chance of success: 57.3% (95% interval 56.3% to 58.3%), 10000 paths, seed 11\n"
              "Savings run out on 4270 paths: at age 60.0 on the median, by age 60.0 on one in ten of them\n");

    PathTable few(3);
    few.ages = {60, 61, 62};
    const float nets[3][3] = {{100, 200, 300}, {100, 50, -10}, {100, -600000, 0}};
    const int16_t rows[3] = {3, 3, 2};
    const float failures[3] = {NAN, 61, 60};
    for (int k = 0; k < 3; ++k) {
        for (int r = 0; r < rows[k]; ++r) few.row(r)[k] = nets[k][r];
        few.rows[static_cast<std::size_t>(k)] = rows[k];
        few.failure_age[static_cast<std::size_t>(k)] = failures[k];
    }
    const ChanceResult s = summarize_paths(few, 2, 2);
    EXPECT_EQ(s.successes, 1);
    EXPECT_EQ(s.median_failure_age, 60.5f);
    EXPECT_FLOAT_EQ(s.p10_failure_age, 60.1f);
    ASSERT_EQ(s.ages.size(), 3u);
    EXPECT_FLOAT_EQ(s.ages[0].solvent, 2.0f / 3);
    EXPECT_FLOAT_EQ(s.ages[1].solvent, 1.0f / 3);
    EXPECT_FLOAT_EQ(s.ages[2].solvent, 1.0f / 3);
    EXPECT_EQ(s.ages[2].p50, -10.0f);      // 300, -10 and the stopped path's -600000
    EXPECT_EQ(s.ages[2].p10, -480002.0f);  // between -600000 and -10
    EXPECT_EQ(chance_csv(s),
              "age,p10,p25,p50,p75,p90,solvent\n"
              "60.0,100.00,100.00,100.00,100.00,100.00,0.6667\n"
              "61.0,-479990.00,-299975.00,50.00,125.00,170.00,0.3333\n"
              "62.0,-480002.00,-300005.00,-10.00,145.00,238.00,0.3333\n");
}

// A path stopped by its debts before the start age has no row: it counts among the paths
// and the failures, but in no age's percentiles and shares of the solvent.
TEST(SummarizePaths, LeavesPathsWithoutRowsOutOfEveryAge) {
    PathTable table(3);
    table.ages = {60, 61};
    const float nets[3][2] = {{100, 200}, {1e9f, 1e9f}, {300, 400}};
    const int16_t rows[3] = {2, 0, 2};
    const float failures[3] = {NAN, 59, NAN};
    for (int k = 0; k < 3; ++k) {
        for (int r = 0; r < 2; ++r) table.row(r)[k] = nets[k][r];  // what no path would write for path 1
        table.rows[static_cast<std::size_t>(k)] = rows[k];
        table.failure_age[static_cast<std::size_t>(k)] = failures[k];
    }
    const ChanceResult r = summarize_paths(table, 4, 2);
    EXPECT_EQ(r.successes, 2);
    EXPECT_EQ(r.median_failure_age, 59.0f);
    EXPECT_EQ(chance_csv(r),
              "age,p10,p25,p50,p75,p90,solvent\n"
              "60.0,120.00,150.00,200.00,250.00,280.00,0.6667\n"
              "61.0,220.00,250.00,300.00,350.00,380.00,0.6667\n");
}

// The table holds the rows the plan has: the example's 46 ages, of 121 that a run may have.
TEST(PathTable, MakesOnlyTheRowsThePathsReach) {
    PathTable table(1000);
    EXPECT_EQ(table.rows_in_table(), 0);
    for (int r = 0; r < 46; ++r) table.row(r)[999] = static_cast<float>(r);
    EXPECT_EQ(table.rows_in_table(), 46);
    EXPECT_EQ(table.row(45), table.row(45)) << "made once";
    EXPECT_EQ(table.row(45)[999], 45.0f);
}

// The process's resident memory now, in bytes.
long long resident_bytes() {
    std::ifstream in("/proc/self/statm");
    long long pages = 0;
    long long resident = 0;
    in >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// A table of a million paths, its rows made and filled by several threads as a
// simulation's workers do, gives its memory back when it goes, table after table: the heap
// would keep such rows in its threads' arenas, and a window running one simulation after
// another would grow by hundreds of megabytes.
TEST(PathTable, ALargeTableGivesItsMemoryBackWhenItGoes) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's allocator keeps freed memory on purpose";
#endif
    constexpr int PATHS = 1000000;
    constexpr int ROWS = 48;
    constexpr int WORKERS = 8;
    // A simulation's larger buffers come and go first (the failure ages of a million
    // paths, gathered): once such a block is freed, the heap keeps blocks of a row's size.
    {
        const std::vector<float> gathered(4 * PATHS, 1.0f);
        ASSERT_EQ(gathered.back(), 1.0f);
    }
    const long long before = resident_bytes();
    for (int round = 0; round < 6; ++round) {
        PathTable table(PATHS);
        std::vector<std::thread> workers;
        for (int w = 0; w < WORKERS; ++w)
            workers.emplace_back([&table, w] {
                for (int r = w; r < ROWS; r += WORKERS) {
                    float* row = table.row(r);
                    for (int k = 0; k < PATHS; ++k) row[k] = static_cast<float>(k);
                }
            });
        for (std::thread& t : workers) t.join();
    }
    EXPECT_LT(resident_bytes() - before, 32LL << 20) << "of " << (ROWS * 4LL * PATHS >> 20) << " MB a table";
}

TEST_F(ChanceTest, CancelStopsPromptlyAndNothingOfTheResultIsWritten) {
    read_example();
    std::atomic<int> done{0};
    std::atomic<bool> cancel{false};
    std::chrono::steady_clock::time_point cancelled_at;
    std::thread canceller([&] {
        while (done.load() < 2000) std::this_thread::yield();
        cancelled_at = std::chrono::steady_clock::now();
        cancel = true;
    });
    ChanceOptions o;
    o.paths = CHANCE_MAX_PATHS;
    o.seed = 9;
    const ChanceResult r = simulate_open_plan(o, &done, &cancel);
    const auto stopped_at = std::chrono::steady_clock::now();
    canceller.join();
    EXPECT_TRUE(r.cancelled);
    EXPECT_LT(done.load(), CHANCE_MAX_PATHS);
    EXPECT_LT(std::chrono::duration<double>(stopped_at - cancelled_at).count(), 0.1);
    EXPECT_TRUE(r.ages.empty());

    std::ofstream("kept.csv") << "old table\n";
    std::string why;
    EXPECT_FALSE(write_chance_csv("kept.csv", r, &why));
    EXPECT_FALSE(write_chance_csv("new.csv", r));
    EXPECT_EQ(file_text("kept.csv"), "old table\n");
    EXPECT_FALSE(fs::exists("new.csv"));
    EXPECT_NE(why, "");

    // Cancelled before it starts: no path runs.
    std::atomic<int> none{0};
    EXPECT_TRUE(simulate_open_plan(o, &none, &cancel).cancelled);
    EXPECT_EQ(none.load(), 0);
}

TEST_F(ChanceTest, CountsEveryPathDoneAndLeavesTheCallersStateAndTheDirectoryAlone) {
    read_example();
    const Plan before = scenario;
    run.countr = 1;
    window_random = Rand15(99);
    const int first_draw = window_random.next();
    window_random = Rand15(99);

    std::atomic<int> done{0};
    ChanceOptions o;
    o.paths = 1000;
    o.seed = 12;
    const ChanceResult r = simulate_open_plan(o, &done);
    EXPECT_EQ(done.load(), 1000);
    EXPECT_EQ(r.paths, 1000);
    EXPECT_FALSE(r.cancelled);

    EXPECT_EQ(window_random.next(), first_draw);
    EXPECT_EQ(run.countr, 1);
    EXPECT_EQ(scenario.initial_values.age_now, before.initial_values.age_now);
    for (int k = 0; k < scenario.AccountData.no_of_accounts; ++k) {
        EXPECT_EQ(scenario.AccountData.accinfo[k].currentamt, before.AccountData.accinfo[k].currentamt);
        EXPECT_STREQ(scenario.AccountData.accinfo[k].accountname, before.AccountData.accinfo[k].accountname);
    }
    for (int i = 0; i < scenario.current_event; ++i) EXPECT_EQ(scenario.data[i].done, before.data[i].done);
    // No plot data file, nothing else: only the scenario read.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(".")) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"retirement.ret"});
}

TEST_F(ChanceTest, RefusesWhatARunWouldRefuseOrAskAbout) {
    struct Case {
        float age_now, end_age;
        const char* refusal;
    };
    const Case cases[] = {
        {45, 130, "The end age 130.00 must be between 0 and 120."},
        {0, 80, "its start age cannot be used: a run would ask for one"},
    };
    for (const Case& c : cases) {
        reset_program_state();
        fixed_rate_plan(1000, 0);
        scenario.initial_values.age_now = c.age_now;
        scenario.initial_values.end_age = c.end_age;
        EXPECT_EQ(chance_refusal(scenario).value_or(""), c.refusal);
        const ChanceResult r = simulate(100, 1);
        EXPECT_EQ(r.paths, 0);
        EXPECT_TRUE(r.ages.empty());
    }
    // A start age given answers the prompt: every path starts there.
    fixed_rate_plan(1000, 0);
    scenario.initial_values.age_now = 0;
    EXPECT_EQ(chance_refusal(scenario, 58.0f), std::nullopt);
    ChanceOptions o;
    o.paths = 100;
    o.start_age = 58.0f;
    const ChanceResult r = simulate_open_plan(o);
    EXPECT_EQ(r.paths, 100);
    ASSERT_EQ(r.ages.size(), 13u) << "58 to 69, and the closing row at 70";
    EXPECT_EQ(r.ages.front().age, 58.0f);
    EXPECT_TRUE(fake.messages.empty()) << "the caller shows the refusal";
}

}  // namespace
}  // namespace qm::test
