// Two different plans run at the same time on two threads, each several times: a run is
// given its plan, state and options and reads nothing else, so every schedule equals its
// plan's own single run byte for byte, and the same holds for two simulations at once.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/base/clock.h"
#include "common/base/rand15.h"
#include "planner/engine/run_state.h"
#include "planner/engine/schedule_lines.h"
#include "planner/engine/utils.h"
#include "planner/model/scenario_files.h"
#include "planner/simulation/chance.h"

namespace qm::test {
namespace {

const std::string golden_dir = QM_SOURCE_ROOT "/tests/golden/";

Plan plan_of(const std::string& name) {
    const Loaded<Plan> read = read_plan(golden_dir + name);
    EXPECT_TRUE(read.value) << name << ": " << read.fault.text;
    return read.value.value_or(Plan{});
}

// A schedule file's lines in memory; the plot data file is left alone, since two runs at
// once would both write it.
class HeldSchedule : public FileSink {
public:
    HeldSchedule() : FileSink(open_memstream(&held_, &size_)) {}
    ~HeldSchedule() override {
        if (file_) std::fclose(file_);
        std::free(held_);
    }
    bool plots() const override { return false; }
    std::string text() {
        std::fflush(file_);
        return std::string(held_, size_);
    }

private:
    char* held_ = nullptr;
    std::size_t size_ = 0;
};

// How a golden case is run: the command line's options for it.
struct PlanRun {
    const char* scenario;
    const char* expected;  // the golden schedule, whose end is the run's lines
    RateSource rates;
    uint32_t seed;
};

const PlanRun fixed_rates{"golden.ret", "golden.detailed-accounts.sch", RateSource::accounts, 1};
const PlanRun random_rates{"random_smart.ret", "random_smart.detailed-accounts-random-seed-7.sch",
                           RateSource::random, 7};

RunOptions options_for(const Plan& plan, const PlanRun& how, Rand15& generator) {
    RunOptions o;
    o.detailed = true;
    o.accounts = true;
    o.rates = how.rates;
    o.generator = &generator;
    o.now = LocalTime{2001, 11, 18, 13, 0, 0};
    o.b_mon = plan.initial_values.b_mon;
    o.b_day = plan.initial_values.b_day;
    o.scenario_path = how.scenario;
    return o;
}

// One run of a fresh copy of the plan; "" when it did not complete.
std::string schedule_of(const Plan& plan, const PlanRun& how) {
    Plan copy = plan;
    RunState run;
    Rand15 generator(how.seed);
    HeldSchedule out;
    GivenStartAge none(std::nullopt);
    RunOptions o = options_for(copy, how, generator);
    o.lines = &out;
    o.start_age = &none;
    if (run_projection(0, copy, run, o) != 1) return "";
    return out.text();
}

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool ends_with(const std::string& text, const std::string& end) {
    return !end.empty() && text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(ConcurrentPlans, TwoPlansOnTwoThreadsEachGiveTheirOwnSingleRunsSchedule) {
    const Plan golden = plan_of(fixed_rates.scenario);
    const Plan random = plan_of(random_rates.scenario);
    const std::string golden_alone = schedule_of(golden, fixed_rates);
    const std::string random_alone = schedule_of(random, random_rates);
    // Both are the golden schedules after their scenario descriptions.
    EXPECT_TRUE(ends_with(file_text(golden_dir + fixed_rates.expected), golden_alone));
    EXPECT_TRUE(ends_with(file_text(golden_dir + random_rates.expected), random_alone));

    constexpr int RUNS = 6;
    std::vector<std::string> golden_runs(RUNS), random_runs(RUNS);
    std::thread first([&] {
        for (auto& s : golden_runs) s = schedule_of(golden, fixed_rates);
    });
    std::thread second([&] {
        for (auto& s : random_runs) s = schedule_of(random, random_rates);
    });
    first.join();
    second.join();
    for (int k = 0; k < RUNS; ++k) {
        EXPECT_EQ(golden_runs[k], golden_alone) << "run " << k;
        EXPECT_EQ(random_runs[k], random_alone) << "run " << k;
    }
}

// What a simulation says, as the command line prints it.
std::string chance_of(const Plan& plan, uint32_t seed) {
    ChanceOptions o;
    o.paths = 300;
    o.seed = seed;
    o.threads = 2;
    o.run.now = LocalTime{2001, 11, 18, 13, 0, 0};
    const ChanceResult r = simulate_chance(plan, o);
    return chance_summary(r) + chance_table(r);
}

TEST(ConcurrentPlans, TwoSimulationsAtOnceEachGiveTheirOwnResult) {
    const Plan example = [] {
        const Loaded<Plan> read = read_plan(QM_SOURCE_ROOT "/examples/retirement.ret");
        EXPECT_TRUE(read.value);
        return read.value.value_or(Plan{});
    }();
    const Plan random = plan_of(random_rates.scenario);
    const std::string example_alone = chance_of(example, 11);
    const std::string random_alone = chance_of(random, 7);
    ASSERT_NE(example_alone, random_alone);

    std::string example_then, random_then;
    std::thread first([&] { example_then = chance_of(example, 11); });
    std::thread second([&] { random_then = chance_of(random, 7); });
    first.join();
    second.join();
    EXPECT_EQ(example_then, example_alone);
    EXPECT_EQ(random_then, random_alone);
}

}  // namespace
}  // namespace qm::test
