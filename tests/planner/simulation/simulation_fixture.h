#pragma once
// A clean planner in a fresh working directory with a fixed clock and a scripted window
// system, and scenarios to simulate: read from a file, or built in code.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/base/clock.h"
#include "common/winsys/headless_platform.h"
#include "planner/model/scenario_files.h"
#include "planner/model/state.h"
#include "planner/simulation/chance.h"
#include "support/scenario_builder.h"
#include "support/state_fixture.h"
#include "support/temp_working_dir.h"
#include "planner/services/open_plan.h"
#include "support/open_plan_run.h"

namespace qm::test {

class SimulationTest : public CleanState {
protected:
    HeadlessPlatform fake;
    const PlatformInstall install{&fake};
    TempWorkingDir dir;
    FixedClockInstall clock{LocalTime{2001, 11, 18, 13, 0, 0}};

    // Reads a scenario file as the command line does, with its finance.dat bounds when
    // one is given.
    void read_scenario(const std::string& path, const std::string& finance = "") {
        namespace fs = std::filesystem;
        const std::string name = fs::path(path).filename().string();
        fs::copy_file(path, name);
        if (!finance.empty()) {
            fs::copy_file(finance, "finance.dat");
            ASSERT_EQ(read_from_datfile(), 1);
        }
        planner.szFName = name;
        ASSERT_EQ(get_vazaru(), 1) << path;
    }

    void read_example() { read_scenario(QM_SOURCE_ROOT "/examples/retirement.ret"); }

    // Investment savings of `savings` at a fixed rate of 5 % (random bounds 5 to 5) from
    // age 55 to 70, and a withdrawal of `yearly` a year from 60.
    void fixed_rate_plan(float savings, float yearly) {
        scenario.initial_values.age_now = 55;
        scenario.initial_values.end_age = 70;
        scenario.initial_values.magic_stuff = 1;
        add_account("Savings", ACC_INVESTMENT, savings, 5);
        last_account().random_min = 5;
        last_account().random_max = 5;
        if (yearly > 0) add_event(EVENT_WITHDRAWAL, "Living", 60, 70).amount = yearly;
    }

    static ChanceResult simulate(int paths, uint32_t seed, int threads = 0) {
        ChanceOptions o;
        o.paths = paths;
        o.seed = seed;
        o.threads = threads;
        return simulate_open_plan(o);
    }
};

}  // namespace qm::test
